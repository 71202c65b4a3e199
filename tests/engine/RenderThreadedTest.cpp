/*
 * Stress tests that call processBlock on a second thread while the test thread keeps calling the
 * processor's setters and getters. Session prepares a processor with stems, drum channels and a
 * stored kick, and renderWhile repeats a callback until the rendering thread has finished a fixed
 * number of blocks. The callbacks derive their arguments from the round number through remainders
 * with different divisors, so many combinations of settings meet the running render. Few results
 * are asserted; a run passes mainly by both threads getting through.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include <atomic>
#include <thread>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

struct Session
{
    TestSandbox box;
    TessikAudioProcessor p;

    Session()
    {
        EngineTest::prepare (p, rate, block);
        const auto write = [this] (const juce::String& name, double hz)
        {
            const auto f = box.file (name);
            EXPECT_TRUE (TestAudio::write (f, TestAudio::sine (hz, 8.0, rate, 1, 0.2f), rate, 16));
            return f.getFullPathName();
        };
        EXPECT_TRUE (p.loadStems (write ("drums.wav", 100), write ("bass.wav", 50), {}, write ("vocals.wav", 300)));
        std::array<juce::String, 9> paths;
        for (int i = 0; i < 9; ++i)
            paths[(size_t) i] = write ("ch" + juce::String (i) + ".wav", 60.0 + 20 * i);
        p.loadDrumChannels (paths);
        // Gives setPattern a kick to find in the sample store, since setting a pattern silences a
        // row that has nothing stored.
        p.storeBestSample ("Kick", TestAudio::sine (80.0, 0.2, rate, 1, 0.3f));
    }

    // Renders on its own thread while `hammer` runs on this one.
    template<typename Hammer>
    void renderWhile (Hammer&& hammer, int blocks = 800)
    {
        std::atomic<bool> done{ false };
        std::thread audio (
            [&]
            {
                juce::AudioBuffer<float> buffer (2, block);
                juce::MidiBuffer midi;
                for (int b = 0; b < blocks; ++b)
                    p.processBlock (buffer, midi);
                done = true;
            });
        int round = 0;
        // The body runs before the flag is read, so the callback gets at least one round even if
        // the thread has already rendered its last block.
        do
            hammer (round++);
        while (! done);
        audio.join();
        EXPECT_GT (round, 0);
    }
};
}

TEST (RenderThreaded, StemModeWithTheMixSettersHammering)
{
    Session s;
    s.p.setPlaying (true);
    s.renderWhile (
        [&] (int round)
        {
            const auto stem = round % 4;
            s.p.setStemMix (stem, round % 7 != 0, -(float) (round % 30), (float) ((round % 21) - 10) / 10.0f);
            s.p.setLoopRegion (round % 2 == 0, 0.5, 2.5);
            // Round 50 leaves remainder 10 and seeks to 1.5; rounds 0, 100 and 150 give 0.5, 2.5
            // and 3.5, so the targets include both loop bounds and a point past the end.
            if (round % 50 == 0)
                s.p.seek (0.5 + 0.1 * (round % 40));   // deferred to the audio thread while playing
            s.p.setBpm (90.0 + round % 60);
            juce::Array<double> beats;
            for (int i = 0; i < 16; ++i)
                beats.add (i * 0.5);
            s.p.setMetronome (round % 3 != 0, beats, 0.01);
            s.p.setMetronomeVolume (0.5f);
            if (round % 10 == 0)
                s.p.triggerAuditionClick();
            if (round % 20 == 0)
                s.p.playPreviewBuffer (TestAudio::sine (500.0, 0.05, rate, 2, 0.1f), round % 40 == 0);
            (void) s.p.getPosition();
            (void) s.p.getStemPeak (stem);
            (void) s.p.getOutputPeakLeft();
            (void) s.p.getCpuLoadPercent();
            s.p.markFFTBlockTaken();
            std::this_thread::yield();
        });
    EXPECT_GT (s.p.getPosition(), 0.0);
}

TEST (RenderThreaded, DrumModeWithGatePatternAndPreviewsHammering)
{
    Session s;
    s.p.setDrumMode (true);
    s.p.setPlaying (true);
    TessikAudioProcessor::PatternGrid grid{};
    s.renderWhile (
        [&] (int round)
        {
            const int ch = round % 9;
            juce::Array<double> env;
            // One value in thirteen lies above the 0.1 threshold set below and the rest lie under
            // it. The peaks shift by one place each round, so the crossings move too.
            for (int f = 0; f < 1500; ++f)
                env.add ((f + round) % 13 == 0 ? 0.8 : 0.02);
            s.p.setChannelEnvelope (ch, env);
            s.p.setGateThreshold (ch, 0.1f);
            s.p.setGateAttackRelease (ch, (float) (round % 60), (float) (round % 300));
            s.p.setChannelMuteSolo (ch, round % 5 == 0, round % 11 == 0);
            s.p.setChannelGain (ch, 0.5f + 0.1f * (float) (round % 5));
            s.p.setChannelPan (ch, (float) ((round % 21) - 10) / 10.0f);
            // The grid carries over between rounds. 9 and 32 share no factor, so 288 rounds reach
            // every cell; a column always gets its own index modulo 4, for example 3 in column 7,
            // because 4 divides 32.
            grid[(size_t) (round % 9)][(size_t) (round % 32)] = round % 4;
            s.p.setPattern (grid);
            if (round % 3 == 0)
                s.p.setPatternRowSample (round % 9, TestAudio::sine (200.0, 0.01 * (1 + round % 20), rate, 1, 0.1f));
            s.p.setPatternLength (round % 2 == 0 ? 16 : 32);
            s.p.setPatternPlaying (round % 17 != 0);
            s.p.setBpm (60.0 + round % 200);
            if (round % 25 == 0)
                s.p.stopPreview();
            (void) s.p.getPatternPosition();
            (void) s.p.getGateGain (ch);
            std::this_thread::yield();
        });
}

TEST (RenderThreaded, ClicksReloadAndResetWhileRendering)
{
    Session s;
    s.p.setPlaying (true);
    s.p.setMetronome (true, {}, 0.0);
    s.renderWhile (
        [&] (int round)
        {
            if (round % 4 == 0)
                s.p.loadClickSounds (round % 8 == 0 ? 48000.0 : 96000.0);
            // 0.3 s is 14400 samples, or 56.25 blocks of 256, so the loop is not a whole number of
            // blocks and a wrap can fall inside one.
            s.p.setLoopRegion (true, 0.0, 0.3);
            std::this_thread::yield();
        },
        600);

    // A reset while the audio thread keeps going detaches every source safely.
    std::atomic<bool> stop{ false };
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, block);
            juce::MidiBuffer midi;
            while (! stop)
                s.p.processBlock (buffer, midi);
        });
    // The stop flag is set only after this returns, so the reset happens without the audio thread
    // being told to pause.
    s.p.resetEngine();
    stop = true;
    audio.join();
    EXPECT_FALSE (s.p.isStemLoaded (0));
}
