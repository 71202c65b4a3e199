#pragma once

// A synthetic nine-channel drum track for the sample-extraction tests and benchmarks:
// every hit is one of a few fixed sounds at a chosen loudness, and the onset envelope has a
// peak of 1 at every listed hit, so which hits count is decided by their spacing alone.

#include "extractor/TrackSampleInput.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>
#include <vector>

namespace SyntheticDrumTrack
{
enum class Sound
{
    lowTone,
    highTone,
    noise,
    hat,
    silence
};

struct Hit
{
    double time;
    Sound sound;
    float gain;
    int variation = 0;   // 0: the sound exactly; otherwise a different take of it (seeded)
};

struct ChannelSpec
{
    std::vector<Hit> hits;        // the sounds put into the audio
    std::vector<double> listed;   // the analysis hit times (default: the hit times)
    bool loaded = true;
};

// Adds one sound to channel 0 (and every other channel) of the buffer.
inline void addSound (juce::AudioBuffer<float>& b, double rate, const Hit& hit)
{
    if (hit.sound == Sound::silence)
        return;
    const int start = (int) std::lround (hit.time * rate);
    const double length = hit.sound == Sound::hat ? 0.08 : 0.25;
    const double decay = hit.sound == Sound::hat ? 0.015 : 0.05;
    juce::Random random ((hit.sound == Sound::noise ? 17 : 23) + hit.variation * 7919);
    juce::Random take (hit.variation);
    for (int i = 0; i < (int) (length * rate) && start + i < b.getNumSamples(); ++i)
    {
        if (start + i < 0)
            continue;
        const double t = i / rate;
        const double env = std::exp (-t / decay);
        double v = 0.0;
        switch (hit.sound)
        {
            case Sound::lowTone: v = std::sin (2.0 * juce::MathConstants<double>::pi * 70.0 * t); break;
            case Sound::highTone:
                v = std::sin (2.0 * juce::MathConstants<double>::pi * 900.0 * t)
                    + 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 2300.0 * t);
                break;
            case Sound::noise: v = random.nextFloat() * 2.0 - 1.0; break;
            case Sound::hat:
                v = (random.nextFloat() * 2.0 - 1.0) * std::sin (2.0 * juce::MathConstants<double>::pi * 7000.0 * t);
                break;
            case Sound::silence: break;
        }
        if (hit.variation != 0)
            v += 0.05 * (take.nextFloat() * 2.0 - 1.0);
        for (int c = 0; c < b.getNumChannels(); ++c)
            b.addSample (c, start + i, (float) (hit.gain * env * v));
    }
}

// The audio and the analysis of a track; the input points at the owned audio.
struct Track
{
    double rate = 44100.0;
    double seconds = 0.0;
    std::array<juce::AudioBuffer<float>, kNumDrumChannels> audio;
    TrackSampleInput input;

    Track() = default;
    Track (const Track&) = delete;
    Track& operator= (const Track&) = delete;

    void build (const std::array<ChannelSpec, kNumDrumChannels>& specs, double lengthSeconds, double sampleRate)
    {
        rate = sampleRate;
        seconds = lengthSeconds;
        input.sampleRate = sampleRate;
        const int samples = (int) std::lround (lengthSeconds * sampleRate);
        for (size_t c = 0; c < specs.size(); ++c)
        {
            auto& buffer = audio[c];
            auto& channel = input.channels[c];
            channel = {};
            if (! specs[c].loaded)
            {
                buffer.setSize (1, 0);
                channel.audio = &buffer;
                continue;
            }
            buffer.setSize (1, samples);
            buffer.clear();
            for (const auto& h : specs[c].hits)
                addSound (buffer, sampleRate, h);
            channel.audio = &buffer;
            if (specs[c].listed.empty())
                for (const auto& h : specs[c].hits)
                    channel.hitTimes.push_back (h.time);
            else
                channel.hitTimes = specs[c].listed;
            setEnvelope (channel, channel.hitTimes);
        }
    }

    // 100 envelope frames per second, 1 at every given time.
    void setEnvelope (TrackSampleInput::Channel& channel, const std::vector<double>& peaks) const
    {
        const size_t frames = (size_t) std::lround (seconds * 100.0);
        channel.onsetEnvelope.assign (frames, 0.0);
        for (auto t : peaks)
        {
            const auto f = (size_t) std::trunc (t / seconds * (double) frames);
            if (f < frames)
                channel.onsetEnvelope[f] = 1.0;
        }
    }
};

// Regular hits from start, every step seconds, cycling through the sounds and gains; with
// takes, every hit is a different take of its sound.
inline std::vector<Hit> regularHits (double start, double step, int count, const std::vector<Sound>& sounds,
                                     const std::vector<float>& gains, bool takes = false)
{
    std::vector<Hit> hits;
    for (int i = 0; i < count; ++i)
        hits.push_back ({ start + step * i, sounds[(size_t) i % sounds.size()],
                          gains[(size_t) (i / (int) sounds.size()) % gains.size()], takes ? i + 1 : 0 });
    return hits;
}
}
