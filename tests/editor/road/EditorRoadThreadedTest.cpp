// The editor on the real processor: a dropped file analysed by the local service and loaded,
// the errors of the road on the error overlay, a cancelled analysis, and the session saved
// into the processor's state and restored into a new editor on a new processor.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/overlays/OverlayHost.h"
#include "cloud/CloudJobGroup.h"
#include "cloud/PrivateTempFolders.h"
#include "engine/ProcessorTrackEngine.h"
#include "core/LibraryLocation.h"
#include "support/FakeEditorServices.h"
#include "support/FixtureTrackFolder.h"
#include "support/LocalServiceSuite.h"
#include "support/Snapshots.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
constexpr double kRate = 22050.0;

struct ShownError
{
    juce::String code, title, message;
};

class EditorRoadThreaded : public LocalServiceSuite
{
protected:
    void SetUp() override
    {
        LocalServiceSuite::SetUp();
        if (HasFatalFailure())
            return;
        sandbox.useAsHome();
        // The program's own library location, so an editor restoring in its constructor finds it.
        sandbox.file ("Music").createDirectory();
        library = LibraryLocation::setLibraryFolder (sandbox.file ("Music"));
        ASSERT_TRUE (library.isDirectory());
        makeLibrarySkeleton (library);
        processor = makeProcessor();
        editor = makeEditor (*processor);
    }

    void TearDown() override
    {
        editor.reset();
        processor->releaseResources();
        processor.reset();
        // Workers that still run (a cancelled upload) end before the next test's service reset.
        pump (50);
    }

    static std::unique_ptr<TessikAudioProcessor> makeProcessor()
    {
        auto p = std::make_unique<TessikAudioProcessor>();
        p->setRateAndBufferSizeDetails (44100.0, 512);
        p->prepareToPlay (44100.0, 512);
        return p;
    }

    std::unique_ptr<TessikAudioProcessorEditor> makeEditor (TessikAudioProcessor& p)
    {
        auto e = std::make_unique<TessikAudioProcessorEditor> (p, fakes.services());
        e->setServiceConfig (service().config (serviceToken));
        e->setSize (1200, 760);
        return e;
    }

    juce::File makeSource (const juce::String& name, double seconds)
    {
        const auto file = sandbox.file (name);
        EXPECT_TRUE (writeHitRecording (file, seconds, kRate));
        return file;
    }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    // The analysis errors the editor reported: its native alerts, each answered, so that the
    // editor's error overlay shows the same error.
    std::vector<ShownError> errors()
    {
        std::vector<ShownError> found;
        for (const auto& box : fakes.dialogs.shown)
            if (box.title == "ZORVEL - Analysis Error")
            {
                auto lines = juce::StringArray::fromLines (box.message);
                const auto code = lines[lines.size() - 1].fromFirstOccurrenceOf ("Error Code: ", false, false);
                const auto title = lines[0];
                lines.removeRange (0, 1);
                lines.removeRange (lines.size() - 1, 1);
                found.push_back ({ code, title, lines.joinIntoString ("\n") });
            }
        while (fakes.dialogs.answerPending (0))
        {
        }
        return found;
    }

    // Runs the message loop (the editor's timer ticks in it) until the analysis has ended;
    // the editor's clock moves on with the loop, so its status polls come due.
    void waitForTheRoad (int limitMs = 60000)
    {
        const auto giveUp = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
        while (editor->getModel().getScreen() == EditorScreen::analysing
               && juce::Time::getMillisecondCounter() < giveUp)
        {
            fakes.clock.now += 20.0;
            pump (20);
        }
    }

