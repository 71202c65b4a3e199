/*
 * Drives the audio processor block by block and checks that rendering takes no heap memory. Files,
 * settings and requests are mostly prepared outside the counted stretch, so what is measured is
 * processBlock and the few calls made between blocks. One test runs a fully loaded engine for 1000
 * blocks, another hands over new sources and commands between short counted runs, and a third
 * checks that the counter itself reacts. The blocks are rendered on the test's own thread, because
 * the counter follows only the thread that called start().
 */
#include <gtest/gtest.h>
#include "AllocationCounter.h"
#include "engine/TessikAudioProcessor.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Hits start at 0.05 s and repeat every 0.25 s: 0.05, 0.30, 0.55 and so on until the file's
// length. A failed write is reported but does not end the test, since gtest's ASSERT macros cannot
// be used in a function that returns a value.
juce::File writeHits (const TestSandbox& box, const juce::String& name, double rate, double seconds, juce::uint32 seed)
{
    std::vector<double> times;
    for (double t = 0.05; t < seconds; t += 0.25)
        times.push_back (t);
    const auto f = box.file (name);
    EXPECT_TRUE (TestAudio::write (f, TestAudio::hits (times, seconds, rate, 0.8f, 0.03, 1, seed), rate, 16));
    return f;
}
}

TEST (RenderAllocation, NothingIsAllocatedWhileEverythingPlays)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    // 1000 blocks of 512 samples at 48 kHz last 10.67 s, which leaves about 0.8 s of each file
    // unplayed.
    constexpr double seconds = 11.5;   // longer than 1000 blocks: no wrap, no end of file

    TestSandbox box;
    TessikAudioProcessor p;
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);

    ASSERT_TRUE (p.loadAudioFile (writeHits (box, "drums.wav", rate, seconds, 1).getFullPathName()));
    std::array<juce::String, 9> paths;
    for (int i = 0; i < 9; ++i)
        paths[(size_t) i] =
            writeHits (box, "ch" + juce::String (i) + ".wav", rate, seconds, (juce::uint32) (i + 2)).getFullPathName();
    p.loadDrumChannels (paths);

    // One value per 512 samples at 96 kHz makes 187.5 a second, here 2156 in all. A peak every 47
    // values comes about 0.251 s after the last, close to the 0.25 s spacing of the hits.
    const int frames = (int) (seconds * 96000.0 / 512.0);
    for (int i = 0; i < 9; ++i)
    {
        juce::Array<double> env;
        for (int f = 0; f < frames; ++f)
            env.add ((f % 47) == 0 ? 0.9 : 0.01);
        p.setChannelEnvelope (i, env);
        p.setGateAttackRelease (i, 20.0f, 80.0f);
        p.setChannelPan (i, -0.3f + 0.1f * (float) i);
    }
    p.setChannelMuteSolo (3, true, false);

    TessikAudioProcessor::PatternGrid grid{};
    // Even steps are filled and odd ones stay 0. The values run 1, 3, 2 and repeat, so each row
    // uses all three.
    for (int r = 0; r < 9; ++r)
        for (int j = 0; j < 32; j += 2)
            grid[(size_t) r][(size_t) j] = 1 + (j % 3);
    for (int r = 0; r < 9; ++r)
        p.storeBestSample (TessikAudioProcessor::patternRowAliases (r)[0],
                           TestAudio::sine (200.0 + 50 * r, 0.3, rate, 1, 0.1f));
    p.setPattern (grid);
    p.setPatternLength (32);
    p.setPatternPlaying (true);

    juce::Array<double> beats;
    for (double t = 0.0; t < seconds; t += 0.5)
        beats.add (t);
    p.setMetronome (true, beats, 0.01);
    p.setDrumMode (true);
    p.playPreviewBuffer (TestAudio::sine (440.0, seconds, rate, 2, 0.2f), true);
    p.setPlaying (true);

    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;

    // The audio and MIDI buffers are built before this call, so their own memory is not charged to
    // the render loop.
    AllocationCounter::start();
    for (int b = 0; b < 1000; ++b)
    {
        if (b == 300)
            p.triggerAuditionClick();
        p.processBlock (buffer, midi);
        if (b == 500)
            p.markFFTBlockTaken();   // the spectrum view took its block
    }
    // Counting ends before the checks, because gtest may allocate while it evaluates and reports
    // them.
    const long allocations = AllocationCounter::stop();

    EXPECT_EQ (allocations, 0);
    // An idle engine would allocate nothing either, so the checks from here on show that the
    // sources really ran. 1000 blocks bring the position to about 10.67 s.
    EXPECT_GT (p.getPosition(), 10.0) << "the engine really ran";
    EXPECT_GE (p.getPreviewBufferPosition(), 0) << "the preview was still playing";
    EXPECT_GT (p.getPatternPosition(), 0.0);
    EXPECT_GT (p.getOutputPeakLeft(), 0.0f);
}

