/*
 * Tests the two ways of turning a group of similar hits into one sample. pickRepresentativeHit
 * copies the window around one real hit and reports that hit's time, while reconstructGroupSample
 * aligns the windows of the group and combines them into a mono sample with peak 1. Both take the
 * group as indices into a hit list and a window in milliseconds before and after the hit. Audio is
 * generated with fixed seeds, so the expected positions and levels can be worked out exactly.
 */
#include "extractor/VersionSynthesis.h"
#include "support/TestAudio.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr double rate = 44100.0;

// All hits get the same body level, so this value gives none of them an advantage when a
// representative is chosen.
std::vector<HitCandidate> hitsAt (const std::vector<double>& times, float bodyRms = 0.1f)
{
    std::vector<HitCandidate> hits;
    for (auto t : times)
    {
        HitCandidate h;
        h.time = t;
        h.bodyRms = bodyRms;
        hits.push_back (h);
    }
    return hits;
}

std::vector<int> allOf (const std::vector<HitCandidate>& hits)
{
    std::vector<int> g;
    for (size_t i = 0; i < hits.size(); ++i)
        g.push_back ((int) i);
    return g;
}

// One drum-like sound: a sharp attack of decaying noise, the same every time (fixed seed).
void addSound (juce::AudioBuffer<float>& b, double at, float gain, int seed = 11)
{
    // Seeded again on each call, so two calls with one seed add the same waveform and differ just
    // in position and gain. Expects a time of 0 or later, since the loop checks just the end of
    // the buffer.
    juce::Random random (seed);
    const int start = (int) std::lround (at * rate);
    for (int i = 0; i < (int) (0.15 * rate) && start + i < b.getNumSamples(); ++i)
    {
        const float v = gain * (float) std::exp (-i / (0.02 * rate)) * (random.nextFloat() * 2.0f - 1.0f);
        for (int c = 0; c < b.getNumChannels(); ++c)
            b.addSample (c, start + i, v);
    }
}

juce::AudioBuffer<float> emptyAudio (double seconds, int channels = 1)
{
    juce::AudioBuffer<float> b (channels, (int) std::lround (seconds * rate));
    // A new AudioBuffer does not zero its memory, and addSound() adds to what is there.
    b.clear();
    return b;
}

// Index of the first sample in channel 0 that reaches the given share of the peak. A silent buffer
// gives 0, because its limit is 0 too; an empty one gives -1.
int onsetOf (const juce::AudioBuffer<float>& b, float share = 0.2f)
{
    const float peak = b.getMagnitude (0, 0, b.getNumSamples());
    for (int i = 0; i < b.getNumSamples(); ++i)
        if (std::abs (b.getSample (0, i)) >= share * peak)
            return i;
    return -1;
}

bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (c, i)))
                return false;
    return true;
}
}

