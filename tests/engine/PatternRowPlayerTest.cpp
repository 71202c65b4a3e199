/*
 * Drives a PatternRowPlayer by hand through trigger, renderInto and swapSample and checks which
 * voices remain and what they play. Each trigger starts a voice, and rendering moves it along the
 * row's sample. The voice positions are the shared state, where -1 marks a slot that plays
 * nothing.
 */
#include <gtest/gtest.h>
#include "engine/PatternRowPlayer.h"

namespace
{
// Frame i holds i + 1, so an output value names the frame it was read from and 0 can only mean
// silence.
juce::AudioBuffer<float> ramp (int length)
{
    juce::AudioBuffer<float> b (1, length);
    for (int i = 0; i < length; ++i)
        b.setSample (0, i, (float) (i + 1));
    return b;
}
}

TEST (PatternRowPlayer, ThirtyThirdHitCutsTheOldestVoice)
{
    PatternRowPlayer row;
    row.sample = ramp (1000);
    std::vector<float> l (1), r (1);
    for (int hit = 0; hit < 33; ++hit)
    {
        row.trigger();
        l[0] = r[0] = 0.0f;
        row.renderInto (l.data(), r.data(), 1);
    }
    EXPECT_EQ (row.countActiveVoices(), 32);
    EXPECT_EQ (row.voicePositions[0].load(), 1) << "slot 0 was taken again by the 33rd hit";
    // One frame is rendered per hit, so the voice of hit 2 has played in hits 2 to 33, which is 32
    // frames.
    EXPECT_EQ (row.voicePositions[1].load(), 32) << "the second hit is now the oldest";
    EXPECT_EQ (row.nextVoice, 1);
}

TEST (PatternRowPlayer, VoicesEndWithTheirSample)
{
    PatternRowPlayer row;
    row.sample = ramp (3);
    row.trigger();
    std::vector<float> l (5, 0.0f), r (5, 0.0f);
    EXPECT_TRUE (row.renderInto (l.data(), r.data(), 5));
    EXPECT_EQ (l, (std::vector<float>{ 1.0f, 2.0f, 3.0f, 0.0f, 0.0f }));
    EXPECT_EQ (r, l) << "a mono sample feeds both sides";
    EXPECT_EQ (row.countActiveVoices(), 0);
    EXPECT_FALSE (row.renderInto (l.data(), r.data(), 5));
}

TEST (PatternRowPlayer, ShorterSampleNeverReadsPastItsEnd)
{
    PatternRowPlayer row;
    row.sample = ramp (1000);
    row.trigger();
    std::vector<float> l (600), r (600);
    row.renderInto (l.data(), r.data(), 600);
    row.trigger();   // a second voice at 0
    auto shorter = ramp (10);
    row.swapSample (shorter);
    EXPECT_EQ (shorter.getNumSamples(), 1000) << "the old sample comes back for freeing outside the lock";
    // Position 600 lies beyond 10 frames and is dropped, while the voice at 0 stays.
    EXPECT_EQ (row.countActiveVoices(), 1) << "the voice at 600 is past the new end";
    std::vector<float> out (20, 0.0f), right (20, 0.0f);
    row.renderInto (out.data(), right.data(), 20);
    EXPECT_FLOAT_EQ (out[9], 10.0f);
    EXPECT_FLOAT_EQ (out[10], 0.0f);

    // Even a position that is already out of range (set by someone else) is never read.
    row.voicePositions[5].store (5000);
    row.renderInto (out.data(), right.data(), 20);
    EXPECT_EQ (row.voicePositions[5].load(), -1);
}
