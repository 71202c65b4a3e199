// A track decoded away from the processor and then handed to it leaves the processor as its
// own loaders leave it, and answers the loader's questions as the processor would.
#include "engine/PreparedTrackEngine.h"
#include "core/WorkerRegistry.h"
#include "engine/ProcessorTrackEngine.h"
#include "engine/TessikAudioProcessor.h"
#include "engine/TrackFolder.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// A rate of 0 leaves the processor unprepared. Calling prepareToPlay directly does not change what
// getSampleRate() reports, so the rate is set first; the tests hand that reported rate to
// PreparedTrackEngine.
void prepare (TessikAudioProcessor& p, double rate)
{
    if (rate > 0.0)
    {
        p.setRateAndBufferSizeDetails (rate, 512);
        p.prepareToPlay (rate, 512);
    }
}
}

// Loads one fixture track twice, through ProcessorTrackEngine straight into one processor and
// through PreparedTrackEngine into another, then compares the two. The expected values come from
// the direct load, so no lengths or levels are written down here.
TEST (PreparedTrackEngine, InstallsWhatTheProcessorsOwnLoadersWouldLoad)
{
    TestSandbox sandbox;
    FixtureTrackFolder fixture (sandbox.file ("lib"));
    fixture.writeAll();
    const auto read = TrackFolder::read (fixture.folder(), fixture.libraryRoot());
    ASSERT_TRUE (read.ok);

    struct Row
    {
        const char* name;
        double rate;   // 0: the host has not prepared the processor yet
        bool channelsAhead;
    };
    // The rows pair rates that do and do not need resampling with channels decoded inside apply or
    // started earlier on a second worker. The result must not depend on either choice.
    const Row rows[] = {
        { "the files' rate, channels on a second worker", 44100.0, true },
        { "another rate, resampled", 48000.0, false },
        { "another rate, channels on a second worker", 22050.0, true },
        { "no rate yet", 0.0, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Both processors are new in each row, so nothing loaded at one rate can hide a missing
        // install at the next.
        TessikAudioProcessor direct, handed;
        prepare (direct, row.rate);
        prepare (handed, row.rate);

        TrackAnalysis directAnalysis, handedAnalysis;
        ProcessorTrackEngine directEngine (direct);
        ASSERT_TRUE (TrackFolder::apply (read.contents, directAnalysis, directEngine));

        // The engine is given a rate and a decoder, not the processor. That is why the processor
        // can be checked for being untouched until installInto is called.
        PreparedTrackEngine prepared (handed.getSampleRate(), handed.decodeWholeFile);
        if (row.channelsAhead)
        {
            // This has to come before apply, which is what then asks for the channels.
            ASSERT_TRUE (prepared.decodeChannelsAhead (read.contents.drumPaths));
        }
        ASSERT_TRUE (TrackFolder::apply (read.contents, handedAnalysis, prepared));

        // The loader's view before the hand-over is the processor's after it.
        for (int stem = 0; stem < kNumStems; ++stem)
            EXPECT_DOUBLE_EQ (prepared.getStemLengthSeconds (stem), directEngine.getStemLengthSeconds (stem));
        for (int ch = 0; ch < kNumDrumChannels; ++ch)
        {
            EXPECT_DOUBLE_EQ (prepared.getChannelLengthSeconds (ch), directEngine.getChannelLengthSeconds (ch));
            EXPECT_EQ (prepared.getChannelAudio (ch).getNumSamples(), direct.getChannelAudio (ch).getNumSamples());
        }
        // Peaks and grid are worked out during apply from the audio the engine supplies, so a
        // difference in decoding would show up here too.
        EXPECT_EQ (handedAnalysis.channelPeaks, directAnalysis.channelPeaks);
        EXPECT_EQ (handedAnalysis.analysisGrid, directAnalysis.analysisGrid);

        // Nothing reached the processor before the hand-over.
        EXPECT_FALSE (handed.isStemLoaded (0));
        EXPECT_EQ (handed.getLoadedTrackFolder(), juce::File());

        prepared.installInto (handed);
        EXPECT_EQ (handed.getLoadedTrackFolder(), fixture.folder());
        EXPECT_DOUBLE_EQ (handed.getBpm(), direct.getBpm());
        // A second ProcessorTrackEngine asks the installed processor the same length questions
        // that were put to the prepared engine above.
        ProcessorTrackEngine handedEngine (handed);
        for (int stem = 0; stem < kNumStems; ++stem)
        {
            EXPECT_EQ (handed.isStemLoaded (stem), direct.isStemLoaded (stem));
            EXPECT_DOUBLE_EQ (handed.getStemHeadroomDb (stem), direct.getStemHeadroomDb (stem));
            EXPECT_DOUBLE_EQ (handedEngine.getStemLengthSeconds (stem), directEngine.getStemLengthSeconds (stem));
        }
        // In the row without a rate the audio waits for the host's first rate, and that waiting
        // state has to be handed over as well.
        EXPECT_EQ (handed.isSessionRatePending(), direct.isSessionRatePending());
        const auto& a = handed.getReferenceAudio();
        const auto& b = direct.getReferenceAudio();
        // These two stop the test on a mismatch, because the memcmp below reads a's sample count
        // from both buffers and would run past the end of a shorter b.
        ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
        ASSERT_EQ (a.getNumChannels(), b.getNumChannels());
        for (int c = 0; c < a.getNumChannels(); ++c)
            EXPECT_EQ (
                0,
                std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()));
        for (int ch = 0; ch < kNumDrumChannels; ++ch)
        {
            SCOPED_TRACE (ch);
            EXPECT_EQ (handed.isDrumChannelLoaded (ch), direct.isDrumChannelLoaded (ch));
            const auto& x = handed.getChannelAudio (ch);
            const auto& y = direct.getChannelAudio (ch);
            ASSERT_EQ (x.getNumSamples(), y.getNumSamples());
            ASSERT_EQ (x.getNumChannels(), y.getNumChannels());
            // Comparing bytes allows no rounding difference: both routes must decode and resample
            // in exactly the same way.
            for (int c = 0; c < x.getNumChannels(); ++c)
                EXPECT_EQ (0,
                           std::memcmp (x.getReadPointer (c), y.getReadPointer (c),
                                        sizeof (float) * (size_t) x.getNumSamples()));
        }
    }
}

