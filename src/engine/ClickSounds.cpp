/*
 * Supplies a click by trying up to two files in turn and then falling back to a decaying sine, so
 * findClick needs no error result. Each failed attempt leaves the click empty for the next one to
 * fill.
 */
#include "engine/ClickSounds.h"
#include "core/AudioFileHelpers.h"
#include <cmath>

namespace ClickSounds
{
void makeFallbackClick (double rate, juce::AudioBuffer<float>& buffer, double phaseStep, double decayStep)
{
    if (! (rate > 0.0) || ! std::isfinite (rate))
        rate = 44100.0;
    // Scaling both steps by k keeps pitch and decay the same in seconds: at 88200, k is 0.5 and
    // there are twice as many samples.
    const double k = 44100.0 / rate;
    const int length = juce::jmax (1, (int) std::nearbyint (rate * 4410.0 / 44100.0));
    buffer.setSize (1, length);
    auto* d = buffer.getWritePointer (0);
    for (int i = 0; i < length; ++i)
        d[i] = (float) (std::exp (-k * decayStep * i) * std::sin (k * phaseStep * i));
}

bool loadClickFile (juce::AudioFormatManager& formatManager, const juce::File& file, double rate,
                    juce::AudioBuffer<float>& buffer)
{
    if (! file.existsAsFile())
        return false;
    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formatManager, file));
    if (reader == nullptr || reader->lengthInSamples <= 0)
        return false;
    // The whole file is decoded into memory, so a failed allocation is treated like an unreadable
    // file and findClick moves on.
    try
    {
        juce::AudioBuffer<float> decoded;
        if (! readAudioFileResampled (reader.get(), decoded, rate) || decoded.getNumSamples() <= 0
            || decoded.getNumChannels() <= 0)
            return false;
        buffer = std::move (decoded);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

juce::AudioBuffer<float> findClick (juce::AudioFormatManager& formatManager, const juce::File& libraryRoot,
                                    const juce::File& desktop, bool high, double rate)
{
    const auto* name = high ? highFileName : lowFileName;
    juce::AudioBuffer<float> click;
    if (libraryRoot != juce::File()
        && loadClickFile (formatManager, libraryRoot.getChildFile ("Metronome").getChildFile (name), rate, click))
        return click;
    if (desktop != juce::File()
        && loadClickFile (formatManager, desktop.getChildFile ("ZORVEL_Library/Metronome").getChildFile (name), rate,
                          click))
        return click;
    // At 44100 a step of 0.25 radians is about 1755 Hz and 0.15 about 1053 Hz, so the high click
    // sounds higher; the low one also dies away faster.
    if (high)
        makeFallbackClick (rate, click, 0.25, 0.003);
    else
        makeFallbackClick (rate, click, 0.15, 0.004);
    return click;
}
}
