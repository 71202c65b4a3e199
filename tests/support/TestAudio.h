#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <functional>

// Synthesised audio for tests: buffers and files made on the spot.
namespace TestAudio
{
juce::AudioBuffer<float> sine (double frequency, double seconds, double sampleRate, int numChannels = 2,
                               float amplitude = 0.5f);

// Decaying noise bursts (drum-like hits) at the given times.
juce::AudioBuffer<float> hits (const std::vector<double>& times, double seconds, double sampleRate,
                               float amplitude = 0.8f, double decaySeconds = 0.05, int numChannels = 1,
                               juce::uint32 seed = 1);

// Writes a buffer as "wav", "flac" or "aiff" (by the file's extension); false on failure.
bool write (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, int bitsPerSample = 24);

// Reads a whole file (nullopt-like empty buffer and rate 0 on failure).
juce::AudioBuffer<float> read (const juce::File& file, double* sampleRateOut = nullptr);
}
