#pragma once

#include <juce_core/juce_core.h>

// What one upload may decode to. The service keeps a decoded upload in memory whole, so
// the bounds are checked from the stream's header before a sample is decoded, and again
// while decoding: a header may not know its length, or lie about it.
struct UploadLimits
{
    int maxChannels = 8;
    double minRate = 8000.0, maxRate = 192000.0;
    // The longest selection the program sends (600.05 s) with a margin.
    double maxSeconds = 610.0;
    // How far into a whole source file (sent untrimmed) a selection may end.
    double maxEndSeconds = 3.0 * 3600.0;
    // Frames x channels held in memory: 512 MB of floats (ten minutes of stereo at 96 kHz).
    juce::int64 maxValues = (juce::int64) 1 << 27;

    // Empty when a stream of this shape may be decoded, else why not.
    juce::String checkFormat (int channels, double sampleRate) const;
    // Empty when frames frames of channels channels at sampleRate may be kept.
    juce::String checkLength (juce::int64 frames, int channels, double sampleRate) const;
};
