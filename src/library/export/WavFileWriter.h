#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// WAV files of the exports: 16 or 24-bit integer or 32-bit float, no metadata. A file is
// written to a temporary sibling through a 16384-byte buffer, read back to check that every
// sample arrived, and only then renamed to its name; a write that fails leaves no file
// (partial data is deleted, and an older file of that name is removed first).
namespace WavFileWriter
{
bool isSupportedBitDepth (int bits);   // 16, 24 or 32

bool writeBuffer (const juce::File& file, const juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                  double sampleRate, int bits);

// The reader's whole content at its own rate and channel count.
bool copyFromReader (juce::AudioFormatReader& reader, const juce::File& file, int bits);
}
