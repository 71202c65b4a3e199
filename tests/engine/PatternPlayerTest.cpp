/*
 * Runs the pattern player inside TessikAudioProcessor block by block and checks at which samples
 * it sounds. The usual order is prepare, tempo, grid and row samples, then start, after which
 * rendering advances the position and wraps it at the pattern length. Row samples are single
 * impulses, so every non-zero output sample marks one trigger. Further tests cover start and stop,
 * length changes, extreme tempo and the metronome clicks.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include <cmath>

using EngineTest::prepare;
using EngineTest::render;

namespace
{
// At 150 bpm and 40960 Hz a sixteenth step lasts exactly 4096 samples, so every hit time
// lands on a known sample: hit t (in steps) sounds at sample floor(t x 4096) of its cycle.
constexpr double rate = 40960.0;
// A sixteenth at this tempo lasts 60 / 150 / 4 = 0.1 s, and 0.1 x 40960 = 4096.
constexpr double tempo = 150.0;
constexpr int samplesPerStep = 4096;

juce::AudioBuffer<float> impulse (float value = 1.0f)
{
    juce::AudioBuffer<float> b (1, 1);
    b.setSample (0, 0, value);
    return b;
}

// Renders whole blocks until totalSamples is covered and returns the index of each non-zero
// sample. If the block size does not divide the total, the last block runs past it, so callers
// should have no hit due shortly after the end. Both output channels must carry the same value.
std::vector<int> soundingSamples (TessikAudioProcessor& p, int totalSamples, int block)
{
    std::vector<int> hits;
    juce::AudioBuffer<float> buffer (2, block);
    for (int start = 0; start < totalSamples; start += block)
    {
        render (p, buffer);
        for (int s = 0; s < block; ++s)
            if (buffer.getSample (0, s) != 0.0f)
            {
                hits.push_back (start + s);
                EXPECT_FLOAT_EQ (buffer.getSample (1, s), buffer.getSample (0, s));
            }
    }
    return hits;
}
}

class PatternTriggerTiming : public ::testing::TestWithParam<int>
{
};

TEST_P (PatternTriggerTiming, HitsFallOnTheirSamplesAcrossTheWrap)
{
    const int block = GetParam();
    TessikAudioProcessor p;
    prepare (p, rate, block);
    p.setBpm (tempo);
    TessikAudioProcessor::PatternGrid grid{};
    grid[0][0] = 1;    // kick on step 0: must fire exactly once per cycle
    // The cell value is the number of evenly spaced hits in the step: at 5, 5 1/3 and 5 2/3. The
    // second lands on floor (5.333 x 4096) = 21845.
    grid[0][5] = 3;    // a triplet inside step 5
    grid[0][15] = 1;   // the last step, just before the wrap
    p.setPattern (grid);
    p.setPatternRowSample (0, impulse());
    p.setPatternPlaying (true);

    const int cycle = 16 * samplesPerStep;
    // Two and a half cycles cross the wrap twice. The third cycle ends at step 8, which is why
    // expected leaves out its hit on step 15.
    const auto hits = soundingSamples (p, cycle * 2 + cycle / 2, block);
    std::vector<int> expected;
    for (int c = 0; c < 3; ++c)
        for (double t : { 0.0, 5.0, 5.0 + 1.0 / 3.0, 5.0 + 2.0 / 3.0, 15.0 })
            if (c < 2 || t < 8.0)
                expected.push_back (c * cycle + (int) std::floor (t * samplesPerStep));
    EXPECT_EQ (hits, expected) << "block size " << block;
    EXPECT_GE (p.getPatternPosition(), 0.0);
    EXPECT_LT (p.getPatternPosition(), 16.0);
}

// A block of 1 puts each sample in its own block, 511 makes block edges drift across the steps,
// and 4096 starts each block exactly on a step.
INSTANTIATE_TEST_SUITE_P (BlockSizes, PatternTriggerTiming, ::testing::Values (1, 64, 511, 4096));

TEST (PatternPlayer, StepLengthAtOneHundredTwentyBpm)
{
    TessikAudioProcessor p;
    // No tempo is set, so the test relies on a new processor running at 120 bpm: 60 / 120 / 4 =
    // 0.125 s, times 48000 gives 6000 samples.
    prepare (p, 48000.0, 6000);
    TessikAudioProcessor::PatternGrid grid{};
    grid[1][0] = 1;
    grid[1][1] = 1;
    p.setPattern (grid);
    p.setPatternRowSample (1, impulse());
    p.setPatternPlaying (true);
    const auto hits = soundingSamples (p, 12000, 6000);
    ASSERT_EQ (hits.size(), 2u);
    EXPECT_EQ (hits[1] - hits[0], 6000) << "a sixteenth at 120 bpm is 6000 samples at 48 kHz";
}

TEST (PatternPlayer, SamplesPlayAtTheirOwnLevelAndRowsAdd)
{
    TessikAudioProcessor p;
    prepare (p, rate, 512);
    p.setBpm (tempo);
    TessikAudioProcessor::PatternGrid grid{};
    grid[0][0] = 1;
    grid[3][0] = 1;
    p.setPattern (grid);
    juce::AudioBuffer<float> stereo (2, 1);
    stereo.setSample (0, 0, 0.25f);
    stereo.setSample (1, 0, -0.5f);
    p.setPatternRowSample (0, stereo);
    p.setPatternRowSample (3, impulse (0.125f));
    p.setPatternPlaying (true);
    juce::AudioBuffer<float> buffer (2, 512);
    render (p, buffer);
    // The mono sample goes to both sides at full level: 0.25 + 0.125 = 0.375 on the left and -0.5
    // + 0.125 = -0.375 on the right.
    EXPECT_FLOAT_EQ (buffer.getSample (0, 0), 0.375f);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 0), -0.375f);
}

TEST (PatternPlayer, StartResetsAndStopFreezes)
{
    TessikAudioProcessor p;
    prepare (p, rate, 512);
    p.setBpm (tempo);
    p.setPatternPlaying (true);
    juce::AudioBuffer<float> buffer (2, 512);
    // 16 blocks of 512 samples are 8192, exactly two steps.
    for (int i = 0; i < 16; ++i)
        render (p, buffer);
    EXPECT_NEAR (p.getPatternPosition(), 2.0, 1e-9);
    p.setPatternPlaying (false);
    render (p, buffer);
    EXPECT_NEAR (p.getPatternPosition(), 2.0, 1e-9) << "stopped: the position is kept";
    p.setPatternPlaying (true);
    EXPECT_DOUBLE_EQ (p.getPatternPosition(), 0.0) << "a start begins from step 0";
}

namespace
{
struct LengthCase
{
    const char* fault;
    double position;
    int requested;
    int expectedLength;
    double expectedPosition;
};
}

class SetPatternLength : public ::testing::TestWithParam<LengthCase>
{
};

TEST_P (SetPatternLength, KeepsLengthAndPositionInRange)
{
    const auto& c = GetParam();
    TessikAudioProcessor p;
    // The position is set first because setPatternLength itself has to bring it inside the new
    // length.
    p.setPatternPosition (c.position);
    p.setPatternLength (c.requested);
    EXPECT_EQ (p.getPatternLength(), c.expectedLength) << c.fault;
    EXPECT_DOUBLE_EQ (p.getPatternPosition(), c.expectedPosition) << c.fault;
}

INSTANTIATE_TEST_SUITE_P (Table, SetPatternLength,
                          ::testing::Values (LengthCase{ "a position past the new end wraps", 20.5, 16, 16, 4.5 },
                                             LengthCase{ "a position inside is kept", 10.0, 32, 32, 10.0 },
                                             LengthCase{ "a length of 0 would stop the wrap", 3.5, 0, 1, 0.5 },
                                             LengthCase{ "a negative length would stop the wrap", 3.5, -4, 1, 0.5 },
                                             LengthCase{ "more steps than the grid has would read past it", 20.0, 64,
                                                         32, 20.0 }));

TEST (PatternPlayer, HugeTempoKeepsThePositionInRange)
{
    TessikAudioProcessor p;
    prepare (p, 48000.0, 512);
    // Taken literally, this tempo passes about 711 million steps in one block of 512 samples.
    // Subtracting the length once per block would leave the position far out of range.
    p.setBpm (1.0e12);
    TessikAudioProcessor::PatternGrid grid{};
    for (auto& row : grid)
        row.fill (4);
    p.setPattern (grid);
    p.setPatternRowSample (0, impulse());
    p.setPatternPlaying (true);
    juce::AudioBuffer<float> buffer (2, 512);
    for (int i = 0; i < 20; ++i)
    {
        render (p, buffer);
        const double pos = p.getPatternPosition();
        ASSERT_TRUE (std::isfinite (pos));
        ASSERT_GE (pos, 0.0);
        ASSERT_LT (pos, 16.0);
    }
}

TEST (PatternPlayer, SettersNeverPauseThePattern)
{
    // Grids and samples reach the audio thread by a pointer swap: every block advances the
    // pattern, whatever the message thread changes in between.
    TessikAudioProcessor p;
    prepare (p, rate, 512);
    p.setBpm (tempo);
    p.setPatternPlaying (true);
    juce::AudioBuffer<float> buffer (2, 512);
    TessikAudioProcessor::PatternGrid grid{};
    double previous = p.getPatternPosition();
    // Each block moves the position by 512 / 4096 = 0.125 steps. Eight blocks reach step 1, well
    // before the wrap, so the position has to grow every time.
    for (int i = 0; i < 8; ++i)
    {
        grid[0][(size_t) i] = 1;
        p.setPattern (grid);
        p.setPatternRowSample (1, impulse());
        render (p, buffer);
        EXPECT_GT (p.getPatternPosition(), previous) << "block " << i;
        previous = p.getPatternPosition();
    }
}

TEST (PatternPlayer, PatternClicksAccentEveryFourthBeat)
{
    TessikAudioProcessor p;
    prepare (p, rate, 4096);
    p.setBpm (tempo);
    juce::AudioBuffer<float> high (1, 1), low (1, 1);
    high.setSample (0, 0, 1.0f);
    low.setSample (0, 0, 0.5f);
    p.setClickSounds (high, low, rate);
    p.setMetronome (true, {}, 0.0);
    // With 32 steps, beat 4 falls on step 16 inside the pattern, so its accent comes from counting
    // beats and not from the wrap to step 0.
    p.setPatternLength (32);
    p.setPatternPlaying (true);
    // A beat is four steps (16384 samples); the transport is stopped, so only the
    // pattern places clicks: beat 0 high, beats 1-3 low, beat 4 high.
    std::vector<std::pair<int, float>> clicks;
    juce::AudioBuffer<float> buffer (2, 4096);
    // 20 blocks are 81920 samples, or five beats. The next click would fall on sample 81920, just
    // after the end.
    for (int b = 0; b < 20; ++b)
    {
        render (p, buffer);
        for (int s = 0; s < 4096; ++s)
            if (buffer.getSample (0, s) != 0.0f)
                clicks.push_back ({ b * 4096 + s, buffer.getSample (0, s) });
    }
    const std::vector<std::pair<int, float>> expected{
        { 0, 1.0f }, { 16384, 0.5f }, { 2 * 16384, 0.5f }, { 3 * 16384, 0.5f }, { 4 * 16384, 1.0f }
    };
    EXPECT_EQ (clicks, expected);
}
