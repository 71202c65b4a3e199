#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>

// One row of the pattern player: a sample and a ring of 32 voices that play it. The
// 33rd overlapping hit takes the slot of the oldest voice. Voice positions are atomics
// so that other threads may look at them; they are changed only under the pattern lock.
class PatternRowPlayer
{
public:
    static constexpr int numVoices = 32;

    PatternRowPlayer();

    juce::AudioBuffer<float> sample;                          // mono or stereo; empty = silent
    std::array<std::atomic<int>, numVoices> voicePositions;   // next sample index, -1 idle
    int nextVoice = 0;

    // Starts a voice at the beginning of the sample in the next slot of the ring.
    void trigger() noexcept;

    void stopAllVoices() noexcept;

    // Every voice at or past `length` becomes idle.
    void stopVoicesPast (int length) noexcept;

    // Puts newSample in place (the old sample ends up in newSample, so the caller frees it
    // outside any lock) and stops voices that would read past the new end.
    void swapSample (juce::AudioBuffer<float>& newSample) noexcept;

    int countActiveVoices() const noexcept;

    // Adds numSamples of every sounding voice to left and right (right may be null; a mono
    // sample feeds both) and advances the voices; a voice reaching the end becomes idle.
    // Returns false when no voice sounded.
    bool renderInto (float* left, float* right, int numSamples) noexcept
    {
        return renderFrom (sample, left, right, numSamples);
    }

    // The same, playing `source` instead of the row's own sample (a sample kept elsewhere).
    bool renderFrom (const juce::AudioBuffer<float>& source, float* left, float* right, int numSamples) noexcept;
};