TEST (VersionSynthesis, PearsonCorrelationTable)
{
    struct Case
    {
        std::vector<float> a, b;
        float expected;
    };
    // The last row has means of 0.5 and products 0.25, -0.25, -0.25, 0.25, which sum to 0.
    // Constant input has no variance, so the usual formula would divide by zero; the expected
    // result is 0.
    const Case cases[] = {
        { { 1, 2, 3, 4 }, { 2, 4, 6, 8 }, 1.0f }, { { 1, 2, 3, 4 }, { 4, 3, 2, 1 }, -1.0f },
        { { 5, 5, 5, 5 }, { 1, 2, 3, 4 }, 0.0f },   // constant: 0
        { { 0, 0, 0 }, { 0, 0, 0 }, 0.0f },       { { 1, 0, 1, 0 }, { 1, 1, 0, 0 }, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (pearsonCorrelation (c.a.data(), c.b.data(), (int) c.a.size()), c.expected, 1.0e-6f);
    EXPECT_EQ (pearsonCorrelation (nullptr, nullptr, 0), 0.0f);
}

TEST (VersionSynthesis, NothingToBuildGivesEmptyBuffers)
{
    const auto audio = TestAudio::hits ({ 0.5 }, 1.0, rate);
    const auto hits = hitsAt ({ 0.5 });
    struct Case
    {
        std::vector<int> group;
        double preMs, postMs;
    };
    // No members, a window of zero length, and indices outside the one-element hit list. The time
    // keeps its starting value of -7, which shows that the output is left alone when no hit is
    // picked.
    const Case cases[] = { { {}, 40, 200 }, { { 0 }, 0, 0 }, { { 5, -1 }, 40, 200 } };
    for (const auto& c : cases)
    {
        double time = -7.0;
        EXPECT_EQ (pickRepresentativeHit (audio, c.group, hits, rate, c.preMs, c.postMs, time).getNumSamples(), 0);
        EXPECT_EQ (time, -7.0);
        EXPECT_EQ (reconstructGroupSample (audio, c.group, hits, rate, c.preMs, c.postMs).getNumSamples(), 0);
    }
}

TEST (VersionSynthesis, SingleHitIsCopiedAndRamped)
{
    auto audio = emptyAudio (1.0, 2);
    addSound (audio, 0.5, 0.5f);
    audio.applyGain (1, 0, audio.getNumSamples(), 0.5f);   // the second channel is quieter
    const auto hits = hitsAt ({ 0.5 });
    // With these numbers pre is 1764, n is 1764 + 8820 = 10584 and the closing ramp g is 220
    // samples.
    const int pre = (int) (0.04 * rate), n = pre + (int) (0.2 * rate), g = (int) (0.005 * rate);
    const int start = (int) (0.5 * rate) - pre;

    double time = -1.0;
    const auto v1 = pickRepresentativeHit (audio, { 0 }, hits, rate, 40, 200, time);
    EXPECT_EQ (time, 0.5);
    ASSERT_EQ (v1.getNumChannels(), 2);
    ASSERT_EQ (v1.getNumSamples(), n);
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i <= n - g; i += 97)
            EXPECT_EQ (v1.getSample (c, i), audio.getSample (c, start + i));
        // The ramp multiplies by (n - i) / g: still 1 at n - g and 1 / 220 at the last sample.
        // Before it, V1 is an exact copy at the original level, in both channels.
        EXPECT_EQ (v1.getSample (c, n - g), audio.getSample (c, start + n - g));
        EXPECT_FLOAT_EQ (v1.getSample (c, n - 1), audio.getSample (c, start + n - 1) / (float) g);
    }

    const auto v2 = reconstructGroupSample (audio, { 0 }, hits, rate, 40, 200);
    ASSERT_EQ (v2.getNumChannels(), 1);
    ASSERT_EQ (v2.getNumSamples(), n);
    EXPECT_FLOAT_EQ (v2.getMagnitude (0, 0, n), 1.0f);
    const float peak = audio.getMagnitude (0, start, n);
    // The second channel is half of the first, so mixing them just scales the waveform.
    // Normalising to peak 1 removes that factor, which is why comparing with channel 0 alone
    // works.
    for (int i = 0; i < n - g; i += 89)
        EXPECT_NEAR (v2.getSample (0, i), audio.getSample (0, start + i) / peak, 1.0e-6f);
}

TEST (VersionSynthesis, WindowsReachingPastTheSourceArePaddedWithZeros)
{
    auto audio = emptyAudio (0.3);
    addSound (audio, 0.0, 0.5f);
    addSound (audio, 0.25, 0.5f);
    const auto hits = hitsAt ({ 0.0, 0.25 });
    // The first window starts 40 ms before the source. The second hit has 50 ms of audio left, so
    // its window holds zeros from 40 + 50 = 90 ms on. The length stays the full window in both
    // cases.
    for (int member = 0; member < 2; ++member)
    {
        double time = 0.0;
        const auto v1 = pickRepresentativeHit (audio, { member }, hits, rate, 40, 200, time);
        ASSERT_EQ (v1.getNumSamples(), (int) (0.04 * rate) + (int) (0.2 * rate));
        if (member == 0)
            EXPECT_EQ (v1.getMagnitude (0, 0, (int) (0.04 * rate)), 0.0f);   // before the source
        else
            EXPECT_EQ (v1.getMagnitude (0, (int) (0.09 * rate), (int) (0.1 * rate)), 0.0f);   // after it
        const auto v2 = reconstructGroupSample (audio, { member }, hits, rate, 40, 200);
        EXPECT_TRUE (allFinite (v2));
    }
}

TEST (VersionSynthesis, SilentHitsStaySilent)
{
    const auto audio = emptyAudio (2.0);
    // The second pass claims a body level that the silent audio does not have, so silence must be
    // handled from the audio itself. Scaling to peak 1 must also skip a peak of 0, or the result
    // would be NaN.
    for (float bodyRms : { 0.0f, 0.2f })
    {
        const auto hits = hitsAt ({ 0.3, 0.8, 1.3, 1.6 }, bodyRms);
        double time = -1.0;
        const auto v1 = pickRepresentativeHit (audio, allOf (hits), hits, rate, 30, 100, time);
        EXPECT_EQ (time, 0.3);   // all scores 0: the earliest wins
        EXPECT_EQ (v1.getMagnitude (0, 0, v1.getNumSamples()), 0.0f);
        const auto v2 = reconstructGroupSample (audio, allOf (hits), hits, rate, 30, 100);
        ASSERT_GT (v2.getNumSamples(), 0);
        EXPECT_TRUE (allFinite (v2));
        EXPECT_EQ (v2.getMagnitude (0, 0, v2.getNumSamples()), 0.0f);
    }
}

