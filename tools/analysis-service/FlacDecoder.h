#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Decodes a whole FLAC stream from memory with the system's libFLAC.
class FlacDecoder
{
public:
    struct Audio
    {
        bool ok = false;
        double sampleRate = 0.0;
        juce::int64 lengthInSamples = 0;
        juce::AudioBuffer<float> samples;
    };

    static bool looksLikeFlac (const void* data, size_t size);
    static Audio decode (const void* data, size_t size);
};
