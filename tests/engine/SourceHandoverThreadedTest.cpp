// The audio thread renders while the message thread loads sources, seeks, starts and stops,
// and sends beats, clicks and previews: no block may lose the stems or stand the clock still
// because the message thread was busy, and (under ThreadSanitizer) nothing may race.
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include <atomic>
#include <thread>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr float stemLevel = 0.5f;

struct Engine
{
    TestSandbox box;
    TessikAudioProcessor p;
    juce::String stem, quietStem;
    std::array<juce::String, 9> channels;
    juce::File previewFile;

    Engine()
    {
        EngineTest::prepare (p, rate, block);
        stem = write ("stem.wav", EngineTest::constant (1, (int) (12.0 * rate), stemLevel));
        quietStem = write ("quiet.wav", EngineTest::constant (1, (int) (12.0 * rate), 0.2f));
        for (int i = 0; i < 9; ++i)
            channels[(size_t) i] =
                write ("ch" + juce::String (i) + ".wav", TestAudio::sine (60.0 + 20 * i, 12.0, rate, 1, 0.05f));
        previewFile = box.file ("preview.wav");
        EXPECT_TRUE (TestAudio::write (previewFile, TestAudio::sine (700.0, 0.3, 96000.0, 2, 0.02f), 96000.0, 16));
        p.setMetronomeVolume (0.05f);
    }

    juce::String write (const juce::String& name, const juce::AudioBuffer<float>& audio)
    {
        const auto f = box.file (name);
        EXPECT_TRUE (TestAudio::write (f, audio, rate, 24));
        return f.getFullPathName();
    }

    void settle (int blocks = 8)
    {
        juce::AudioBuffer<float> buffer (2, block);
        for (int b = 0; b < blocks; ++b)
            EngineTest::render (p, buffer);
    }

    // Renders `blocks` blocks on an audio thread of its own, calling check (buffer, position
    // before, position after) after each, while `hammer` runs here. On a busy machine the
    // hammer may be slow, so the audio thread goes on (within the 12 s the sources last)
    // until the hammer has been through every kind of change at least twice.
    template<typename Check, typename Hammer>
    int renderWhile (int blocks, Check&& check, Hammer&& hammer)
    {
        constexpr int minRounds = 12;
        const int maxBlocks = (int) (11.0 * rate) / block;
        std::atomic<bool> done{ false };
        std::atomic<int> round{ 0 };
        std::thread audio (
            [&]
            {
                juce::AudioBuffer<float> buffer (2, block);
                juce::MidiBuffer midi;
                for (int b = 0; b < maxBlocks && (b < blocks || round.load() < minRounds); ++b)
                {
                    const double before = p.getPosition();
                    p.processBlock (buffer, midi);
                    check (buffer, before, p.getPosition());
                }
                done = true;
            });
        do
            hammer (round++);
        while (! done);
        audio.join();
        return round.load();
    }
};

juce::AudioBuffer<float> click (int length, float level)
{
    juce::AudioBuffer<float> b (1, length);
    for (int i = 0; i < length; ++i)
        b.setSample (0, i, level * (i % 2 == 0 ? 1.0f : -1.0f));
    return b;
}
}