    // Drop, mode, selection, start.
    void dropAndStart (const juce::File& source, double start, double end)
    {
        editor->filesDropped ({ source.getFullPathName() }, 10, 10);
        ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::fileLoaded);
        ASSERT_EQ (editor->getModel().track.loadedFile, source);
        editor->chooseAudioType ("FULL_MIX");
        ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::modeChosen);
        editor->getModel().timeline.trimStart = start;
        editor->getModel().timeline.trimEnd = end;
        editor->startAnalysis();
    }

    juce::Array<juce::File> trackFolders() const
    {
        juce::Array<juce::File> found;
        for (const auto& f : library.findChildFiles (juce::File::findFiles, true, "analysis_data.json"))
            found.add (f.getParentDirectory());
        return found;
    }

    TestSandbox sandbox;
    juce::File library;
    FakeEditorServices fakes;
    juce::String serviceToken;
    std::unique_ptr<TessikAudioProcessor> processor;
    std::unique_ptr<TessikAudioProcessorEditor> editor;
};
}

TEST_F (EditorRoadThreaded, DroppedFileIsTrimmedSentPolledDownloadedAndLoaded)
{
    const auto source = makeSource ("My Song 01.wav", 30.0);
    dropAndStart (source, 5.0, 25.0);
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::analysing);
    waitForTheRoad();

    ASSERT_TRUE (errors().empty()) << errors().front().code << " " << errors().front().message;
    ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::results);

    // The service received exactly the selection.
    const auto uploads = service().requestsTo ("/upload/");
    ASSERT_EQ (uploads.size(), 1);
    EXPECT_EQ ((juce::int64) uploads[0]["decoded_samples"], (juce::int64) (20.0 * kRate));
    EXPECT_FALSE (service().requestsTo ("/status").isEmpty());

    // The downloaded track folder is the session; the engine holds its audio.
    const auto folders = trackFolders();
    ASSERT_EQ (folders.size(), 1);
    EXPECT_EQ (editor->getModel().track.projectFolder, folders[0]);
    EXPECT_EQ (processor->getLoadedTrackFolder(), folders[0]);
    EXPECT_EQ (editor->getModel().getTab(), EditorTab::aiSummary);
    EXPECT_FALSE (editor->getModel().hasUnsavedEdits);
    EXPECT_TRUE (editor->getModel().track.activeSongName.isNotEmpty());

    // Views: the stem thumbnail and the window show the 20 s track.
    EXPECT_NEAR (editor->getStemThumbnails()[0]->getTotalLength(), 20.0, 0.1);
    EXPECT_NEAR (editor->getModel().timeline.trimEnd, 20.0, 0.1);
    EXPECT_NEAR (editor->getModel().timeline.visibleEnd, 20.0, 0.1);
    EXPECT_FALSE (editor->getModel().analysis.rawPeaks.isEmpty());
    EXPECT_GT (editor->getModel().analysis.detectedBpm, 0.0);

    // The drum editor's lanes hold the track's hits; the shaker lane starts muted.
    EXPECT_TRUE (editor->getDrumEditor().hasTrack());
    EXPECT_EQ (editor->getDrumEditor().laneForChannel (DrumChannel::Kick).model.hits.size(),
               editor->getModel().analysis.channelPeaks[0].size());
    EXPECT_TRUE (editor->getDrumEditor().laneForChannel (DrumChannel::Shaker).muteButton.getToggleState());

    // The extractor sits in its place, filled from the new track.
    ASSERT_NE (editor->getExtractorPanel(), nullptr);
    EXPECT_EQ (editor->getExtractorPanel()->getParentComponent(), editor.get());
    EXPECT_EQ (editor->getExtractorPanel()->getBounds(), editor->currentLayout().sampleExtractor);
    EXPECT_FALSE (editor->getModel().analysis.channelPeaks[0].isEmpty());
    const auto summary = editor->createComponentSnapshot (editor->getLocalBounds());
    Snapshots::write ("road", "analysed-summary", summary);
    editor->selectTab (EditorTab::editorExport);
    EXPECT_TRUE (editor->getDrumEditor().isVisible());
    Snapshots::write ("road", "analysed-drum-editor", editor->createComponentSnapshot (editor->getLocalBounds()));
    editor->selectTab (EditorTab::sampleExtractor);
    EXPECT_TRUE (editor->getExtractorPanel()->isVisible());
    const auto extractor = editor->createComponentSnapshot (editor->getLocalBounds());
    Snapshots::write ("road", "analysed-extractor", extractor);
    EXPECT_TRUE (Snapshots::hasInk (extractor, editor->getExtractorPanel()->getBounds()));

    // Nothing of the upload stays in the cache.
    EXPECT_TRUE (PrivateTempFolders::cacheFolder().findChildFiles (juce::File::findFiles, false).isEmpty());
}