TEST (VersionSynthesis, IdenticalHitsGiveNoNan)
{
    auto audio = emptyAudio (3.0);
    for (double t : { 0.5, 1.0, 1.5, 2.0 })
        addSound (audio, t, 0.4f);
    const auto hits = hitsAt ({ 0.5, 1.0, 1.5, 2.0 });
    double time = -1.0;
    const auto v1 = pickRepresentativeHit (audio, allOf (hits), hits, rate, 40, 230, time);
    // All four start on whole samples and are exact copies, so their scores tie and the earliest
    // is taken. Alignment should find no shift, which keeps the onset of the reconstruction where
    // V1 has it.
    EXPECT_EQ (time, 0.5);
    const auto v2 = reconstructGroupSample (audio, allOf (hits), hits, rate, 40, 230);
    EXPECT_TRUE (allFinite (v1));
    EXPECT_TRUE (allFinite (v2));
    EXPECT_FLOAT_EQ (v2.getMagnitude (0, 0, v2.getNumSamples()), 1.0f);
    EXPECT_EQ (onsetOf (v2), onsetOf (v1));
}

TEST (VersionSynthesis, OffsetHitsAreAlignedBeforeAveraging)
{
    // Five hits of one sound, listed on the beat, but two of them sound late or early by up
    // to 10 ms. The reconstruction must have one attack, where the representative has it.
    struct Case
    {
        double offsetA, offsetB;
    };
    const Case cases[] = { { 0.010, -0.007 }, { -0.010, 0.004 }, { 0.010, 0.010 } };
    for (const auto& c : cases)
    {
        auto audio = emptyAudio (4.0);
        const std::vector<double> listed{ 0.5, 1.1, 1.7, 2.3, 2.9 };
        // Three of the five hits stay on time, so the common position is clear even in the last
        // case, where both others are late by the same 10 ms. The second hit is also quieter, so
        // alignment cannot depend on equal levels.
        const std::vector<double> offsets{ 0.0, c.offsetA, 0.0, c.offsetB, 0.0 };
        for (size_t i = 0; i < listed.size(); ++i)
            addSound (audio, listed[i] + offsets[i], i == 1 ? 0.3f : 0.5f);
        const auto hits = hitsAt (listed);

        double time = -1.0;
        const auto v1 = pickRepresentativeHit (audio, allOf (hits), hits, rate, 40, 200, time);
        const auto v2 = reconstructGroupSample (audio, allOf (hits), hits, rate, 40, 200);
        const int representativeOnset = onsetOf (v1);
        const int onset = onsetOf (v2);
        EXPECT_LE (std::abs (onset - representativeOnset), (int) (0.001 * rate)) << c.offsetA;

        // No pre-echo of a misaligned attack in the 12 ms before the onset.
        const int from = std::max (0, onset - (int) (0.012 * rate));
        // The 12 ms cover the largest early offset of 10 ms. In a plain average, the quiet early
        // hit would leave an attack of about 0.3 / 1.5 = 0.2 of the main one, above this limit.
        EXPECT_LT (v2.getMagnitude (0, from, onset - from), 0.15f) << c.offsetA;
    }
}

TEST (VersionSynthesis, SameInputSameOutput)
{
    auto audio = TestAudio::hits ({ 0.2, 0.9, 1.4, 2.2, 2.7, 3.1 }, 4.0, rate, 0.7f, 0.04, 1, 9);
    const auto hits = hitsAt ({ 0.2, 0.9, 1.4, 2.2, 2.7, 3.1 });
    const auto a = reconstructGroupSample (audio, allOf (hits), hits, rate, 40, 230);
    const auto b = reconstructGroupSample (audio, allOf (hits), hits, rate, 40, 230);
    // Has to stop the test on a mismatch, because the comparison below reads the length of a from
    // both buffers. It compares bits, so even a rounding difference between two runs counts as a
    // failure.
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    EXPECT_EQ (0,
               std::memcmp (a.getReadPointer (0), b.getReadPointer (0), sizeof (float) * (size_t) a.getNumSamples()));
}
