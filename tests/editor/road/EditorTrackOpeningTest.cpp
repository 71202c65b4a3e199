// Opening a library track on a worker: the window answers while the track decodes, the
// results come up with the track in the engine, a newer open replaces an older one, and an
// open that fails leaves the loaded track as it was.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/TrackOpeningIndicator.h"
#include "core/LibraryLocation.h"
#include "core/WorkerRegistry.h"
#include "engine/TrackFolder.h"
#include "library/RecentTracks.h"
#include "support/FakeEditorServices.h"
#include "support/FixtureTrackFolder.h"
#include "support/ProcessorEditorFixture.h"
#include "support/Snapshots.h"
#include <gtest/gtest.h>

namespace
{
// Gives every test a real library folder and a recent list on disk, plus helpers that pump the
// message loop and play the processor by hand.
struct EditorTrackOpening : ProcessorEditorFixture
{
    // Keeps the folder that setLibraryFolder returned, not the one passed in. The fixture tracks
    // are made beneath it, so their paths agree with the ones the program works with.
    juce::File library;

    void prepareProcessor() override
    {
        // The program's own library location, in the sandbox.
        sandbox.file ("Lib").createDirectory();
        library = LibraryLocation::setLibraryFolder (sandbox.file ("Lib"));
        ASSERT_TRUE (library.isDirectory());
    }

    void SetUp() override
    {
        // The base set-up has to run first; the recent file's directory is added on top of it,
        // before any test opens a track.
        ProcessorEditorFixture::SetUp();
        // The recent list is written where the program keeps it, so it shows which track was applied.
        RecentTracks::getRecentFile().getParentDirectory().createDirectory();
    }

    // Pumps the message loop until the open has finished (applied or dropped).
    void waitForOpen (int maxMs = 20000)
    {
        // The open may start only after the unsaved-changes check has answered.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        // The deadline, 20 s unless the caller says otherwise, keeps a worker that never reports
        // from hanging the whole run.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMs;
        while (editor->isOpeningTrack() && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        // A fatal assertion in a helper ends the helper only, so the calling test still goes on to
        // its own checks.
        ASSERT_FALSE (editor->isOpeningTrack()) << "the open never finished";
    }

    // Renders a few blocks of playback and returns the loudest sample.
    float playAndMeasure()
    {
        // The blocks are rendered on this thread by calling processBlock directly, so no audio
        // device is needed. Forty blocks of 512 make 20480 samples, enough to get past a quiet
        // start.
        editor->playPressed();
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        float peak = 0.0f;
        for (int i = 0; i < 40; ++i)
        {
            // Cleared each time, so the peak comes from what this block wrote and not from samples
            // left by the one before.
            buffer.clear();
            processor.processBlock (buffer, midi);
            peak = juce::jmax (peak, buffer.getMagnitude (0, buffer.getNumSamples()));
        }
        // Stopped again because a test may call this more than once, and each call begins by
        // pressing play.
        editor->stopPressed();
        return peak;
    }

    // Reads the file afresh on each call, so it shows what has been written to disk. Dropping the
    // empty strings keeps a closing line break from counting as an entry.
    juce::StringArray recentLines() const
    {
        juce::StringArray lines;
        lines.addLines (RecentTracks::getRecentFile().loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }
};
}

// The checks come in two halves: those before waitForOpen see the editor while the open is
// pending, those after it see the applied result.
TEST_F (EditorTrackOpening, ALibraryTrackOpensOnAWorkerAndItsResultsPlay)
{
    FixtureTrackFolder track (library, "Open Song");
    track.writeAll();

    editor->openLibraryTrack (track.folder());

    // Nothing has been decoded on this thread: the welcome screen stays, with the card.
    ASSERT_TRUE (editor->isOpeningTrack());
    // These checks hold because no message has been dispatched since the call: a finished worker
    // could not have had its result applied yet.
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::drop);
    EXPECT_FALSE (processor.isStemLoaded (0));
    auto* card = editor->getTrackOpeningIndicator();
    ASSERT_NE (card, nullptr);
    EXPECT_TRUE (card->isVisible());
    EXPECT_EQ (card->getSongName(), "Open Song");
    EXPECT_EQ (card->getBounds(), editor->getLocalBounds());
    // Both start as true, so the false expected below must come from the card itself.
    bool clicks = true, childClicks = true;
    card->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks) << "clicks must reach the window";