TEST_F (EditorRoadThreaded, EveryErrorRowShowsTheOverlayWithItsCode)
{
    struct Row
    {
        const char* scenario;
        const char* code;
    };
    // Every row of the road's error table the service can provoke.
    const Row rows[] = {
        { R"({"drop": ["ticket"]})", "ZORVEL-000-NET" },
        { R"({"status": {"ticket": 503}})", "ZORVEL-503-BUSY" },
        { R"({"status": {"ticket": 429}})", "ZORVEL-429-BUSY" },
        { R"({"status": {"ticket": 500}})", "ZORVEL-500-TICKET" },
        { R"({"require_token": "right"})", "ZORVEL-401-AUTH" },
        { R"({"ticket_body": "{\"r2_object_key\": \"k\"}"})", "ZORVEL-502-TICKET" },
        { R"({"ticket_body": "this is not json"})", "ZORVEL-502-TICKET" },
        { R"({"upload_url": "file:///etc/passwd"})", "ZORVEL-502-TICKET" },
        { R"({"drop": ["upload"]})", "ZORVEL-408-UPLOAD" },
        { R"({"status": {"upload": 408}})", "ZORVEL-408-UPLOAD" },
        { R"({"status": {"upload": 403}})", "ZORVEL-403-UPLOAD" },
        { R"({"drop": ["process"]})", "ZORVEL-000-NET" },
        { R"({"status": {"process": 504}})", "ZORVEL-504-TIMEOUT" },
        { R"({"status": {"process": 408}})", "ZORVEL-408-TIMEOUT" },
        { R"({"status": {"process": 503}})", "ZORVEL-503-BUSY" },
        { R"({"status": {"process": 400}})", "ZORVEL-400-GPU" },
        { R"({"status_sequence": [{"json": {"progress": -1, "message": "Semaphore timeout"}}]})", "ZORVEL-503-BUSY" },
        { R"({"status_sequence": [{"json": {"progress": -1, "message": "Job timed out"}}]})", "ZORVEL-408-TIMEOUT" },
        { R"({"status_sequence": [{"json": {"progress": -1}}]})", "ZORVEL-500-GPU" },
        { R"({"status_sequence": [{"status": 502}]})", "ZORVEL-502-POLL" },
        { R"({"drop": ["status"]})", "ZORVEL-000-POLL" },
        { R"({"status": {"download": 404}})", "ZORVEL-404-DOWNLOAD" },
        { R"({"archive": "empty"})", "ZORVEL-200-DOWNLOAD" },
        { R"({"drop": ["download"]})", "ZORVEL-000-DOWNLOAD" },
        { R"({"download_url": "ftp://example.com/result.zip"})", "ZORVEL-000-DOWNLOAD" },
        { R"({"archive": "corrupt"})", "ZORVEL-502-ZIP" },
    };
    serviceToken = "wrong";
    editor->setServiceConfig (service().config (serviceToken));

    const auto source = makeSource ("Short.wav", 12.0);
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.scenario);
        service().reset();
        service().setScenario (row.scenario);
        fakes.dialogs.shown.clear();
        editor->getOverlays().hideAll();

        dropAndStart (source, 0.5, 11.5);
        waitForTheRoad();

        ASSERT_EQ (errors().size(), 1u);
        EXPECT_EQ (errors()[0].code, juce::String (row.code));
        EXPECT_TRUE (editor->getOverlays().isVisible (OverlayId::analysisError));
        EXPECT_EQ (editor->getOverlays().analysisError.getErrorCode(), juce::String (row.code));
        // Back on the mode-chosen screen with the file still loaded, no job left.
        EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::modeChosen);
        EXPECT_FALSE (editor->isAnalysisRunning());
        EXPECT_EQ (editor->getTempUploadFile(), juce::File());
        EXPECT_TRUE (trackFolders().isEmpty());
    }

    // A selection the service never sees: too short.
    service().reset();
    fakes.dialogs.shown.clear();
    dropAndStart (source, 1.0, 2.0);
    ASSERT_EQ (errors().size(), 1u);
    EXPECT_TRUE (errors()[0].code.endsWith ("-MINLEN")) << errors()[0].code;
    EXPECT_EQ (editor->getOverlays().analysisError.getErrorCode(), errors()[0].code);
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::modeChosen);
    EXPECT_TRUE (service().requestsTo ("/").isEmpty());
}

