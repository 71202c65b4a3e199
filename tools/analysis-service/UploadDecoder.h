#pragma once

#include "UploadLimits.h"
#include <juce_audio_basics/juce_audio_basics.h>

// Turns an uploaded file into samples: FLAC through the system's libFLAC, anything else
// through the framework's readers, always within UploadLimits. Whatever arrives, the
// answer is a result: an upload that cannot be decoded, or that the limits refuse, is
// simply not audio (with the reason in refusal).
class UploadDecoder
{
public:
    struct Result
    {
        bool ok = false;
        juce::String format;
        double sampleRate = 0.0;
        juce::int64 lengthInSamples = 0;   // frames decoded
        juce::AudioBuffer<float> samples;
        juce::String refusal;
    };

    // The whole upload (it must fit the limits).
    static Result decodeWhole (const void* data, size_t size, const UploadLimits& limits);

    // Only the frames from startSeconds for lengthSeconds (a whole source file sent
    // untrimmed); the rest of the file is never held in memory.
    static Result decodeRange (const void* data, size_t size, const UploadLimits& limits, double startSeconds,
                               double lengthSeconds);

private:
    static Result decode (const void* data, size_t size, const UploadLimits& limits, double startSeconds,
                          double lengthSeconds);
};
