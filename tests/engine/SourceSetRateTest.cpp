#include "engine/SourceSet.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
constexpr double engineRate = 48000.0;
constexpr int block = 64;

// A file of a rising ramp (every sample its own value) at the given rate.
std::shared_ptr<juce::AudioFormatReader> rampReader (TestSandbox& box, double fileRate)
{
    juce::AudioBuffer<float> ramp (1, 8000);
    for (int i = 0; i < ramp.getNumSamples(); ++i)
        ramp.setSample (0, i, (float) i / 10000.0f);
    const auto file = box.file ("ramp" + juce::String ((int) fileRate) + ".wav");
    EXPECT_TRUE (TestAudio::write (file, ramp, fileRate, 32));
    juce::WavAudioFormat wav;
    return std::shared_ptr<juce::AudioFormatReader> (wav.createReaderFor (file.createInputStream().release(), true));
}

std::vector<float> play (SourceSet<1>& set, int blocks)
{
    std::vector<float> out;
    juce::AudioBuffer<float> buffer (2, block);
    for (int b = 0; b < blocks; ++b)
    {
        buffer.clear();
        juce::AudioSourceChannelInfo info (&buffer, 0, block);
        set.transport (0).getNextAudioBlock (info);
        set.endBlock();
        for (int s = 0; s < block; ++s)
            out.push_back (buffer.getSample (0, s));
    }
    return out;
}
}

// A file at the engine's rate is read as it is: every sample comes out unchanged and the
// source stands exactly where the rendered samples end (a resampler would read ahead).
TEST (SourceSetRate, FileAtTheEngineRateIsReadWithoutResampling)
{
    TestSandbox box;
    const auto reader = rampReader (box, engineRate);
    ASSERT_NE (reader, nullptr);
    SourceSet<1> set ({ reader }, block, engineRate, 1, true);
    EXPECT_FALSE (set.needsResampling (0));

    const auto out = play (set, 10);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ (out[i], (float) i / 10000.0f) << "sample " << i;
    EXPECT_EQ (set.getPosition (0), 10.0 * block / engineRate);
}

// A file at another rate still goes through the resampler and keeps its pace.
TEST (SourceSetRate, FileAtAnotherRateIsResampled)
{
    TestSandbox box;
    const auto reader = rampReader (box, 44100.0);
    ASSERT_NE (reader, nullptr);
    SourceSet<1> set ({ reader }, block, engineRate, 1, true);
    EXPECT_TRUE (set.needsResampling (0));

    const auto out = play (set, 10);
    // Sample i of the output lies at i x 44100 / 48000 in the file.
    EXPECT_NEAR (out[480], 480.0f * 44100.0f / 48000.0f / 10000.0f, 1.0e-4f);
    EXPECT_NEAR (set.getPosition (0), 10.0 * block / engineRate, 8.0 / engineRate);
}