TEST_F (EditorRoadThreaded, CancelledAnalysisLeavesTheSessionAsItWas)
{
    const auto source = makeSource ("Short.wav", 12.0);
    editor->filesDropped ({ source.getFullPathName() }, 10, 10);
    pump (200);   // the thumbnail sets the initial view first
    editor->chooseAudioType ("FULL_MIX");
    editor->getModel().timeline.trimStart = 0.5;
    editor->getModel().timeline.trimEnd = 11.5;
    editor->saveAppState();
    const auto before = processor->getSessionJson();

    // The processing request stalls, so the job is still out when it is cancelled.
    service().setScenario (R"({"stall_ms": {"process": 1500}})");
    editor->startAnalysis();
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::analysing);
    pump (300);
    ASSERT_TRUE (editor->isAnalysisRunning());
    editor->cancelAnalysis();

    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::modeChosen);
    EXPECT_EQ (editor->getModel().track.loadedFile, source);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.trimStart, 0.5);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.trimEnd, 11.5);
    editor->saveAppState();
    EXPECT_EQ (processor->getSessionJson(), before);

    // The job's later answers change nothing and nothing lands in the library.
    pump (3000);
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::modeChosen);
    EXPECT_TRUE (errors().empty());
    EXPECT_TRUE (trackFolders().isEmpty());
    EXPECT_EQ (editor->getModel().track.projectFolder, juce::File());
    EXPECT_EQ (processor->getLoadedTrackFolder(), juce::File());
}

namespace
{
juce::MemoryBlock hostState (TessikAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}
}

