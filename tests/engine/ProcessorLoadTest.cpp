/*
 * Loads real files from a sandbox into the processor and checks what is attached, at which length
 * and at which sample rate. Stems, drum channels and single channel audio go through separate
 * loaders, and decodeWholeFile can be replaced to make a decode fail. Missing or broken files must
 * not stop the others, and a failed decode must leave the earlier audio in place. The later tests
 * follow the session rate: audio is decoded for one rate, and a host that then asks for another
 * gets a pending change.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include <cmath>

using EngineTest::prepare;

namespace
{
// Writes a quiet sine with one sample of channel 0 raised to peak. The sine stays at or below half
// the peak and 0.1, so that single sample decides the loudest value. A peak of 0 gives a file of
// pure silence.
juce::File writeConstantFile (const TestSandbox& box, const juce::String& name, float peak, double rate = 44100.0,
                              double seconds = 0.5, int channels = 2)
{
    const auto f = box.file (name);
    auto b = TestAudio::sine (220.0, seconds, rate, channels, juce::jmin (0.1f, peak * 0.5f));
    if (peak > 0.0f)
        b.setSample (0, b.getNumSamples() / 2, peak);
    else
        b.clear();
    // JUCE's FLAC format offers 16 and 24 bits but not 32. The WAV files use 32 bits because the
    // headroom table needs a peak of 2.0 to survive being written.
    EXPECT_TRUE (TestAudio::write (f, b, rate, f.hasFileExtension ("flac") ? 24 : 32));
    return f;
}

struct HeadroomCase
{
    const char* fault;
    float peak;
    double expectedDb;
};
}

class StemHeadroom : public ::testing::TestWithParam<HeadroomCase>
{
};

// Headroom is how far the stem can be raised before its loudest sample reaches full scale.
TEST_P (StemHeadroom, FollowsTheLoudestSample)
{
    const auto& c = GetParam();
    TestSandbox box;
    TessikAudioProcessor p;
    // The rate equals the file's, so no resampling filter can change the height of the single peak
    // sample.
    prepare (p, 44100.0, 512);
    const auto f = writeConstantFile (box, "bass.wav", c.peak);
    ASSERT_TRUE (p.loadStems ({}, f.getFullPathName(), {}, {}));
    EXPECT_NEAR (p.getStemHeadroomDb (1), c.expectedDb, 0.01) << c.fault;
    EXPECT_DOUBLE_EQ (p.getStemHeadroomDb (0), 6.0) << "a missing stem keeps 6 dB";
}

// The value is -20 * log10(peak), held between 0 and 48 dB. Half scale gives 6.02; 2.0 would give
// -6.02 and becomes 0; 0.001 would give 60 and becomes 48. Silence has no logarithm and keeps the
// default of 6.
INSTANTIATE_TEST_SUITE_P (
    Table, StemHeadroom,
    ::testing::Values (HeadroomCase{ "half scale must allow about 6.02 dB", 0.5f, 6.0206 },
                       HeadroomCase{ "full scale must allow nothing", 1.0f, 0.0 },
                       HeadroomCase{ "a stem louder than full scale must not give negative headroom", 2.0f, 0.0 },
                       HeadroomCase{ "a quiet stem is capped at 48 dB", 0.001f, 48.0 },
                       HeadroomCase{ "a silent stem keeps 6 dB", 0.0f, 6.0 }));

TEST (ProcessorLoad, StemZeroIsDecodedAtTheHostRate)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, 48000.0, 512);
    const auto f = writeConstantFile (box, "drums.wav", 0.5f, 44100.0, 1.0);
    ASSERT_TRUE (p.loadAudioFile (f.getFullPathName()));
    // One second at 44100 Hz is 44100 samples in the file and 48000 once resampled to the host
    // rate.
    EXPECT_EQ (p.getReferenceAudio().getNumSamples(), 48000);
    EXPECT_DOUBLE_EQ (p.getSessionSampleRate(), 48000.0);
    EXPECT_FALSE (p.isSessionRatePending());
    EXPECT_TRUE (p.isStemLoaded (0));
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE (p.isStemLoaded (i));
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE (p.isDrumChannelLoaded (i)) << "loadAudioFile leaves the drum channels empty";
}

// Stem 0 is missing, stem 1 is not audio, stem 2 has no path and stem 3 is good. One good stem is
// enough for loadStems to succeed, and the reference audio stays empty because it comes from stem
// 0.
TEST (ProcessorLoad, UnreadableStemIsSkippedAndTheOthersLoad)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, 44100.0, 512);
    const auto good = writeConstantFile (box, "vocals.flac", 0.5f);
    const auto bad = box.file ("bass.wav");
    bad.replaceWithText ("not audio");
    ASSERT_TRUE (
        p.loadStems (box.file ("missing.wav").getFullPathName(), bad.getFullPathName(), {}, good.getFullPathName()));
    EXPECT_FALSE (p.isStemLoaded (0));
    EXPECT_FALSE (p.isStemLoaded (1));
    EXPECT_TRUE (p.isStemLoaded (3));
    EXPECT_EQ (p.getReferenceAudio().getNumSamples(), 0);
}

// The decoder throws instead of returning false, so the exception has to be caught inside the
// loader and turned into a false result.
TEST (ProcessorLoad, OutOfMemoryWhileDecodingKeepsThePreviousSession)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, 44100.0, 512);
    const auto first = writeConstantFile (box, "first.wav", 0.5f, 44100.0, 0.5);
    ASSERT_TRUE (p.loadStems (first.getFullPathName(), first.getFullPathName(), {}, {}));
    const int before = p.getReferenceAudio().getNumSamples();

    p.decodeWholeFile = [] (juce::AudioFormatReader*, juce::AudioBuffer<float>&, double) -> bool
    { throw std::bad_alloc(); };
    // The new file is twice as long as the first, so a session that had been partly replaced would
    // show in the sample count.
    const auto second = writeConstantFile (box, "second.wav", 0.25f, 44100.0, 1.0);
    EXPECT_FALSE (p.loadAudioFile (second.getFullPathName()));

    EXPECT_EQ (p.getReferenceAudio().getNumSamples(), before);
    EXPECT_TRUE (p.isStemLoaded (0));
    EXPECT_TRUE (p.isStemLoaded (1)) << "the old stems stay attached";
    EXPECT_DOUBLE_EQ (p.getSessionSampleRate(), 44100.0);

    // And the kept session still plays.
    p.setPlaying (true);
    juce::AudioBuffer<float> block (2, 512);
    EngineTest::render (p, block);
    EngineTest::render (p, block);
    EXPECT_GT (p.getPosition(), 0.0);
}

TEST (ProcessorLoad, ChannelAudioLoadsEmptiesAndSurvivesFailure)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, 48000.0, 512);
    const auto f = writeConstantFile (box, "kick.wav", 0.5f, 44100.0, 0.5, 1);

    EXPECT_FALSE (p.loadChannelAudio (9, f.getFullPathName()));
    EXPECT_FALSE (p.loadChannelAudio (-1, f.getFullPathName()));

    ASSERT_TRUE (p.loadChannelAudio (0, f.getFullPathName()));
    EXPECT_EQ (p.getChannelAudio (0).getNumSamples(), 24000);

    p.decodeWholeFile = [] (juce::AudioFormatReader*, juce::AudioBuffer<float>&, double) -> bool
    { throw std::bad_alloc(); };
    EXPECT_FALSE (p.loadChannelAudio (0, f.getFullPathName()));
    EXPECT_EQ (p.getChannelAudio (0).getNumSamples(), 24000) << "a failed decode keeps the old audio";

    // The throwing decoder is still installed, so success here means that a missing file is dealt
    // with before any decoding is tried.
    EXPECT_TRUE (p.loadChannelAudio (0, box.file ("gone.wav").getFullPathName()));
    EXPECT_EQ (p.getChannelAudio (0).getNumSamples(), 0) << "a missing file empties the channel";
}

TEST (ProcessorLoad, DrumChannelsAttachReadableFilesOnly)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, 44100.0, 512);
    const auto kick = writeConstantFile (box, "kick.wav", 0.5f);
    const auto hats = writeConstantFile (box, "hihat.flac", 0.5f);
    std::array<juce::String, 9> paths;
    paths[0] = kick.getFullPathName();
    paths[2] = hats.getFullPathName();
    paths[3] = box.file ("missing.wav").getFullPathName();
    // A stem playing leaves its level on the meter; loading drum channels clears it.
    ASSERT_TRUE (p.loadStems ({}, kick.getFullPathName(), {}, {}));
    p.setPlaying (true);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    p.processBlock (block, midi);
    // The meter must show a level first, otherwise the 0 expected after loading would prove
    // nothing.
    ASSERT_GT (p.getStemPeak (1), 0.0f);
    p.loadDrumChannels (paths);
    EXPECT_TRUE (p.isDrumChannelLoaded (0));
    EXPECT_TRUE (p.isDrumChannelLoaded (2));
    EXPECT_FALSE (p.isDrumChannelLoaded (3));
    EXPECT_FLOAT_EQ (p.getStemPeak (1), 0.0f);

    p.loadDrumChannels ({}, {}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_FALSE (p.isDrumChannelLoaded (0)) << "loading again detaches the previous files";
}

namespace
{
struct RateCase
{
    const char* fault;
    double rateAtLoad;   // 0: loaded before the host gave a rate
    double laterRate;
    bool expectChange;
    double expectedSessionRate;
};
}

class SampleRateChange : public ::testing::TestWithParam<RateCase>
{
};

// The file has 44100 Hz. If it is loaded before the host names a rate, it is decoded at its own
// rate and the session rate stays pending until the first prepare.
TEST_P (SampleRateChange, ReportsOnlyRealChanges)
{
    const auto& c = GetParam();
    TestSandbox box;
    TessikAudioProcessor p;
    if (c.rateAtLoad > 0.0)
        prepare (p, c.rateAtLoad, 512);
    const auto f = writeConstantFile (box, "drums.wav", 0.5f);
    ASSERT_TRUE (p.loadAudioFile (f.getFullPathName()));
    EXPECT_EQ (p.isSessionRatePending(), c.rateAtLoad <= 0.0);

    prepare (p, c.laterRate, 512);
    EXPECT_EQ (p.isSampleRateChangePending(), c.expectChange) << c.fault;
    EXPECT_DOUBLE_EQ (p.getSessionSampleRate(), c.expectedSessionRate) << c.fault;
    EXPECT_FALSE (p.isSessionRatePending());
    if (c.expectChange)
    {
        // The session keeps its old rate until the change is accepted, so both rates can be read
        // while it is pending.
        EXPECT_DOUBLE_EQ (p.getPreviousSampleRate(), c.expectedSessionRate);
        EXPECT_DOUBLE_EQ (p.getNewSampleRate(), c.laterRate);
        p.acceptSampleRateChange();
        EXPECT_DOUBLE_EQ (p.getSessionSampleRate(), c.laterRate);
        EXPECT_FALSE (p.isSampleRateChangePending());
    }
}

// Differences below 1 Hz are not reported. The two near rows still end differently: 44100.5 after
// a known rate leaves the session at 44100, while 44100.4 as the first rate is taken over as it
// is.
INSTANTIATE_TEST_SUITE_P (
    Table, SampleRateChange,
    ::testing::Values (RateCase{ "a host rate change must be reported", 44100.0, 48000.0, true, 44100.0 },
                       RateCase{ "a change under 1 Hz is no change", 44100.0, 44100.5, false, 44100.0 },
                       RateCase{ "the same first rate is adopted quietly", 0.0, 44100.0, false, 44100.0 },
                       RateCase{ "a different first rate must be reported, not adopted", 0.0, 48000.0, true, 44100.0 },
                       RateCase{ "a nearly equal first rate is adopted", 0.0, 44100.4, false, 44100.4 }));

// With no audio loaded there is nothing to decode again, so a new host rate is simply noted.
TEST (SampleRateChangeEdges, NothingDecodedMeansNothingToReport)
{
    TessikAudioProcessor p;
    prepare (p, 44100.0, 512);
    prepare (p, 96000.0, 512);
    EXPECT_FALSE (p.isSampleRateChangePending());
    EXPECT_DOUBLE_EQ (p.getHostSampleRate(), 96000.0);
}