    // The card draws the caption and the song over the welcome screen, and nothing outside it.
    const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
    Snapshots::write ("editor", "track-opening-card", picture);
    const auto cardArea = card->cardBounds();
    // The card is drawn by itself here. In the editor's picture the welcome screen lies behind it
    // and would count as ink even if the card drew nothing.
    const auto alone = card->createComponentSnapshot (card->getLocalBounds());
    // Looks at a strip 40 px high near the top of the card, 20 px in from its sides and 8 px down,
    // which keeps the card's outline from passing as text.
    EXPECT_TRUE (Snapshots::hasInk (alone, cardArea.reduced (20, 8).withHeight (40), 40));
    // The component spans the whole editor, so its corner must stay fully transparent for the
    // welcome screen to show through.
    EXPECT_EQ (alone.getPixelAt (5, 5).getAlpha(), 0) << "the card covers only its middle";

    waitForOpen();
    EXPECT_FALSE (card->isVisible());
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);
    EXPECT_EQ (editor->getModel().getTab(), EditorTab::aiSummary);
    EXPECT_EQ (editor->getModel().track.projectFolder, track.folder());
    EXPECT_EQ (processor.getLoadedTrackFolder(), track.folder());
    // Every stem and channel is checked, because a result applied only in part would still bring
    // up the results screen.
    for (int stem = 0; stem < TessikAudioProcessor::numStems; ++stem)
        EXPECT_TRUE (processor.isStemLoaded (stem)) << "stem " << stem;
    for (int ch = 0; ch < TessikAudioProcessor::numChannels; ++ch)
        EXPECT_GT (processor.getChannelAudio (ch).getNumSamples(), 0) << "channel " << ch;
    EXPECT_NEAR (editor->getModel().timeline.trimEnd, track.seconds(), 0.01);
    // Comparing the whole list also proves that the track was recorded exactly once.
    EXPECT_EQ (recentLines(), juce::StringArray (track.folder().getFullPathName()));

    // The thumbnails came with the result: nothing is left to read from the files.
    EXPECT_NEAR (editor->getStemThumbnails()[0]->getTotalLength(), track.seconds(), 0.01);
    // A thumbnail still reading from its file would know its length but not be fully loaded, so
    // the length check above is not enough.
    EXPECT_TRUE (editor->getStemThumbnails()[0]->isFullyLoaded());
    EXPECT_NEAR (editor->getDrumThumbnails()[0]->getTotalLength(), track.seconds(), 0.01);
    // The length is set before any samples are added; a peak above 0.1 shows that the drum's
    // samples really went in.
    EXPECT_GT (editor->getDrumThumbnails()[0]->getApproximatePeak(), 0.1f);

    EXPECT_GT (playAndMeasure(), 0.01f) << "the opened track must be what plays";
}

