/*
 * Decides whether the layers of a cached waveform picture can be reused, by comparing two keys.
 * The tests nest: the overlay test runs the waveform test, which runs the frame test, so a
 * difference low down also fails those above it. Audio is compared by its size and a 64-bit hash,
 * not sample by sample.
 */
#include "extractor/WaveformViewKey.h"
#include <cmath>
#include <cstring>

namespace
{
// Control values closer than this draw the same picture.
bool near (double a, double b) noexcept
{
    // NaN never equals itself, so without the second test a NaN control would force a redraw every
    // time.
    return std::abs (a - b) <= 1.0e-4 || (std::isnan (a) && std::isnan (b));
}

constexpr juce::uint64 prime = 0x100000001b3ull;

inline juce::uint64 mix (juce::uint64 h, juce::uint64 v) noexcept
{
    return (h ^ v) * prime;
}
}

bool WaveformViewKey::sameFrame (const WaveformViewKey& o) const noexcept
{
    return area == o.area && scale == o.scale;
}

bool WaveformViewKey::sameWaveform (const WaveformViewKey& o) const noexcept
{
    return sameFrame (o) && numSamples == o.numSamples && numChannels == o.numChannels && audioHash == o.audioHash
        && reversed == o.reversed && near (gainDb, o.gainDb);
}

bool WaveformViewKey::sameOverlay (const WaveformViewKey& o) const noexcept
{
    if (! sameWaveform (o) || hasEnvelope != o.hasEnvelope || highlight != o.highlight || hasTimeScale != o.hasTimeScale
        || cymbal != o.cymbal || ! near (sampleRate, o.sampleRate) || ! near (capturePreMs, o.capturePreMs))
        return false;
    // Without an envelope its six values are not drawn, so changes to them are ignored.
    return ! hasEnvelope
        || (near (start, o.start) && near (length, o.length) && near (attack, o.attack) && near (hold, o.hold)
            && near (decay, o.decay) && near (sustain, o.sustain));
}

juce::uint64 WaveformViewKey::hashAudio (const juce::AudioBuffer<float>& buffer) noexcept
{
    const int channels = buffer.getNumChannels(), n = buffer.getNumSamples();
    // Four independent lanes over 32-bit words keep the multiplications from waiting on
    // one another; the lanes are folded together at the end.
    juce::uint64 lanes[4] = { 0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9ce484222325cbf2ull,
                              0x2325cbf29ce48422ull };
    for (int c = 0; c < channels; ++c)
    {
        const float* data = buffer.getReadPointer (c);
        int i = 0;
        for (; i + 4 <= n; i += 4)
            for (int k = 0; k < 4; ++k)
            {
                juce::uint32 word;
                // Hashes the bit pattern, so 0.0 and -0.0 count as different.
                std::memcpy (&word, data + i + k, sizeof (word));
                lanes[k] = mix (lanes[k], word);
            }
        // Takes the samples left over from the groups of four: for n = 10, samples 8 and 9.
        for (; i < n; ++i)
        {
            juce::uint32 word;
            std::memcpy (&word, data + i, sizeof (word));
            lanes[0] = mix (lanes[0], word);
        }
        lanes[1] = mix (lanes[1], (juce::uint64) c);
    }
    juce::uint64 h = mix (mix (0xcbf29ce484222325ull, (juce::uint64) channels), (juce::uint64) n);
    // Multiplication carries changes only towards higher bits; the shift brings them back down
    // before the next lane.
    for (auto lane : lanes)
        h = mix (h ^ (h >> 29), lane);
    return h;
}