TEST_F (EditorRoadThreaded, SessionComesBackInANewEditorOnANewProcessor)
{
    FixtureTrackFolder track (library);
    track.writeAll();
    ASSERT_TRUE (editor->loadTrackFolder (track.folder()));
    ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::results);
    ASSERT_TRUE (processor->isStemLoaded (0));
    EXPECT_TRUE (processor->getSampleStore().hasBestSamples());

    // Tab, zoom and a pad edit.
    editor->selectTab (EditorTab::sampleExtractor);
    editor->getModel().timeline.visibleStart = 0.5;
    editor->getModel().timeline.visibleEnd = 2.5;
    auto grid = editor->getExtractorPanel()->padStore().settings();
    grid[3][0].gain = -7.5;
    grid[3][0].decay = 42.0;
    editor->getExtractorPanel()->padStore().restore (grid, 3, 0);
    editor->markUnsavedEdits();
    editor->saveAppState();
    const auto state = hostState (*processor);

    const auto restoreInto = [&] (TessikAudioProcessor& p) -> std::unique_ptr<TessikAudioProcessorEditor>
    {
        p.setStateInformation (state.getData(), (int) state.getSize());
        auto e = makeEditor (p);
        e->timerCallback();   // the tick applies a delivered session
        return e;
    };

    // Cold: a new processor holds no audio; the folder is loaded again.
    {
        auto p2 = makeProcessor();
        auto e2 = restoreInto (*p2);
        EXPECT_EQ (e2->getModel().getScreen(), EditorScreen::results);
        EXPECT_EQ (e2->getModel().track.projectFolder, track.folder());
        EXPECT_EQ (p2->getLoadedTrackFolder(), track.folder());
        EXPECT_TRUE (p2->isStemLoaded (0));
        EXPECT_EQ (e2->getModel().getTab(), EditorTab::sampleExtractor);
        EXPECT_DOUBLE_EQ (e2->getModel().timeline.visibleStart, 0.5);
        EXPECT_DOUBLE_EQ (e2->getModel().timeline.visibleEnd, 2.5);
        EXPECT_DOUBLE_EQ (e2->getExtractorPanel()->padStore().settings()[3][0].gain, -7.5);
        EXPECT_DOUBLE_EQ (e2->getExtractorPanel()->padStore().settings()[3][0].decay, 42.0);
        EXPECT_TRUE (e2->getModel().hasUnsavedEdits);
        e2.reset();
        p2->releaseResources();
    }

    // Warm: the same processor still holds this folder's audio. The drums stem on disk is
    // replaced by a longer one: a warm restore keeps the audio it has, a cold one would not.
    const auto drums = track.folder().getChildFile ("drums.wav");
    ASSERT_TRUE (drums.existsAsFile());
    const auto lengthBefore = editor->trackLength();
    editor.reset();
    ASSERT_TRUE (TestAudio::write (drums, TestAudio::sine (110.0, 9.0, 44100.0), 44100.0));
    {
        auto e3 = restoreInto (*processor);
        EXPECT_EQ (e3->getModel().getScreen(), EditorScreen::results);
        EXPECT_EQ (e3->getModel().getTab(), EditorTab::sampleExtractor);
        EXPECT_DOUBLE_EQ (e3->getExtractorPanel()->padStore().settings()[3][0].gain, -7.5);
        EXPECT_NEAR (ProcessorTrackEngine (*processor).getStemLengthSeconds (0), lengthBefore, 0.01)
            << "warm: not decoded again";
    }

    // The same session over another folder's audio is cold: the session's folder is decoded.
    FixtureTrackFolder other (library, "Other Song");
    other.writeAll();
    {
        auto e4 = makeEditor (*processor);
        ASSERT_TRUE (e4->loadTrackFolder (other.folder()));
        e4.reset();
        auto e5 = restoreInto (*processor);
        EXPECT_EQ (processor->getLoadedTrackFolder(), track.folder());
        EXPECT_TRUE (processor->isStemLoaded (0));
        EXPECT_NEAR (ProcessorTrackEngine (*processor).getStemLengthSeconds (0), 9.0, 0.01)
            << "cold: the new file is decoded";
        EXPECT_EQ (e5->getModel().getTab(), EditorTab::sampleExtractor);
    }
}

TEST_F (EditorRoadThreaded, ClosingTheEditorMidAnalysisLeavesNoWorkBehind)
{
    const auto source = makeSource ("Short.wav", 12.0);
    service().setScenario (R"({"stall_ms": {"process": 1500}})");
    dropAndStart (source, 0.5, 11.5);
    pump (300);
    ASSERT_TRUE (editor->isAnalysisRunning());
    ASSERT_GT (CloudJobGroup::shared().runningWorkers(), 0);

    // The editor goes while its upload job still waits for the service.
    editor.reset();
    const auto giveUp = juce::Time::getMillisecondCounter() + 10000;
    while (CloudJobGroup::shared().runningWorkers() > 0 && juce::Time::getMillisecondCounter() < giveUp)
        pump (20);
    EXPECT_EQ (CloudJobGroup::shared().runningWorkers(), 0);
    pump (200);   // any report it posted finds no editor

    // A new editor on the same processor starts from the session it was left with.
    editor = makeEditor (*processor);
    EXPECT_NE (editor->getModel().getScreen(), EditorScreen::analysing);
    EXPECT_FALSE (editor->isAnalysisRunning());
    EXPECT_TRUE (errors().empty());
}