// Runs the worker's path and the direct path over the same files and expects the same session from
// both. A step added to one path and forgotten in the other should show up here.
TEST_F (EditorTrackOpening, TheOpenedTrackEqualsTheSameTrackLoadedAtOnce)
{
    FixtureTrackFolder track (library, "Same Song");
    track.writeAll();

    editor->openTrackFolder (track.folder());
    waitForOpen();
    ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::results);

    // A second processor and a second editor keep the two loads from sharing state. The processor
    // and the fakes are declared before the editor, so they outlive it when the test ends.
    TessikAudioProcessor other;
    // Needed as well as prepareToPlay: this call stores the rate that getSampleRate returns, while
    // prepareToPlay only receives it as an argument.
    other.setRateAndBufferSizeDetails (44100.0, 512);
    other.prepareToPlay (44100.0, 512);
    FakeEditorServices otherFakes;
    TessikAudioProcessorEditor reference (other, otherFakes.services());
    ASSERT_TRUE (reference.loadTrackFolder (track.folder()));

    const auto& a = editor->getModel().analysis;
    const auto& b = reference.getModel().analysis;
    // Compared without a tolerance: the same files go through both paths, so the analysis must
    // agree value for value.
    EXPECT_EQ (a.rawPeaks, b.rawPeaks);
    EXPECT_EQ (a.onsetEnvelope, b.onsetEnvelope);
    EXPECT_EQ (a.channelPeaks, b.channelPeaks);
    EXPECT_EQ (a.channelOnsets, b.channelOnsets);
    EXPECT_EQ (a.analysisGrid, b.analysisGrid);
    EXPECT_DOUBLE_EQ (a.detectedBpm, b.detectedBpm);
    EXPECT_EQ (a.stemPaths, b.stemPaths);
    EXPECT_EQ (a.drumPaths, b.drumPaths);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleEnd, reference.getModel().timeline.visibleEnd);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.trimEnd, reference.getModel().timeline.trimEnd);
    EXPECT_DOUBLE_EQ (editor->tempoBoxValue(), reference.tempoBoxValue());
    for (int stem = 0; stem < TessikAudioProcessor::numStems; ++stem)
    {
        EXPECT_DOUBLE_EQ (processor.getStemHeadroomDb (stem), other.getStemHeadroomDb (stem));
        EXPECT_DOUBLE_EQ (processor.getStemSource (stem).getLengthInSeconds(),
                          other.getStemSource (stem).getLengthInSeconds());
    }
    // The reference and channel buffers are compared by length only, not sample by sample.
    EXPECT_EQ (processor.getReferenceAudio().getNumSamples(), other.getReferenceAudio().getNumSamples());
    for (int ch = 0; ch < TessikAudioProcessor::numChannels; ++ch)
        EXPECT_EQ (processor.getChannelAudio (ch).getNumSamples(), other.getChannelAudio (ch).getNumSamples());
    EXPECT_EQ (processor.getSampleStore().hasBestSamples(), other.getSampleStore().hasBestSamples());
}

TEST_F (EditorTrackOpening, ASecondOpenReplacesTheFirstWhichNeverAppears)
{
    FixtureTrackFolder first (library, "First Song");
    first.writeAll();
    FixtureTrackFolder second (library, "Second Song");
    second.writeAll();

    editor->openLibraryTrack (first.folder());
    // Nothing is dispatched between the two calls, so no result of the first open can be applied
    // before the second is asked for.
    editor->openLibraryTrack (second.folder());
    EXPECT_EQ (editor->getTrackOpeningIndicator()->getSongName(), "Second Song");

    // Written out instead of calling waitForOpen, because every turn must check that the first
    // track does not appear even for a moment. Looking only at the end would miss a track that was
    // applied and then replaced.
    const auto end = juce::Time::getMillisecondCounter() + 20000;
    while (editor->isOpeningTrack() && juce::Time::getMillisecondCounter() < end)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        ASSERT_NE (editor->getModel().track.projectFolder, first.folder()) << "the older open was applied";
    }
    ASSERT_FALSE (editor->isOpeningTrack());
    // Whatever the first open still posts arrives now, and is dropped.
    WorkerRegistry::instance().joinAll();
    // The order matters: once the workers are joined, whatever they posted is already in the
    // queue, and this turn of the loop delivers it. Dispatching first could miss a late message.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_EQ (editor->getModel().track.projectFolder, second.folder());
    EXPECT_EQ (processor.getLoadedTrackFolder(), second.folder());
    EXPECT_EQ (editor->getModel().track.activeSongName, "Second Song");
    // The replaced open must leave no trace in the recent list either, so the second folder is the
    // only entry.
    EXPECT_EQ (recentLines(), juce::StringArray (second.folder().getFullPathName()));
}

