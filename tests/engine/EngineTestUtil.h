#pragma once

#include "engine/TessikAudioProcessor.h"
#include "core/AppFolders.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"

namespace EngineTest
{
// Gives the processor a rate and block size the way a host does.
inline void prepare (TessikAudioProcessor& p, double rate, int block)
{
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);
}

inline void render (TessikAudioProcessor& p, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

// Points every user folder at a sandbox for the lifetime of the object.
struct ScopedUserFolders
{
    explicit ScopedUserFolders (const juce::File& base) { AppFolders::setBaseOverride (base); }
    ~ScopedUserFolders() { AppFolders::setBaseOverride ({}); }
};

inline juce::AudioBuffer<float> constant (int channels, int samples, float value)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (b.getWritePointer (c), value, samples);
    return b;
}
}
