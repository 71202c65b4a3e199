/*
 * Checks the gate that opens and shuts a drum channel by a ready-made envelope with one value per
 * frame of 512/96000 s. A frame at or above the threshold opens the gate, attack lets it look
 * ahead, release holds it open afterwards, and the gain moves in ramps between 0 and 1. Gain and
 * hold are passed by reference and carry the state from one call to the next, so a block may be
 * processed in pieces. The last test drives the gate through the processor's rendering.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include "engine/DrumGate.h"
#include <algorithm>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int samplesPerFrame = 256;   // 512/96000 s at 48 kHz

struct GateRun
{
    std::vector<float> gains;   // the gain applied to each sample (input 1, pan factors 1)
    int holdAtEnd = 0;
};

// Feeds ones through DrumGate::process with neutral factors, so the output samples are the gains
// themselves. Attack and release are in milliseconds, startGain is the state left by an earlier
// block, and position is the time of the first sample in seconds. A null envelope is passed on as
// null with length 0.
GateRun runGate (const std::vector<double>* envelope, bool available, float threshold, float attack, float release,
                 int samples, float startGain = 0.0f, double position = 0.0)
{
    std::vector<float> left ((size_t) samples, 1.0f), right ((size_t) samples, 1.0f);
    DrumGate::Settings settings{ threshold, attack, release };
    float gain = startGain;
    int hold = 0;
    DrumGate::process (left.data(), right.data(), samples, rate, position, available,
                       envelope != nullptr ? envelope->data() : nullptr,
                       envelope != nullptr ? (int) envelope->size() : 0, 1.0f, settings, 1.0f, 1.0f, gain, hold);
    // With equal pan factors both channels must get the same gain, so returning one of them is
    // enough.
    EXPECT_EQ (left, right);
    return { left, hold };
}

std::vector<double> frames (std::initializer_list<double> values)
{
    return values;
}
}

TEST (DrumGate, EmptyEnvelopeLeavesTheGateOpen)
{
    const std::vector<double> empty;
    const auto run = runGate (&empty, true, 0.05f, 2.0f, 50.0f, 480);
    // The attack asked for is 2 ms, but the rise still takes 5 ms: that is its lower limit. Index
    // 119 is the 120th of 240 samples, hence one half.
    EXPECT_NEAR (run.gains[119], 0.5f, 0.01f) << "rises over 5 ms (240 samples)";
    EXPECT_NEAR (run.gains[239], 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ (run.gains[479], 1.0f);
}

TEST (DrumGate, ValueEqualToTheThresholdOpens)
{
    // 0.25 is exact both as a float and as a double, so the comparison really tests equality and
    // not a rounding difference. Ten samples stay well inside frame 0.
    const auto env = frames ({ 0.25, 0.0, 0.0, 0.0 });
    EXPECT_GT (runGate (&env, true, 0.25f, 0.0f, 0.0f, 10).gains[9], 0.0f);
    EXPECT_FLOAT_EQ (runGate (&env, true, 0.2501f, 0.0f, 0.0f, 10).gains[9], 0.0f) << "just above stays closed";
}

TEST (DrumGate, AttackZeroHasNoLookAhead)
{
    // Frame 0 quiet, frame 1 loud.
    const auto env = frames ({ 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0 });
    // The rise starts at sample 256, the first of frame 1, and index 256 + 119 is halfway through
    // its 240 samples.
    const auto noLookAhead = runGate (&env, true, 0.5f, 0.0f, 0.0f, 2 * samplesPerFrame);
    EXPECT_FLOAT_EQ (noLookAhead.gains[samplesPerFrame - 1], 0.0f) << "frame 0 must stay shut without look-ahead";
    EXPECT_NEAR (noLookAhead.gains[samplesPerFrame + 119], 0.5f, 0.01f) << "then a 5 ms rise";

    // 10 ms of attack looks one frame ahead (10 ms / 5.33 ms).
    const auto lookAhead = runGate (&env, true, 0.5f, 10.0f, 0.0f, samplesPerFrame);
    // 10 ms is 1.875 frames, cut to one whole frame, so the loud frame 1 is seen from the very
    // first sample. The attack is 480 samples long, and index 239 is its middle.
    EXPECT_GT (lookAhead.gains[0], 0.0f);
    EXPECT_NEAR (lookAhead.gains[239], 0.5f, 0.01f) << "the rise takes the 10 ms attack";
}

TEST (DrumGate, ReleaseZeroHasNoHoldAndFallsOverThirtyMilliseconds)
{
    const auto env = frames ({ 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 });
    // Starts with an open gate, so that only the fall is measured. It begins at sample 256, and
    // 720 of 1440 samples later the gain is one half.
    const auto run = runGate (&env, true, 0.5f, 0.0f, 0.0f, 12 * samplesPerFrame, 1.0f);
    EXPECT_FLOAT_EQ (run.gains[samplesPerFrame - 1], 1.0f);
    EXPECT_NEAR (run.gains[samplesPerFrame + 719], 0.5f, 0.01f) << "1440 samples (30 ms) from open to shut";
    EXPECT_FLOAT_EQ (run.gains[samplesPerFrame + 1440], 0.0f);
    EXPECT_EQ (run.holdAtEnd, 0);

    // 50 ms is 2400 samples, counted from the end of the loud frame: the gain is still 1 at index
    // 256 + 2399 and falls after that.
    const auto held = runGate (&env, true, 0.5f, 0.0f, 50.0f, 12 * samplesPerFrame, 1.0f);
    EXPECT_FLOAT_EQ (held.gains[samplesPerFrame + 2399], 1.0f) << "50 ms of hold after the last loud frame";
    EXPECT_LT (held.gains[samplesPerFrame + 2400 + 100], 1.0f);
}

TEST (DrumGate, BusyLockHoldsTheCurrentState)
{
    // Without an envelope the gate goes to whichever end is nearer. From 0.7 the remaining 0.3
    // takes about 72 samples of a 240-sample rise; from 0.3 the fall needs about 432 of 1440, so
    // both runs are long enough to arrive.
    EXPECT_FLOAT_EQ (runGate (nullptr, false, 0.05f, 2.0f, 50.0f, 100, 0.7f).gains[99], 1.0f);
    EXPECT_FLOAT_EQ (runGate (nullptr, false, 0.05f, 2.0f, 0.0f, 2000, 0.3f).gains[1999], 0.0f);
}

TEST (DrumGate, LookAheadIsBoundedByTheAttackRange)
{
    // A loud frame 20 frames (107 ms) ahead: an attack beyond the control's 50 ms could see it.
    std::vector<double> env (40, 0.0);
    // At 50 ms the view reaches 9 whole frames ahead, well short of frame 20. Taken literally,
    // 1000 ms would reach past it and open the gate.
    env[20] = 1.0;
    EXPECT_FLOAT_EQ (runGate (&env, true, 0.5f, 1000.0f, 0.0f, samplesPerFrame).gains[samplesPerFrame - 1], 0.0f);
}

TEST (DrumGate, OpensAndClosesOnTheFrameBoundariesAtAnyRateAndPosition)
{
    // Frame k is loud, all others quiet; no attack (no look-ahead) and no release (no hold):
    // the gain rises from the first sample of frame k and falls from the first sample of
    // k + 1. Frames are 256 samples at 48 kHz and not a whole number of samples at 44.1 kHz.
    const auto frameOf = [] (int s, double r, double pos)
    { return (long long) (((double) s / r + pos) / DrumGate::frameSeconds); };
    for (const double r : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0 })
        for (const double pos : { 0.0, 0.0031, 0.75 })
        {
            SCOPED_TRACE (juce::String (r) + " Hz from " + juce::String (pos) + " s");
            // Two frames after the start, so there is at least one full quiet frame before the
            // loud one and opens - 1 is a valid index.
            const long long k = frameOf (0, r, pos) + 2;
            std::vector<double> env ((size_t) k + 8, 0.0);
            env[(size_t) k] = 1.0;
            // Five frames hold the quiet lead-in, the loud frame and the start of the fall at any
            // offset within the first frame.
            const int n = (int) (5 * DrumGate::frameSeconds * r);
            std::vector<float> g ((size_t) n);
            float gain = 0.0f;
            int hold = 0;
            DrumGate::gains (g.data(), 0, n, r, pos, true, env.data(), (int) env.size(), 1.0f, { 0.5f, 0.0f, 0.0f },
                             gain, hold);

            // Both boundaries are searched with the same time formula for each sample, because at
            // 44.1 kHz a frame is 235.2 samples and its borders fall on no fixed multiple.
            int opens = 0, closes = 0;
            while (opens < n && frameOf (opens, r, pos) < k)
                ++opens;
            while (closes < n && frameOf (closes, r, pos) <= k)
                ++closes;
            ASSERT_LT (closes, n);
            EXPECT_EQ (g[(size_t) opens - 1], 0.0f);
            EXPECT_GT (g[(size_t) opens], 0.0f);
            // Equality is allowed: the 5 ms rise ends before the 5.33 ms frame does, so the gain
            // may already rest at 1.
            EXPECT_GE (g[(size_t) closes - 1], g[(size_t) closes - 2]) << "not falling within the loud frame";
            EXPECT_LT (g[(size_t) closes], g[(size_t) closes - 1]) << "falling from the next frame on";
        }
}

TEST (DrumGate, ABlockInPiecesGetsTheGainsOfOneGo)
{
    std::vector<double> env (40, 0.01);
    for (size_t f : { 2u, 3u, 11u, 12u, 13u, 25u })
        env[f] = 0.9;
    // The start values stand for state left by an earlier block. The last case passes the envelope
    // too but marks it as not available; its gain starts above one half and rises, so a choice
    // made anew for each piece stays the same.
    struct Case
    {
        const char* name;
        bool available;
        float attack, release, startGain;
        int startHold;
    };
    const Case cases[] = {
        { "look-ahead and hold", true, 20.0f, 60.0f, 0.0f, 0 },
        { "no look-ahead, no hold", true, 0.0f, 0.0f, 0.4f, 0 },
        { "a hold left from the block before", true, 5.0f, 30.0f, 1.0f, 700 },
        { "envelope busy: heads for the nearer end", false, 5.0f, 30.0f, 0.6f, 0 },
    };
    const int n = 6000;
    for (const auto& c : cases)
    {
        const DrumGate::Settings settings{ 0.5f, c.attack, c.release };
        std::vector<float> whole ((size_t) n);
        float wholeGain = c.startGain;
        int wholeHold = c.startHold;
        DrumGate::gains (whole.data(), 0, n, rate, 0.37, c.available, env.data(), (int) env.size(), 1.0f, settings,
                         wholeGain, wholeHold);

        // 6000 is not a multiple of 7, 64 or 256, so those runs end with a shorter piece, which
        // std::min takes care of.
        for (const int piece : { 1, 7, 64, 256, 1000 })
        {
            std::vector<float> pieces ((size_t) n);
            float gain = c.startGain;
            int hold = c.startHold;
            // The position stays that of the whole block, and the piece is placed by its first
            // index. Adding up a time per piece could round differently and move a frame border by
            // a sample.
            for (int first = 0; first < n; first += piece)
                DrumGate::gains (pieces.data() + first, first, std::min (piece, n - first), rate, 0.37, c.available,
                                 env.data(), (int) env.size(), 1.0f, settings, gain, hold);
            // Exact equality, for the gains as well as for the state handed to the next block.
            EXPECT_EQ (pieces, whole) << c.name << ", pieces of " << piece;
            EXPECT_EQ (gain, wholeGain) << c.name << ", pieces of " << piece;
            EXPECT_EQ (hold, wholeHold) << c.name << ", pieces of " << piece;
        }
    }
}

TEST (DrumGateInEngine, EnvelopeChangesNeverBlockRendering)
{
    TestSandbox box;
    TessikAudioProcessor p;
    EngineTest::prepare (p, rate, 512);
    const auto clock = box.file ("clock.wav");
    // A silent main file of two seconds gives playback something to run on, while the drum channel
    // carries the signal.
    ASSERT_TRUE (TestAudio::write (clock, EngineTest::constant (1, 96000, 0.0f), rate, 32));
    const auto kick = box.file ("kick.wav");
    ASSERT_TRUE (TestAudio::write (kick, EngineTest::constant (1, 96000, 0.5f), rate, 32));
    ASSERT_TRUE (p.loadAudioFile (clock.getFullPathName()));
    std::array<juce::String, 9> paths;
    paths[0] = kick.getFullPathName();
    p.loadDrumChannels (paths);
    // Two frames cover 512 samples, a single block, so the later blocks also check that the gate
    // stays shut past the envelope's end.
    p.setChannelEnvelope (0, juce::Array<double>{ 0.0, 0.0 });   // quiet: the gate stays shut
    p.setDrumMode (true);
    p.setPlaying (true);

    juce::AudioBuffer<float> buffer (2, 512);
    for (int i = 0; i < 4; ++i)
        EngineTest::render (p, buffer);
    EXPECT_FLOAT_EQ (p.getGateGain (0), 0.0f);

    // Envelopes are handed over without a lock: a new one is in use from the next block, and
    // replacing it again and again never leaves a block without one.
    for (int round = 0; round < 3; ++round)
    {
        p.setChannelEnvelope (0, juce::Array<double>{ 0.0, 0.0 });
        EngineTest::render (p, buffer);
        EXPECT_FLOAT_EQ (p.getGateGain (0), 0.0f) << "a shut gate stays shut while envelopes change";
    }

    // An empty envelope means an open gate. The gain has to ramp up first, so it is checked after
    // four blocks and not after one.
    p.setChannelEnvelope (0, {});
    for (int i = 0; i < 4; ++i)
        EngineTest::render (p, buffer);
    EXPECT_FLOAT_EQ (p.getGateGain (0), 1.0f);
    for (int round = 0; round < 3; ++round)
    {
        p.setChannelEnvelope (0, {});
        EngineTest::render (p, buffer);
        EXPECT_FLOAT_EQ (p.getGateGain (0), 1.0f) << "an open gate stays open while envelopes change";
    }
}
