#pragma once

#include <juce_core/juce_core.h>

// Compresses the selected part of an audio file to a 16-bit FLAC file at the fastest
// level, keeping the source's rate and channel count.
namespace FlacCompressor
{
struct Result
{
    bool ok = false;
    juce::File file;           // the FLAC file (deleted again when ok is false)
    juce::MemoryBlock bytes;   // its contents when ok
    bool readerOk = false;     // the source could be decoded
    double sampleRate = 0.0;
    juce::int64 lengthInSamples = 0;
    juce::int64 samplesWritten = 0;
};

// Writes into target (a new file in the cache folder). Failures are logged, not thrown.
Result compressSelection (const juce::File& source, double trimStart, double trimEnd, const juce::File& target);
}
