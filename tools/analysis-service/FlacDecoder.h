#pragma once

#include "UploadLimits.h"
#include <juce_audio_basics/juce_audio_basics.h>

// Decodes a FLAC stream from memory with the system's libFLAC, within UploadLimits: the
// header's channels and rate are checked before any frame is decoded, a first pass counts
// the frames without keeping them (and stops as soon as a bound is passed), and only then
// is the memory for the samples taken.
class FlacDecoder
{
public:
    struct Audio
    {
        bool ok = false;
        double sampleRate = 0.0;
        int channels = 0;
        juce::int64 lengthInSamples = 0;   // frames decoded (of the range asked for)
        juce::AudioBuffer<float> samples;
        juce::String refusal;   // set when a bound refused the stream
    };

    static bool looksLikeFlac (const void* data, size_t size);

    // lengthSeconds < 0 decodes the whole stream, which must then fit the limits;
    // otherwise only the frames from startSeconds for lengthSeconds are kept.
    static Audio decode (const void* data, size_t size, const UploadLimits& limits, double startSeconds = 0.0,
                         double lengthSeconds = -1.0);
};
