/*
 * Plays files of constant level through the processor and checks fades, seeks, stops, rate changes
 * and loop wraps from the rendered samples and the reported position. Because the input never
 * varies, a sample divided by the level is the gain at that moment, and a click shows as a large
 * step between neighbours. Time advances by rendering blocks, so each case counts samples: at 48
 * kHz the start fade takes 192, the stop fade 256 and the seek fade 288.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include <cmath>

using EngineTest::prepare;
using EngineTest::render;

namespace
{
constexpr double rate = 48000.0;

// A processor already playing a mono file of constant level. Members are destroyed in reverse
// order, so the processor goes before the sandbox that holds its file.
struct PlayingStem
{
    TestSandbox box;
    TessikAudioProcessor p;

    // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    explicit PlayingStem (int block = 32, float level = 0.5f, double seconds = 6.0)
    {
        prepare (p, rate, block);
        const auto f = box.file ("dc.wav");
        EXPECT_TRUE (TestAudio::write (f, EngineTest::constant (1, (int) (seconds * rate), level), rate, 32));
        EXPECT_TRUE (p.loadAudioFile (f.getFullPathName()));
        p.setPlaying (true);
    }

    // Renders the blocks in order and returns the left channel as one run of samples. A test that
    // prepares with another block size passes the same size here.
    std::vector<float> run (int blocks, int block = 32)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, block);
        for (int b = 0; b < blocks; ++b)
        {
            render (p, buffer);
            for (int s = 0; s < block; ++s)
                out.push_back (buffer.getSample (0, s));
        }
        return out;
    }
};

// Gives 0 for fewer than two samples. Blocks must be joined before the call, or a jump at a block
// boundary goes unseen.
float largestStep (const std::vector<float>& v)
{
    float m = 0.0f;
    for (size_t i = 1; i < v.size(); ++i)
        m = std::max (m, std::abs (v[i] - v[i - 1]));
    return m;
}
}

TEST (SeekStateMachine, StartFadesInOverFourMilliseconds)
{
    PlayingStem s;
    const auto out = s.run (10);
    EXPECT_LT (out[0], 0.01f);
    EXPECT_NEAR (out[96], 0.25f, 0.01f) << "halfway through the 192-sample fade";
    EXPECT_NEAR (out[200], 0.5f, 1e-4f);
}

TEST (SeekStateMachine, JumpsOnceTheFadeOutIsDoneAndNoStepIsSteeperThanTheFade)
{
    PlayingStem s;
    // 640 samples, well past the 192-sample start fade, so the level has settled at 0.5 before the
    // seek.
    s.run (20);
    const double before = s.p.getPosition();
    s.p.seek (3.0);

    // 288 samples of fade-out at 48 kHz: nine 32-sample blocks.
    std::vector<float> out;
    for (int b = 0; b < 8; ++b)
    {
        const auto block = s.run (1);
        out.insert (out.end(), block.begin(), block.end());
        EXPECT_LT (s.p.getPosition(), 1.0) << "no jump before the fade has reached zero (block " << b << ")";
    }
    EXPECT_GT (s.p.getPosition(), before) << "the position keeps running during the fade";
    const auto ninth = s.run (1);
    out.insert (out.end(), ninth.begin(), ninth.end());
    EXPECT_NEAR (ninth.back(), 0.0f, 1e-5f);
    EXPECT_NEAR (s.p.getPosition(), 3.0, 0.001) << "the jump happens in the block where the fade ends";
    EXPECT_FALSE (s.p.isSeekFadePending());

    const auto back = s.run (12);
    out.insert (out.end(), back.begin(), back.end());
    EXPECT_NEAR (back.back(), 0.5f, 1e-4f) << "the sound returns after the jump";
    // The bound also covers the return after the jump: a 192-sample fade would step by 0.5 / 192 =
    // 0.0026, above the allowed 0.0017.
    EXPECT_LE (largestStep (out), 0.5f / 288.0f + 1e-5f);
}

TEST (SeekStateMachine, RepeatedSeeksJumpOnceToTheLastTarget)
{
    PlayingStem s;
    s.run (20);
    s.p.seek (1.0);
    s.run (3);
    s.p.seek (2.0);
    s.run (3);
    s.p.seek (4.0);
    // Nine blocks since the first seek make up the 288 samples of one fade, so a later seek
    // replaces the target without restarting the fade.
    s.run (3);
    EXPECT_NEAR (s.p.getPosition(), 4.0, 0.001);
    const double afterJump = s.p.getPosition();
    s.run (20);
    EXPECT_NEAR (s.p.getPosition(), afterJump + 20 * 32 / rate, 1e-4) << "no second jump";
}

TEST (SeekStateMachine, StopCancelsAPendingSeek)
{
    PlayingStem s;
    s.run (20);
    s.p.seek (4.0);
    // 64 of the 288 fade samples, so the seek is still waiting when the stop arrives.
    s.run (2);
    s.p.setPlaying (false);
    EXPECT_FALSE (s.p.isSeekFadePending());
    EXPECT_DOUBLE_EQ (s.p.getPendingSeek(), -1.0);
    // 384 samples, longer than the whole seek fade, so a jump that survived the stop would show.
    s.run (12);
    EXPECT_LT (s.p.getPosition(), 1.0);
}

TEST (SeekStateMachine, StopFadesOutAndStandsWhereItWasAskedTo)
{
    PlayingStem s;
    s.run (20);
    // Read between blocks. The fade still plays audio beyond this point, yet the position must
    // stay here and playback must resume from here.
    const double place = s.p.getPosition();
    const auto started = juce::Time::getMillisecondCounterHiRes();
    s.p.setPlaying (false);
    // A hang guard, not a speed target: the stop must not wait for a block.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 200.0);
    EXPECT_FALSE (s.p.getStemSource (0).isPlaying()) << "the read-out shows the stop at once";

    const auto out = s.run (12);
    EXPECT_NEAR (out[0], 0.5f, 0.01f);
    EXPECT_EQ (out[300], 0.0f) << "silent once the 256-sample fade is over";
    EXPECT_EQ (out.back(), 0.0f);
    EXPECT_LE (largestStep (out), 0.5f / 256.0f + 1e-5f);
    EXPECT_DOUBLE_EQ (s.p.getPosition(), place) << "the fade does not move the place";

    s.p.setPlaying (true);
    const auto back = s.run (10);
    EXPECT_NEAR (back.back(), 0.5f, 1e-4f);
    EXPECT_NEAR (s.p.getPosition(), place + 10 * 32 / rate, 1e-4);
}

TEST (SeekStateMachine, SeekRightAfterAStopLandsOnTheTarget)
{
    PlayingStem s;
    s.run (20);
    s.p.setPlaying (false);
    s.p.seek (3.0);   // the stop is not yet rendered: the sources count as stopped already
    EXPECT_FALSE (s.p.isSeekFadePending());
    EXPECT_NEAR (s.p.getPosition(), 3.0, 1e-4) << "moved at once";
    const auto out = s.run (12);
    EXPECT_NEAR (out[0], 0.5f, 0.01f) << "the stop fades out from where it played";
    EXPECT_EQ (out.back(), 0.0f);
    EXPECT_NEAR (s.p.getPosition(), 3.0, 1e-4);

    s.p.setPlaying (true);
    s.run (10);
    EXPECT_NEAR (s.p.getPosition(), 3.0 + 10 * 32 / rate, 1e-4);
}

TEST (SeekStateMachine, SourcesKeepTheirPlaceWhenTheRateChanges)
{
    PlayingStem s;
    // 3200 samples, or about 0.067 s. The position is in seconds, so it must read the same after
    // the rate change although the sample count differs.
    s.run (100);
    const double place = s.p.getPosition();
    prepare (s.p, 44100.0, 32);   // the host's device now runs at 44.1 kHz
    EXPECT_NEAR (s.p.getPosition(), place, 1e-4);
    const auto out = s.run (10);
    EXPECT_NEAR (s.p.getPosition(), place + 10 * 32 / 44100.0, 2e-4);
    EXPECT_TRUE (s.p.getStemSource (0).isPlaying());
    EXPECT_NEAR (out.back(), 0.5f, 1e-3f) << "the file plays on, resampled";
}

TEST (SeekStateMachine, DrumChannelGainCarriesOverARateChange)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, rate, 512);
    // Returns a value, so it cannot use ASSERT, which needs a void function.
    const auto write = [&box] (const juce::String& name, float level)
    {
        const auto f = box.file (name);
        EXPECT_TRUE (TestAudio::write (f, EngineTest::constant (1, (int) (4.0 * rate), level), rate, 32));
        return f.getFullPathName();
    };
    // The stem is silent, so what is heard comes from drum channel 5 alone.
    ASSERT_TRUE (p.loadAudioFile (write ("clock.wav", 0.0f)));
    std::array<juce::String, 9> paths;
    paths[5] = write ("ride.wav", 0.5f);
    p.loadDrumChannels (paths);
    p.setChannelGain (5, 0.5f);
    p.setDrumMode (true);
    p.setPlaying (true);
    juce::AudioBuffer<float> buffer (2, 512);
    for (int b = 0; b < 8; ++b)
        render (p, buffer);
    // The last of 4096 samples, after the start fade and the gain change have settled. Expected is
    // 0.5 level * 0.5 gain * 0.70711 = 0.177.
    const float settled = buffer.getSample (0, 511);
    EXPECT_NEAR (settled, 0.5f * 0.5f * 0.70711f, 1e-3f);

    prepare (p, 44100.0, 512);
    render (p, buffer);
    // The new resampler's filter may overshoot a little; a gain ramp from 1 would double it.
    EXPECT_LE (buffer.getMagnitude (0, 0, 512), settled * 1.25f) << "no ramp down from unity gain";
    EXPECT_TRUE (p.getDrumSource (5).isPlaying());
}

TEST (SeekStateMachine, SeekWhileStoppedAtTheEndRestartsWithAFade)
{
    PlayingStem s (512, 0.5f, 0.1);
    // 10240 samples against a file of 4800. The source stops but the transport still counts as
    // playing, which is why the seek below starts the source again.
    s.run (20, 512);   // the file ends and its source stops by itself
    EXPECT_FALSE (s.p.getStemSource (0).isPlaying());
    EXPECT_TRUE (s.p.isTransportPlaying());
    s.p.seek (0.02);
    EXPECT_TRUE (s.p.getStemSource (0).isPlaying());
    EXPECT_FLOAT_EQ (s.p.getFadeInGain(), 0.0f);
    const auto out = s.run (1, 512);
    EXPECT_LT (out[0], 0.01f);
    EXPECT_NEAR (out[300], 0.5f, 1e-4f);
}

TEST (LoopWrap, ReturnsToTheLoopStartWithinOneBlock)
{
    PlayingStem s (512);
    s.p.setLoopRegion (true, 0.5, 1.0);
    s.p.seek (0.9);   // not playing yet? it is: the seek is deferred
    s.run (30, 512);
    // Played about 0.32 s past 0.9 s of which 0.1 s before the wrap (plus up to one block).
    const double pos = s.p.getPosition();
    EXPECT_GE (pos, 0.5);
    EXPECT_LT (pos, 1.0 + 512 / rate);
    bool wrapped = false;
    double last = s.p.getPosition();
    // 200 blocks last about 2.1 s and the loop is 0.5 s long, so several wraps occur and each one
    // is checked.
    for (int b = 0; b < 200; ++b)
    {
        s.run (1, 512);
        const double now = s.p.getPosition();
        // Playback only moves forward, so a smaller position means a wrap. The loop needs 47
        // blocks to pass its end: last is then about 1.0013, and the next block ends at 0.5 +
        // 0.0107.
        if (now < last)
        {
            wrapped = true;
            EXPECT_NEAR (now, 0.5 + 512 / rate, 1e-3) << "moved to the loop start, then one block played";
            EXPECT_GE (last, 1.0 - 1e-9) << "the wrap waits for the loop end";
            EXPECT_LT (last, 1.0 + 512 / rate + 1e-9);
        }
        last = now;
    }
    EXPECT_TRUE (wrapped);
}

TEST (LoopWrap, IsSuppressedWhileASeekIsPending)
{
    PlayingStem s;
    s.run (130);   // about 0.087 s
    // The position is already past this loop's end, so without the pending seek the next block
    // would wrap to 0.0.
    s.p.setLoopRegion (true, 0.0, 0.06);
    s.p.seek (3.0);
    for (int b = 0; b < 8; ++b)
    {
        s.run (1);
        EXPECT_GT (s.p.getPosition(), 0.08) << "no wrap while the seek fades out (block " << b << ")";
    }
    s.run (1);
    EXPECT_NEAR (s.p.getPosition(), 3.0, 0.001);
}