// A load that breaks off must be reported by apply and leave both the analysis and the processor
// as they were. installInto is not called in any row.
TEST (PreparedTrackEngine, AFailedDecodeOrAStopInstallsNothing)
{
    TestSandbox sandbox;
    FixtureTrackFolder fixture (sandbox.file ("lib"));
    fixture.writeAll();
    const auto read = TrackFolder::read (fixture.folder(), fixture.libraryRoot());
    ASSERT_TRUE (read.ok);

    struct Row
    {
        const char* name;
        bool failDecode, stop, channelsAhead;
    };
    const Row rows[] = {
        { "a channel that does not decode", true, false, false },
        { "a channel that does not decode, on the second worker", true, false, true },
        { "a load nobody waits for", false, true, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        TessikAudioProcessor processor;
        prepare (processor, 44100.0);
        // The first decode succeeds, every later one fails (the second worker may still call
        // it after this row, so the count is shared with it).
        auto decodes = std::make_shared<std::atomic<int>> (0);
        // fetch_add returns the count before adding: the first decode sees 0 and runs the real
        // decoder, the second sees 1 and fails. The decoder is captured as a copy, so a late call
        // from the worker does not reach into a processor that is already gone.
        TrackAudioDecoding::Decoder decoder = [decodes, fail = row.failDecode, real = processor.decodeWholeFile] (
                                                  juce::AudioFormatReader* r, juce::AudioBuffer<float>& b, double rate)
        { return (fail && decodes->fetch_add (1) > 0) ? false : real (r, b, rate); };
        PreparedTrackEngine prepared (processor.getSampleRate(), row.failDecode ? decoder : processor.decodeWholeFile);
        // The flag is true from the start and the condition is set before any decoding begins, so
        // the whole load runs under a stop.
        const std::atomic<bool> cancelled{ true };
        if (row.stop)
            prepared.setStopCondition (StopCondition (cancelled, nullptr, 0));
        if (row.channelsAhead)
        {
            ASSERT_TRUE (prepared.decodeChannelsAhead (read.contents.drumPaths));
        }
        TrackAnalysis analysis;
        EXPECT_FALSE (TrackFolder::apply (read.contents, analysis, prepared));
        EXPECT_TRUE (analysis.stemPaths.isEmpty());
        EXPECT_FALSE (processor.isStemLoaded (0));
    }
    // Workers started by the rows are joined while the sandbox and the fixture still exist, since
    // both are destroyed when the test body ends.
    WorkerRegistry::instance().joinAll();
}