TEST (RenderAllocation, CounterSeesAllocations)
{
    AllocationCounter::start();
    auto* p = new int (3);
    delete p;
    // HeapBlock takes its memory from malloc, which is counted only without a sanitizer, and a
    // compiler may drop the new and delete pair above. The total varies with the build, so the
    // check asks for at least one.
    juce::HeapBlock<float> block (1000);
    const long n = AllocationCounter::stop();
    EXPECT_GE (n, 1);
}

TEST (RenderAllocation, NothingIsAllocatedWhenNewSourcesAndRequestsArrive)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    constexpr double seconds = 12.0;

    TestSandbox box;
    TessikAudioProcessor p;
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);

    ASSERT_TRUE (p.loadAudioFile (writeHits (box, "drums.wav", rate, seconds, 1).getFullPathName()));
    std::array<juce::String, 9> paths;
    for (int i = 0; i < 9; ++i)
        paths[(size_t) i] =
            writeHits (box, "ch" + juce::String (i) + ".wav", rate, seconds, (juce::uint32) (i + 2)).getFullPathName();
    p.loadDrumChannels (paths);
    // At twice the engine's rate the resampler needs twice the input per block.
    const auto preview = box.file ("preview.wav");
    ASSERT_TRUE (TestAudio::write (preview, TestAudio::sine (300.0, 3.0, 96000.0, 2, 0.2f), 96000.0, 16));

    juce::Array<double> beats, otherBeats;
    for (double t = 0.0; t < seconds; t += 0.5)
    {
        beats.add (t);
        otherBeats.add (t + 0.25);
    }
    p.setMetronome (true, beats, 0.01);
    p.setDrumMode (true);
    p.setPlaying (true);

    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    // These uncounted blocks get playback going first, so the steps below act on an engine that is
    // already running.
    for (int b = 0; b < 10; ++b)
        p.processBlock (buffer, midi);

    // Each step runs on the message thread between stretches of counted blocks, which take
    // what it handed over.
    const std::vector<std::function<void()>> steps{
        [&] { p.playPreviewFile (preview); },
        [&] { p.seek (2.0); },   // playing: the audio thread fades out and jumps
        [&] { p.setPlaying (false); },
        [&] { p.seek (1.0); },   // stopped: the sources move at the next block
        [&] { p.setPlaying (true); },
        [&] { p.loadDrumChannels (paths); },   // new channels replace the playing ones
        [&] { p.setPlaying (true); },
        [&] { p.setMetronome (true, otherBeats, 0.0); },
        [&]
        {
            p.setClickSounds (TestAudio::sine (900.0, 0.05, rate, 1, 0.5f),
                              TestAudio::sine (600.0, 0.08, rate, 1, 0.5f), rate);
        },
        [&] { p.playPreviewBuffer (TestAudio::sine (440.0, 0.5, rate, 2, 0.2f), true); },
        [&] { p.prepareToPlay (rate, block); },   // every set built again; the places carry over
        [&] { p.stopPreview(); },
    };
    long allocations = 0;
    for (const auto& step : steps)
    {
        // The step stays outside the count because it may allocate, as loading files does; only
        // the blocks that follow must not.
        step();
        AllocationCounter::start();
        // 20 blocks last about 0.21 s, and the sum over the steps is checked once at the end.
        for (int b = 0; b < 20; ++b)
            p.processBlock (buffer, midi);
        allocations += AllocationCounter::stop();
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_TRUE (p.getDrumSource (0).isPlaying()) << "the reloaded channels were started";
    // The bound is about 2.07 s. From the restart after the jump to 1.0 s, eight steps render 160
    // blocks, enough to reach about 2.71 s, so some stretches may pass without moving the
    // position.
    EXPECT_GT (p.getPosition(), 1.0 + 100 * block / rate) << "the engine kept running from the jump";
    EXPECT_FALSE (p.isPreviewPlaying());
}