TEST_F (EditorTrackOpening, AnOpenThatFailsLeavesTheLoadedTrackPlaying)
{
    FixtureTrackFolder loaded (library, "Loaded Song");
    loaded.writeAll();
    // This track is the baseline: every row below must end with it still loaded, named and
    // playing.
    editor->openTrackFolder (loaded.folder());
    waitForOpen();
    ASSERT_EQ (editor->getModel().track.projectFolder, loaded.folder());

    struct Row
    {
        const char* name;
        bool corruptFile;   // else the audio fails to decode
        const char* message;
    };
    const Row rows[] = {
        { "corrupt analysis", true, TrackFolder::corruptFileMessage },
        { "audio that does not decode", false, TrackFolder::audioFailedMessage },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        fakes.dialogs.shown.clear();
        FixtureTrackFolder broken (library, row.name);
        // The folder is written complete and then spoilt in one respect, so the row's message can
        // have only that cause.
        broken.writeAll();
        // The real decoder is kept so that it can be put back after the row; the processor is
        // shared by all rows.
        const auto decoder = processor.decodeWholeFile;
        if (row.corruptFile)
            broken.analysisFile().replaceWithText ("{\"bpm\": 120, \"grid\": [0.5,");
        else
            processor.decodeWholeFile = [] (juce::AudioFormatReader*, juce::AudioBuffer<float>&, double)
            { return false; };

        // Queued before the open, since the question is asked while the message loop runs inside
        // waitForOpen and the test has no chance to answer it there.
        fakes.dialogs.queueAnswer (0);   // "Continue": leave the loaded track
        editor->openLibraryTrack (broken.folder());
        waitForOpen();
        // Put back only once the open has finished, so the failing decoder stays in place for as
        // long as the worker may need it.
        processor.decodeWholeFile = decoder;

        // Two boxes in this order: first the question about leaving the session, then the reason
        // for the failure. Agreeing to leave must not unload anything until the new track has been
        // read.
        ASSERT_EQ (fakes.dialogs.shown.size(), 2u);
        EXPECT_EQ (fakes.dialogs.shown[0].title, "Leave Current Session?");
        EXPECT_EQ (fakes.dialogs.shown[1].title, TrackFolder::errorTitle);
        EXPECT_EQ (fakes.dialogs.shown[1].message, juce::String (row.message));
        EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);
        EXPECT_EQ (editor->getModel().track.projectFolder, loaded.folder());
        EXPECT_EQ (editor->getModel().track.activeSongName, "Loaded Song");
        EXPECT_EQ (processor.getLoadedTrackFolder(), loaded.folder());
        for (int stem = 0; stem < TessikAudioProcessor::numStems; ++stem)
            EXPECT_TRUE (processor.isStemLoaded (stem)) << "stem " << stem;
        // The broken folder must not be listed: only a track that was applied counts as recent.
        EXPECT_EQ (recentLines(), juce::StringArray (loaded.folder().getFullPathName()));
        EXPECT_GT (playAndMeasure(), 0.01f) << "the loaded track must still play";
    }
}

// Replaces a pending open in three ways and expects each to win, even though the open's worker
// still runs to its end.
TEST_F (EditorTrackOpening, ANewerSessionDropsAnOpenStillRunning)
{
    FixtureTrackFolder opened (library, "Opened Song");
    opened.writeAll();
    FixtureTrackFolder loaded (library, "Loaded Song");
    loaded.writeAll();

    struct Row
    {
        const char* name;
        // The lambdas capture the test's locals by reference, which holds because they are called
        // only inside this test.
        std::function<void()> replace;
        juce::File expectedFolder;
    };
    // A new session and a loose audio file have no track folder, so both expect the empty File.
    // The dropped file must stay the last row, because the checks after the loop read the session
    // it leaves.
    const Row rows[] = {
        { "a track loaded at once", [&] { ASSERT_TRUE (editor->loadTrackFolder (loaded.folder())); }, loaded.folder() },
        { "a new session", [&] { editor->resetSession(); }, juce::File() },
        { "a dropped file",
          [&] { editor->filesDropped ({ loaded.folder().getChildFile ("drums.wav").getFullPathName() }, 10, 10); },
          juce::File() },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Each row starts from an empty session; otherwise the folder loaded by the first row
        // could still be there for the next ones.
        editor->resetSession();
        editor->openTrackFolder (opened.folder());
        ASSERT_TRUE (editor->isOpeningTrack());
        row.replace();
        // The open is given up within the call itself, before its worker has been joined and
        // before any message is dispatched.
        EXPECT_FALSE (editor->isOpeningTrack());

        // The open's worker finishes; what it posts is dropped.
        WorkerRegistry::instance().joinAll();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        EXPECT_EQ (editor->getModel().track.projectFolder, row.expectedFolder);
        EXPECT_EQ (processor.getLoadedTrackFolder(), row.expectedFolder);
        // Two of the rows expect an empty folder, so the name is checked too: it would give away a
        // result that was applied only in part.
        EXPECT_NE (editor->getModel().track.activeSongName, "Opened Song");
    }
    // The dropped file is the session.
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::fileLoaded);
    EXPECT_EQ (editor->getModel().track.loadedFile, loaded.folder().getChildFile ("drums.wav"));
}
