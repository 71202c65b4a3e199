/*
 * Turns audio into peak levels per block, for three frequency bands and the mono mix. The file
 * overload opens a reader and passes it to the reader overload, which reads chunk by chunk,
 * filters each sample and closes a frame when a block is full. Filters, running peaks and the
 * block counter carry over from chunk to chunk, so the samples have to be taken in order.
 */
#include "core/AudioFileHelpers.h"
#include "engine/WaveformBands.h"
#include "engine/Biquad.h"
#include <algorithm>
#include <cmath>

std::optional<WaveformBands> computeWaveformBands (juce::AudioFormatReader& reader,
                                                   const std::function<bool()>& isCurrent)
{
    const double rate = reader.sampleRate;
    const juce::int64 length = reader.lengthInSamples;
    const int numChannels = (int) reader.numChannels;
    // The negated comparison also refuses a rate that is NaN.
    if (! (rate > 0.0) || length <= 0 || numChannels <= 0)
        return std::nullopt;

    constexpr double q = 0.7071;
    Biquad low, midHigh, midLow, high;
    low.setLowPass (rate, 250.0, q);
    midHigh.setHighPass (rate, 250.0, q);
    midLow.setLowPass (rate, 4000.0, q);
    high.setHighPass (rate, 4000.0, q);

    WaveformBands result;
    result.sampleRate = rate;
    // Rounds up to count a partial last block: 1000 samples give (1000 + 255) / 256 = 4 frames.
    result.frames.reserve ((size_t) ((length + WaveformBands::frameSize - 1) / WaveformBands::frameSize));

    juce::AudioBuffer<float> chunk (numChannels, WaveformBands::chunkSize);
    float maxLow = 0.0f, maxMid = 0.0f, maxHigh = 0.0f, maxFull = 0.0f;
    int inBlock = 0;

    auto appendFrame = [&]
    {
        result.frames.push_back (
            { std::min (maxLow, 1.0f), std::min (maxMid, 1.0f), std::min (maxHigh, 1.0f), std::min (maxFull, 1.0f) });
        maxLow = maxMid = maxHigh = maxFull = 0.0f;
        inBlock = 0;
    };

    for (juce::int64 position = 0; position < length; position += WaveformBands::chunkSize)
    {
        if (isCurrent && ! isCurrent())
            return std::nullopt;

        const int count = (int) std::min<juce::int64> (WaveformBands::chunkSize, length - position);
        reader.read (&chunk, 0, count, position, true, true);

        const float* left = chunk.getReadPointer (0);
        // A mono source supplies channel 0 twice, so the average below returns it unchanged;
        // channels past the second do not contribute.
        const float* right = chunk.getReadPointer (numChannels > 1 ? 1 : 0);

        for (int i = 0; i < count; ++i)
        {
            const float mono = (left[i] + right[i]) * 0.5f;
            const float l = (float) low.process (mono);
            // The mid band is two filters in series, the 250 Hz high-pass feeding the 4 kHz
            // low-pass.
            const float m = (float) midLow.process (midHigh.process (mono));
            const float h = (float) high.process (mono);

            maxLow = std::max (maxLow, std::abs (l));
            maxMid = std::max (maxMid, std::abs (m));
            maxHigh = std::max (maxHigh, std::abs (h));
            maxFull = std::max (maxFull, std::abs (mono));

            if (++inBlock == WaveformBands::frameSize)
                appendFrame();
        }
    }

    // The remainder gets its own frame: of 1000 samples, 232 are left after three full blocks.
    if (inBlock > 0)
        appendFrame();

    // Catches a request that went stale during the last chunk.
    if (isCurrent && ! isCurrent())
        return std::nullopt;
    return result;
}

std::optional<WaveformBands> computeWaveformBands (const juce::File& file, const std::function<bool()>& isCurrent)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, file));
    if (reader == nullptr)
        return std::nullopt;
    return computeWaveformBands (*reader, isCurrent);
}
