#pragma once

#include "core/InstrumentTable.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <map>
#include <vector>

// Re-cutting the user's chosen V1 hits from the drum channels when saved edits are applied
// to a freshly loaded track.
namespace CustomV1Cut
{
// Milliseconds captured before and after the chosen hit, by drum name.
struct Window
{
    double preMs;
    double postMs;
};
Window windowFor (const juce::String& drumName);

// The slice around time t seconds of audio decoded at sampleRate (44100 when not
// positive), with edge fades. All position arithmetic is clamped in floating point
// before it becomes a sample index. Empty when t is not a finite time >= 0 or the
// slice would be empty.
juce::AudioBuffer<float> cutSlice (const juce::AudioBuffer<float>& channelAudio, double sampleRate, double t,
                                   Window window);

// The processor's sample store that the cut writes.
struct Store
{
    std::map<juce::String, juce::AudioBuffer<float>>& bestSamples;
    std::map<juce::String, std::vector<juce::AudioBuffer<float>>>& versionSamples;
    std::map<juce::String, double>& customV1Times;
};

// For each drum name of times (an object: name -> seconds) in channel order whose time
// differs from the stored one by more than 0.002 s, cuts a new V1 from that channel and
// stores it as the best sample, the custom time and (when versions exist) version 1;
// "Hi-Hats" is stored under "Hats" too. Returns the number of cuts made.
int applyTimes (const juce::var& times, Store store,
                const std::array<juce::AudioBuffer<float>, kNumDrumChannels>& channelAudio, double decodedSampleRate);
}