TEST (SourceHandoverThreaded, StemsSoundInEveryBlockWhileOtherSourcesClicksAndPreviewsArrive)
{
    Engine e;
    ASSERT_TRUE (e.p.loadAudioFile (e.stem));
    e.p.setPlaying (true);
    e.settle();

    // Everything else adds at most about 0.1 to the stem's 0.5.
    int quietBlocks = 0, stillBlocks = 0;
    juce::Array<double> beats;
    for (int i = 0; i < 40; ++i)
        beats.add (0.1 * i);
    const int rounds = e.renderWhile (
        900,
        [&] (const juce::AudioBuffer<float>& out, double before, double after)
        {
            if (juce::FloatVectorOperations::findMinimum (out.getReadPointer (0), block) < 0.35f)
                ++quietBlocks;
            if (! (after > before))
                ++stillBlocks;
        },
        [&] (int round)
        {
            switch (round % 6)
            {
                case 0: e.p.loadDrumChannels (e.channels); break;
                case 1: e.p.setMetronome (round % 12 != 1, beats, 0.001 * (round % 7)); break;
                case 2:
                    e.p.setClickSounds (click (100 + round % 300, 0.5f), click (50 + round % 200, 0.5f), rate);
                    break;
                case 3: e.p.playPreviewBuffer (TestAudio::sine (500.0, 0.02, rate, 2, 0.02f), round % 4 == 0); break;
                case 4: e.p.playPreviewFile (e.previewFile); break;
                default:
                    e.p.triggerAuditionClick();
                    e.p.stopPreview();
                    break;
            }
            std::this_thread::yield();
        });

    EXPECT_GT (rounds, 6);
    EXPECT_EQ (quietBlocks, 0) << "blocks in which the stem was missing";
    EXPECT_EQ (stillBlocks, 0) << "blocks in which the clock stood still";
    EXPECT_TRUE (e.p.isDrumChannelLoaded (8));
}

TEST (SourceHandoverThreaded, TheClockRunsThroughSeeksStartsAndDrumReloads)
{
    Engine e;
    ASSERT_TRUE (e.p.loadAudioFile (e.stem));
    e.p.loadDrumChannels (e.channels);
    e.p.setDrumMode (true);
    e.p.setPlaying (true);
    e.settle();

    int stillBlocks = 0;
    const int rounds = e.renderWhile (
        900,
        [&] (const juce::AudioBuffer<float>&, double before, double after)
        {
            if (after == before)
                ++stillBlocks;
        },
        [&] (int round)
        {
            switch (round % 4)
            {
                case 0: e.p.seek (0.5 + 0.01 * (round % 300)); break;   // deferred: the sources play
                case 1: e.p.loadDrumChannels (e.channels); break;       // new channels stand stopped...
                case 2: e.p.setPlaying (true); break;                   // ...until the next start
                default: e.p.setLoopRegion (round % 8 == 3, 1.0, 4.0); break;
            }
            (void) e.p.getDrumSource (round % 9).getCurrentPosition();
            (void) e.p.isSeekFadePending();
            std::this_thread::yield();
        });

    EXPECT_GT (rounds, 4);
    EXPECT_EQ (stillBlocks, 0) << "blocks in which the clock stood still";
    EXPECT_TRUE (e.p.isTransportPlaying());
}

TEST (SourceHandoverThreaded, TheLastOfManyLoadsAndStopsIsWhatPlays)
{
    Engine e;
    ASSERT_TRUE (e.p.loadAudioFile (e.stem));
    e.p.setPlaying (true);
    e.settle();

    int lastLoaded = 0;
    e.renderWhile (
        600, [] (const juce::AudioBuffer<float>&, double, double) {},
        [&] (int round)
        {
            lastLoaded = round % 2;
            EXPECT_TRUE (e.p.loadAudioFile (lastLoaded == 0 ? e.stem : e.quietStem));
            e.p.setPlaying (round % 3 != 2);
            if (round % 5 == 0)
                e.p.seek (0.25);
            std::this_thread::yield();
        });

    // Whatever the audio thread saw on the way, the engine now plays the last file loaded.
    e.p.setPlaying (true);
    juce::AudioBuffer<float> buffer (2, block);
    for (int b = 0; b < 8; ++b)
        EngineTest::render (e.p, buffer);
    EXPECT_TRUE (e.p.getStemSource (0).isPlaying());
    EXPECT_NEAR (buffer.getSample (0, block - 1), lastLoaded == 0 ? stemLevel : 0.2f, 1e-4f);

    e.p.setPlaying (false);
    const double stoppedAt = e.p.getPosition();
    for (int b = 0; b < 4; ++b)
        EngineTest::render (e.p, buffer);
    EXPECT_FALSE (e.p.getStemSource (0).isPlaying());
    EXPECT_EQ (buffer.getMagnitude (0, 0, block), 0.0f);
    EXPECT_DOUBLE_EQ (e.p.getPosition(), stoppedAt) << "a stop stands where it was asked for";
}
