// The editor's controls, menus, overlays and library connected to their handlers: each
// control is activated as the user would (a click, a menu id, an overlay's own button)
// and the handler's effect is checked, through fakes where the handler leaves the program.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/pages/PageControls.h"
#include "core/AppFolders.h"
#include "editor/commands/WebPages.h"
#include "core/LibraryLocation.h"
#include "library/RecentTracks.h"
#include "lookandfeel/CustomMenuLF.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "support/FakeEditorServices.h"
#include "support/FixtureTrackFolder.h"
#include "support/Snapshots.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include "editor/timeline/TestMouse.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>

namespace
{
using Editor = TessikAudioProcessorEditor;

void pump (int ms = 40)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// Pumps until a track the editor opens on a worker has been applied (or dropped).
void pumpUntilOpened (const TessikAudioProcessorEditor& editor)
{
    pump();
    const auto end = juce::Time::getMillisecondCounter() + 20000;
    while (editor.isOpeningTrack() && juce::Time::getMillisecondCounter() < end)
        pump (5);
}

struct WiringFixture : ::testing::Test
{
    TestSandbox sandbox;
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    std::unique_ptr<Editor> editor;
    std::map<std::string, int> calls;

    void SetUp() override
    {
        sandbox.useAsHome();
        processor.setRateAndBufferSizeDetails (44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        editor = std::make_unique<Editor> (processor, fakes.services());
    }

    void TearDown() override
    {
        editor.reset();
        pump (10);
        processor.releaseResources();
    }

    std::function<void()> counter (const std::string& name)
    {
        return [this, name] { ++calls[name]; };
    }

    void showResults (int tab = 0)
    {
        editor->getModel().setScreen (EditorScreen::results);
        editor->getModel().setTab (tabFromInt (tab));
        editor->updateControlsForState();
    }

    void click (juce::Button& b)
    {
        b.setEnabled (true);
        b.triggerClick();
        pump();
    }

    // A 4 s stem in the processor: the grid has a track to be built over.
    void loadStem()
    {
        const auto stem = sandbox.file ("drums.wav");
        ASSERT_TRUE (TestAudio::write (stem, TestAudio::sine (220.0, 4.0, 44100.0), 44100.0));
        ASSERT_TRUE (processor.loadStems (stem.getFullPathName(), {}, {}, {}));
        ASSERT_GT (editor->trackLength(), 3.9);
    }

    // The processor's samples after an extraction that found every instrument but one: a
    // loud best sample for each summary row's instrument except `missing`.
    void storeSamplesExcept (const juce::String& missing)
    {
        juce::AudioBuffer<float> hit (1, 4410);
        for (int i = 0; i < hit.getNumSamples(); ++i)
            hit.setSample (0, i, i % 2 == 0 ? 0.8f : -0.8f);
        for (int row = 0; row < 8; ++row)
            if (const juce::String name (PatternSummaryModel::availabilityName (row)); name != missing)
                processor.getSampleStore().storeBestSample (name, hit);
    }

    const MessageBoxRequest* lastBox() const
    {
        return fakes.dialogs.shown.empty() ? nullptr : &fakes.dialogs.shown.back();
    }

    // A track folder of the library that a save writes into: the results view's session
    // when it is to save, none when the save is to fail.
    juce::File saveTarget (bool saveSucceeds)
    {
        if (savedTrack == nullptr)
            savedTrack = std::make_unique<FixtureTrackFolder> (LibraryLocation::ensureLibraryFolders(), "Saved Song");
        savedTrack->writeAnalysis();
        return saveSucceeds ? savedTrack->folder() : juce::File();
    }
    juce::String savedAnalysisText() const
    {
        return savedTrack != nullptr ? savedTrack->analysisFile().loadFileAsString() : juce::String();
    }

    // A listener on a loopback port stands in for the service: the ask must reach it, and
    // the connection closed at once ends the check with the "ZORVEL Updates" box.
    void expectUpdateCheck (std::function<void()> ask)
    {
        juce::StreamingSocket listener;
        ASSERT_TRUE (listener.createListener (0, "127.0.0.1"));
        editor->setServiceConfig (ServiceConfig::make ("http://127.0.0.1:" + juce::String (listener.getBoundPort())));
        const auto boxes = fakes.dialogs.shown.size();
        ask();
        std::unique_ptr<juce::StreamingSocket> client;
        const auto giveUp = juce::Time::getMillisecondCounter() + 10000;
        while (client == nullptr && juce::Time::getMillisecondCounter() < giveUp)
        {
            pump (10);   // a button's click arrives through the message loop
            if (listener.waitUntilReady (true, 10) == 1)
                client.reset (listener.waitForNextConnection());
        }
        ASSERT_NE (client, nullptr) << "no update check reached the service";
        client.reset();
        while (fakes.dialogs.shown.size() == boxes && juce::Time::getMillisecondCounter() < giveUp)
            pump (20);
        ASSERT_GT (fakes.dialogs.shown.size(), boxes);
        EXPECT_EQ (lastBox()->title, "ZORVEL Updates");
        fakes.dialogs.answerPending (0);
    }

    std::unique_ptr<FixtureTrackFolder> savedTrack;
};

}

TEST_F (WiringFixture, EveryPanelControlReachesItsHandler)
{
    // An extraction of the loaded stem left four versions of the kick; the extractor shows the kick.
    loadStem();
    juce::AudioBuffer<float> hit (1, 4410);
    for (int i = 0; i < hit.getNumSamples(); ++i)
        hit.setSample (0, i, i % 2 == 0 ? 0.8f : -0.8f);
    processor.getSampleStore().editWorking().versionSamples["Kick"] = { hit, hit, hit, hit };
    editor->getExtractorPanel()->currentSampleName = "Kick";
    showResults (0);
    auto& page = editor->getSummaryPage();
    auto& pads = editor->getExtractorPanel()->padStore();

    // The summary's download of the best samples and the extractor's own ask for the folder.
    for (auto* b :
         { &page.samplesDownloadButton(), static_cast<juce::Button*> (&editor->getExtractorPanel()->downloadButton) })
    {
        fakes.choosers.titles.clear();
        click (*b);
        ASSERT_EQ (fakes.choosers.titles.size(), 1);
        EXPECT_EQ (fakes.choosers.titles[0], "Select Folder to Save Best Samples...");
    }

    // A version button chooses the extractor's version.
    click (page.versionButtons()[2]);
    EXPECT_EQ (editor->getExtractorPanel()->getActiveVersion(), 2);

    // The pattern controls work on the page's model and the pattern player.
    std::vector<ArchetypePattern> patterns (3);
    for (size_t i = 0; i < patterns.size(); ++i)
    {
        patterns[i].kick = { 0, 960, 1920, 2880 };
        patterns[i].barCount = 1;
        patterns[i].firstBarIndex = 1 + (int) i;
        patterns[i].firstBarStart = 2.0 * (double) i;
        patterns[i].firstBarEnd = 2.0 * (double) i + 2.0;
    }
    editor->getPatternSummary().refreshSummaryInstrumentButtons (true);
    editor->receiveArchetypePatterns (patterns);
    click (page.nextPatternButton());
    EXPECT_EQ (editor->getPatternSummary().archetypeIndex, 1);
    click (page.prevPatternButton());
    EXPECT_EQ (editor->getPatternSummary().archetypeIndex, 0);
    click (page.patternPlayButton());
    EXPECT_TRUE (processor.isPatternPlaying());
    EXPECT_TRUE (page.patternPlayButton().getToggleState());
    click (page.patternPlayButton());
    EXPECT_FALSE (processor.isPatternPlaying());

    const int kick = (int) PatternRow::Kick;
    auto& grid = editor->getPatternSummary().summaryGrid;
    ASSERT_EQ (grid.get (kick, 2), 0);
    editor->getPatternSummary().gridClicked (kick, 2, false);
    ASSERT_GT (grid.get (kick, 2), 0);
    click (page.summaryUndoButton());
    EXPECT_EQ (grid.get (kick, 2), 0);
    click (page.summaryRedoButton());
    EXPECT_GT (grid.get (kick, 2), 0);

    // RESET ALL is an undoable step of the pads; the sample undo and redo walk their history.
    ASSERT_FALSE (pads.canUndo());
    click (page.resetAllButton());
    EXPECT_TRUE (pads.canUndo());
    EXPECT_TRUE (page.sampleUndoButton().isEnabled());
    click (page.sampleUndoButton());
    EXPECT_FALSE (pads.canUndo());
    EXPECT_TRUE (pads.canRedo());
    EXPECT_TRUE (page.sampleRedoButton().isEnabled());
    click (page.sampleRedoButton());
    EXPECT_TRUE (pads.canUndo());
    EXPECT_FALSE (pads.canRedo());

    // RE-ANALYZE SAMPLES asks before it changes anything.
    const auto boxes = fakes.dialogs.shown.size();
    click (page.reanalyzeButton());
    EXPECT_EQ (fakes.dialogs.shown.size(), boxes + 1);

    // The pattern download asks for the folder the ranked files go to.
    fakes.choosers.titles.clear();
    click (page.patternDownloadButton());
    ASSERT_EQ (fakes.choosers.titles.size(), 1);
    EXPECT_EQ (fakes.choosers.titles[0], "Select Folder to Save MIDI Patterns...");
    fakes.choosers.titles.clear();

    // Jumping to the editor opens the drum editor's tab; jumping to the extractor clicks its tab.
    click (page.jumpToEditorButton());
    EXPECT_EQ (editor->getModel().getTab(), EditorTab::editorExport);
    EXPECT_EQ (editor->getModel().getSubTab(), DrumSubTab::drumsMidi);
    click (page.jumpToExtractorButton());
    pump();
    EXPECT_EQ (editor->getModel().getTab(), EditorTab::sampleExtractor);
}

TEST_F (WiringFixture, SummaryInstrumentsWarnWhenNoSampleExists)
{
    showResults (0);
    auto& page = editor->getPatternSummary();
    storeSamplesExcept ("Snare");
    page.refreshSummaryInstrumentButtons (true);
    auto button = [this] (const juce::String& text) -> juce::TextButton&
    {
        for (auto& b : editor->getSummaryPage().summaryInstrumentButtons())
            if (b.getButtonText() == text)
                return b;
        ADD_FAILURE() << text;
        return editor->getSummaryPage().summaryInstrumentButtons()[0];
    };
    // The buttons stand in the page's order: the rows without samples last, before SHAKER.
    EXPECT_EQ (editor->getSummaryPage().summaryInstrumentButtons()[1].getButtonText(), "CLAP");
    EXPECT_EQ (editor->getSummaryPage().summaryInstrumentButtons()[7].getButtonText(), "SNARE");

    click (editor->getSummaryPage().summaryInstrumentButtons()[8]);
    ASSERT_NE (lastBox(), nullptr);
    EXPECT_EQ (lastBox()->title, "Shaker");
    EXPECT_EQ (lastBox()->message, "Currently Unavailable");

    auto& snare = button ("SNARE");
    snare.setToggleState (true, juce::dontSendNotification);
    click (snare);
    EXPECT_EQ (lastBox()->title, "SNARE");
    EXPECT_EQ (lastBox()->message, "No sample detected for this instrument in this song.");
    EXPECT_FALSE (snare.getToggleState());
    EXPECT_TRUE (page.rowMuted[1]);

    // An available row is an edit and shows no box; the mute is the row's, whatever the
    // button's place, and it stays when the page is refreshed.
    const auto boxes = fakes.dialogs.shown.size();
    auto& clap = button ("CLAP");
    ASSERT_TRUE (clap.getToggleState());
    click (clap);   // toggles it off: the row is muted
    EXPECT_EQ (fakes.dialogs.shown.size(), boxes);
    EXPECT_TRUE (page.rowMuted[2]);
    EXPECT_FALSE (page.rowMuted[0]);
    EXPECT_TRUE (editor->getModel().hasUnsavedEdits);
    editor->refreshSummaryPage();
    EXPECT_FALSE (clap.getToggleState());
    click (clap);
    EXPECT_FALSE (page.rowMuted[2]);
}

// An extraction tells the summary which instruments now have samples: a row without one is
// muted, and with the reset flag the rows that have one sound again.
TEST_F (WiringFixture, ExtractionRefreshesTheSummaryRows)
{
    showResults (0);
    auto& hooks = editor->getExtractorController()->hooks;
    ASSERT_TRUE (hooks.refreshSummaryInstrumentButtons);
    ASSERT_TRUE (hooks.computeArchetypePatterns);

    storeSamplesExcept ("Snare");
    editor->getPatternSummary().rowMuted.fill (false);
    editor->getPatternSummary().rowMuted[2] = true;
    hooks.refreshSummaryInstrumentButtons (false);
    EXPECT_TRUE (editor->getPatternSummary().rowMuted[1]);   // no snare sample
    EXPECT_TRUE (editor->getPatternSummary().rowMuted[2]);   // the user's mute stays
    EXPECT_FALSE (editor->getPatternSummary().rowMuted[0]);

    hooks.refreshSummaryInstrumentButtons (true);
    EXPECT_TRUE (editor->getPatternSummary().rowMuted[1]);
    EXPECT_FALSE (editor->getPatternSummary().rowMuted[2]);
    EXPECT_FALSE (editor->getPatternSummary().rowMuted[0]);
    for (size_t k = 0; k < 9; ++k)
        if (editor->getSummaryPage().summaryInstrumentButtons()[k].getButtonText() == "SNARE")
        {
            EXPECT_FALSE (editor->getSummaryPage().summaryInstrumentButtons()[k].getToggleState());
        }
}

//==============================================================================
namespace
{
juce::MouseEvent eventAt (juce::Component& c, juce::Point<float> p)
{
    const auto now = juce::Time::getCurrentTime();
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, p, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p, now, 1, false);
}

juce::MouseWheelDetails wheelBy (float deltaY)
{
    juce::MouseWheelDetails w{};
    w.deltaY = deltaY;
    return w;
}
}

// The extractor's timeline hooks as the panel calls them: each row starts from a view and a
// current hit, activates one hook and checks the editor's view, its overview bar and the hit.
TEST_F (WiringFixture, ExtractorTimelineHooksMoveTheView)
{
    using Range = ViewNavigation::Range;
    using Hook = std::function<void (SampleExtractorComponent&)>;
    loadStem();   // 4 s
    showResults (2);
    auto& panel = *editor->getExtractorPanel();
    panel.setChannelSource (0, nullptr, { 0.5, 1.0, 2.0, 3.5 }, {}, 4.0, 0.4f);

    const juce::Rectangle<int> timeline{ 100, 100, 1000, 200 };   // its header band ends at y 128
    const juce::Rectangle<int> ruler{ 100, 128, 1000, 40 };
    const auto wheel = [timeline] (float x, float y, float dy) -> Hook {
        return [=] (SampleExtractorComponent& p) { p.onTimelineWheel (eventAt (p, { x, y }), wheelBy (dy), timeline); };
    };
    const auto rulerGesture = [ruler] (float pressX, std::vector<float> steps, bool release) -> Hook
    {
        return [=] (SampleExtractorComponent& p)
        {
            p.onTimelineRulerDrag (0, 0.0f, eventAt (p, { pressX, 140.0f }), ruler);
            float dx = 0.0f;
            for (auto step : steps)
                p.onTimelineRulerDrag (1, dx = step, eventAt (p, { pressX + step, 140.0f }), ruler);
            if (release)
                p.onTimelineRulerDrag (2, dx, eventAt (p, { pressX + dx, 140.0f }), ruler);
        };
    };
    const auto navigate = [] (double t) -> Hook { return [t] (SampleExtractorComponent& p) { p.onHitNavigated (t); }; };

    struct Row
    {
        const char* what;
        Range before;
        int hitBefore;
        Hook hook;
        Range after;
        int hitAfter;
    };
    const Row rows[] = {
        { "wheel up zooms in on the mouse time", { 1, 3 }, 0, wheel (600, 200, 1.0f), { 1.15, 2.85 }, 0 },
        { "wheel down centres on the current hit in the window",
          { 1, 3 },
          2,
          wheel (200, 200, -1.0f),
          { 0.85, 3.15 },
          2 },
        { "wheel over the header band does nothing", { 1, 3 }, 0, wheel (600, 110, 1.0f), { 1, 3 }, 0 },
        { "wheel down at the end stops at the track's end", { 2, 4 }, 0, wheel (1100, 200, -1.0f), { 1.7, 4 }, 0 },
        { "ruler drag past 2 px pans", { 1, 3 }, 0, rulerGesture (600, { 1.0f, 100.0f }, false), { 0.8, 2.8 }, 0 },
        { "2 px is a click: the hit nearest the clicked time",
          { 0, 2 },
          0,
          rulerGesture (1000, { 2.0f }, true),
          { 1, 3 },
          2 },
        { "release after a pan: the hit nearest the centre",
          { 1.5, 3.5 },
          0,
          rulerGesture (600, { 150.0f }, true),
          { 1, 3 },
          2 },
        { "navigation centres the view", { 0, 2 }, 0, navigate (3.0), { 2, 4 }, 0 },
        { "navigation near the end stays inside the track", { 0, 2 }, 0, navigate (3.9), { 2, 4 }, 0 },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.what);
        editor->getModel().timeline.visibleStart = r.before.start;
        editor->getModel().timeline.visibleEnd = r.before.end;
        editor->updateOverviewBar();
        panel.hitBrowser().setCurrentHit (r.hitBefore);
        r.hook (panel);
        EXPECT_NEAR (editor->getModel().timeline.visibleStart, r.after.start, 1e-9);
        EXPECT_NEAR (editor->getModel().timeline.visibleEnd, r.after.end, 1e-9);
        const auto& bar = editor->getOverviewBar().getGeometry();
        EXPECT_NEAR (bar.viewStart, r.after.start, 1e-9);
        EXPECT_NEAR (bar.viewEnd, r.after.end, 1e-9);
        EXPECT_NEAR (bar.totalEnd, editor->trackLength(), 1e-9);
        EXPECT_EQ (panel.hitBrowser().getCurrentHit(), r.hitAfter);
    }

    // The compact form and the summary page leave the view alone.
    showResults (0);
    editor->getModel().timeline.visibleStart = 0.0;
    editor->getModel().timeline.visibleEnd = 2.0;
    panel.onHitNavigated (3.0);
    EXPECT_EQ (editor->getModel().timeline.visibleStart, 0.0);
}

TEST_F (WiringFixture, ExtractorTimelineCarriesTheOverviewBar)
{
    showResults (2);
    auto& panel = *editor->getExtractorPanel();
    const auto onStrip = [this, &panel] (juce::Rectangle<int> r)
    { return editor->getLocalArea (panel.getParentComponent(), r); };
    ASSERT_TRUE (panel.layout().hasOverviewStrip);
    EXPECT_EQ (editor->getOverviewBar().getBounds(), onStrip (panel.layout().overviewStrip + panel.getPosition()));

    const juce::Rectangle<int> strip{ 10, 20, 300, 16 };
    panel.onTimelineBoundsChanged (strip);
    EXPECT_EQ (editor->getOverviewBar().getBounds(), onStrip (strip));
    EXPECT_GT (editor->getIndexOfChildComponent (&editor->getOverviewBar()), editor->getIndexOfChildComponent (&panel));
    EXPECT_EQ (editor->getIndexOfChildComponent (&editor->getOverlays()), editor->getNumChildComponents() - 1);
    EXPECT_FALSE (editor->getOverviewBar().hasKeyboardFocus (true));

    // The editor's own layout passes leave it on the timeline: the control update lays the
    // full panel out again, which hands its strip over once more.
    editor->updateControlsForState();
    EXPECT_EQ (editor->getOverviewBar().getBounds(), onStrip (panel.layout().overviewStrip + panel.getPosition()));
    EXPECT_NE (editor->getOverviewBar().getBounds(), editor->currentLayout().overviewBar);
    editor->resized();
    EXPECT_EQ (editor->getOverviewBar().getBounds(), onStrip (panel.layout().overviewStrip + panel.getPosition()));

    // On the summary page the bar keeps the editor's overview strip.
    showResults (0);
    panel.onTimelineBoundsChanged (strip);
    EXPECT_EQ (editor->getOverviewBar().getBounds(), editor->currentLayout().overviewBar);
}

// A click on the extractor's timeline places a hit in the drum editor's own lane, with its
// undo step, and the session takes the edit.
TEST_F (WiringFixture, ExtractorTimelineEditsTheDrumEditorsLanes)
{
    FixtureTrackFolder fixture (LibraryLocation::ensureLibraryFolders());
    fixture.writeAll();
    ASSERT_TRUE (editor->loadTrackFolder (fixture.folder()));
    editor->selectTab (EditorTab::sampleExtractor);
    editor->getModel().timeline.visibleStart = 0.0;
    editor->getModel().timeline.visibleEnd = 4.0;
    editor->getModel().hasUnsavedEdits = false;
    auto& panel = *editor->getExtractorPanel();
    panel.currentSampleName = "Kick";

    // A time at least 0.1 s from every listed hit: neither a grab nor a snap.
    const auto freeOfHits = [this] (double t)
    {
        for (const auto& list : editor->getModel().analysis.channelPeaks)
            for (auto h : list)
                if (std::abs (h - t) < 0.1)
                    return false;
        for (auto h : editor->getModel().analysis.rawPeaks)
            if (std::abs (h - t) < 0.1)
                return false;
        return true;
    };
    double t = 0.05;
    while (t < 4.0 && ! freeOfHits (t))
        t += 0.01;
    ASSERT_LT (t, 4.0);

    const auto& lane = editor->getDrumEditor().laneForChannel (DrumChannel::Kick).model.hits;
    const int before = lane.size();
    const juce::Rectangle<int> area{ 0, 0, 1000, 100 };
    const auto x = (float) (t / 4.0 * 1000.0);
    editor->getExtractorController()->timelineMouse (x, TimelineHitEdit::Button::left, area, 0);
    editor->getExtractorController()->timelineMouse (x, TimelineHitEdit::Button::left, area, 2);

    ASSERT_EQ (lane.size(), before + 1);
    const auto placed =
        std::find_if (lane.begin(), lane.end(), [t] (const LaneHit& h) { return std::abs (h.time - t) < 1e-3; });
    ASSERT_NE (placed, lane.end());
    EXPECT_TRUE (placed->user);
    EXPECT_EQ (editor->getModel().analysis.channelPeaks[(size_t) DrumChannel::Kick].size(), lane.size());
    EXPECT_TRUE (editor->getDrumEditor().undoButton.isEnabled());
    EXPECT_TRUE (editor->getModel().hasUnsavedEdits);
}

TEST_F (WiringFixture, ExtractorExportIconsDragTheLoadedTracksSamples)
{
    FixtureTrackFolder fixture (LibraryLocation::ensureLibraryFolders());
    fixture.writeAll();
    ASSERT_TRUE (editor->loadTrackFolder (fixture.folder()));
    auto& panel = *editor->getExtractorPanel();

    // All samples: the temporary folder, dragged out from the panel's export icon.
    panel.onExportDragStart();
    ASSERT_EQ (fakes.drag.drags.size(), 1u);
    const juce::File folder (fakes.drag.drags[0][0]);
    EXPECT_EQ (folder.getFileName(), "AI_Best_Samples");
    for (const char* instrument : { "Kick", "Snare", "Hats", "Open Hat" })
        EXPECT_TRUE (folder.getChildFile (instrument).getChildFile ("V1 - RAW.wav").existsAsFile()) << instrument;

    // The selected sample on its own.
    const juce::File one (panel.getSampleDragFile());
    EXPECT_TRUE (one.existsAsFile());
    EXPECT_EQ (one.getFileExtension(), ".wav");
}

//==============================================================================
TEST_F (WiringFixture, MenuBarButtonsOpenTheirPages)
{
    auto& overlays = editor->getOverlays();
    click (editor->getHeaderBar().menuButton (1));
    EXPECT_TRUE (overlays.isVisible (OverlayId::settings));
    EXPECT_TRUE (overlays.settings.audioEnvironment.getText().contains ("Hz"));

    click (editor->getHeaderBar().menuButton (4));
    EXPECT_TRUE (overlays.isVisible (OverlayId::about));
    EXPECT_FALSE (overlays.isVisible (OverlayId::settings));
    EXPECT_TRUE (overlays.about.getEnvironmentLine().contains ("Hz"));
    EXPECT_FALSE (overlays.about.isShowingLicences());

    // Settings does nothing while an analysis runs.
    overlays.hideAll();
    editor->getModel().setScreen (EditorScreen::analysing);
    click (editor->getHeaderBar().menuButton (1));
    EXPECT_FALSE (overlays.isVisible (OverlayId::settings));
}

TEST_F (WiringFixture, OverlayHostCoversTheWholeEditorOnEveryLayout)
{
    EXPECT_EQ (editor->getOverlays().getBounds(), editor->getLocalBounds());
    editor->setSize (1400, 900);
    EXPECT_EQ (editor->getOverlays().getBounds(), juce::Rectangle<int> (0, 0, 1400, 900));
    EXPECT_EQ (editor->getIndexOfChildComponent (&editor->getOverlays()), editor->getNumChildComponents() - 1);
}

TEST_F (WiringFixture, HelpMenuIdsReachTheirActions)
{
    auto& overlays = editor->getOverlays();

    editor->handleHelpMenuResult (EditorMenus::quickStart);
    EXPECT_TRUE (overlays.isVisible (OverlayId::quickStart));
    editor->handleHelpMenuResult (EditorMenus::whatsNew);
    EXPECT_TRUE (overlays.isVisible (OverlayId::whatsNew));
    expectUpdateCheck ([this] { editor->handleHelpMenuResult (EditorMenus::checkUpdates); });

    const std::pair<int, juce::String> pages[] = {
        { EditorMenus::userManual, WebPages::howToUse() },
        { EditorMenus::videoTutorials, WebPages::tutorials() },
        { EditorMenus::support, WebPages::support() },
    };
    for (auto& [id, page] : pages)
    {
        editor->handleHelpMenuResult (id);
        EXPECT_EQ (fakes.urls.opened.strings.getLast(), page);
    }

    editor->handleHelpMenuResult (EditorMenus::copyDiagnostics);
    EXPECT_TRUE (fakes.clipboard.content.contains ("Hz"));
    EXPECT_EQ (lastBox()->title, "Diagnostics Copied");

    editor->handleHelpMenuResult (EditorMenus::openAppData);
    ASSERT_FALSE (fakes.revealer.revealed.isEmpty());
    EXPECT_EQ (fakes.revealer.revealed.getLast(), AppFolders::applicationData());
}

TEST_F (WiringFixture, FileMenuIdsReachTheirActions)
{
    const juce::File track = sandbox.file ("home/track");
    track.createDirectory();

    // Save writes the edits into the track's analysis file.
    editor->getModel().setScreen (EditorScreen::results);
    editor->getModel().track.projectFolder = saveTarget (true);
    const auto unsaved = savedAnalysisText();
    editor->handleFileMenuResult (EditorMenus::save);
    EXPECT_NE (savedAnalysisText(), unsaved);
    EXPECT_TRUE (savedAnalysisText().contains ("library_bpm"));
    editor->getModel().track.projectFolder = juce::File();

    editor->getModel().setScreen (EditorScreen::fileLoaded);

    // The drum kit and the pattern MIDI exports ask for their folders; the drum editor's MIDI
    // export says when its lanes hold no notes.
    editor->handleFileMenuResult (EditorMenus::exportDrumKit);
    pump();
    editor->handleFileMenuResult (EditorMenus::exportPatternMidi);
    pump();
    ASSERT_EQ (fakes.choosers.titles.size(), 2);
    EXPECT_EQ (fakes.choosers.titles[0], "Select Folder to Save Best Samples...");
    EXPECT_EQ (fakes.choosers.titles[1], "Select Folder to Save MIDI Patterns...");
    editor->handleFileMenuResult (EditorMenus::exportDrumMidi);
    pump();
    ASSERT_NE (lastBox(), nullptr);
    EXPECT_EQ (lastBox()->title, "No MIDI Notes");
    fakes.choosers.titles.clear();

    // The stem mix and the drum stems ask for the folder they are written to.
    for (int id : { EditorMenus::exportStemMix, EditorMenus::exportDrumStems })
    {
        editor->handleFileMenuResult (id);
        pump();
        ASSERT_EQ (fakes.choosers.titles.size(), 1);
        EXPECT_EQ (fakes.choosers.titles[0], "Select Destination Folder for Stems Export...");
        fakes.choosers.titles.clear();
    }

    // Import and BROWSE FILES both open the audio file chooser.
    editor->handleFileMenuResult (EditorMenus::importAudio);
    pump();
    EXPECT_EQ (fakes.choosers.titles.size(), 1);
    click (editor->getWelcomePage().browseFilesButton());
    EXPECT_EQ (fakes.choosers.titles.size(), 2);

    // Reveal: the track folder when there is one, else the library root.
    editor->handleFileMenuResult (EditorMenus::revealFolder);
    EXPECT_EQ (fakes.revealer.revealed.getLast(), LibraryLocation::getLibraryFolder());
    editor->getModel().track.projectFolder = track;
    editor->handleFileMenuResult (EditorMenus::revealFolder);
    EXPECT_EQ (fakes.revealer.revealed.getLast(), track);

    // A recent entry opens what the menu showed.
    FixtureTrackFolder recent (LibraryLocation::ensureLibraryFolders(), "Recent Song");
    recent.writeAll();
    editor->getModel().track.projectFolder = juce::File();
    const auto recentFile = RecentTracks::getRecentFile();
    ASSERT_TRUE (recentFile.getParentDirectory().createDirectory());
    ASSERT_TRUE (RecentTracks::addToRecent (recentFile, recent.folder()));
    ASSERT_EQ (editor->takeFileMenuState().recentTracks.getFirst(), recent.folder());
    editor->handleFileMenuResult (EditorMenus::firstRecent);
    pumpUntilOpened (*editor);
    EXPECT_EQ (editor->getModel().track.projectFolder, recent.folder());
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);

    // New session outside the results view clears at once.
    editor->getModel().setScreen (EditorScreen::modeChosen);
    editor->getModel().track.loadedFile = sandbox.file ("song.wav");
    editor->handleFileMenuResult (EditorMenus::newSession);
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::drop);
    EXPECT_EQ (editor->getModel().track.loadedFile, juce::File());
}

//==============================================================================
TEST_F (WiringFixture, LeavePromptAnswersReachSaveAndTheAction)
{
    struct Case
    {
        int answer;
        bool saveOk;
        int saves;
        bool left;
        bool stillUnsaved;
    };
    const Case cases[] = {
        { 0, true, 1, true, false },    // Save, saved: leaves
        { 0, false, 1, false, true },   // Save, failed: keeps the session
        { 1, true, 0, true, false },    // Don't Save: leaves, edits dropped
        { 2, true, 0, false, true },    // Cancel
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.answer);
        showResults (1);
        // A save that is to fail has no track folder to write to; every other case has one,
        // which only a save changes.
        editor->getModel().track.projectFolder = saveTarget (c.saveOk || c.saves == 0);
        const auto before = savedAnalysisText();
        editor->getModel().hasUnsavedEdits = true;
        editor->getModel().track.loadedFile = sandbox.file ("song.wav");
        fakes.dialogs.queueAnswer (c.answer);
        editor->handleFileMenuResult (EditorMenus::newSession);
        pump();
        EXPECT_EQ (lastBox()->title, "Unsaved Changes");
        EXPECT_EQ (savedAnalysisText() != before, c.saves == 1 && c.saveOk) << "the track's analysis file";
        EXPECT_EQ (editor->getModel().getScreen() == EditorScreen::drop, c.left);
        if (c.left)
            EXPECT_FALSE (editor->getModel().hasUnsavedEdits);
        else
            EXPECT_EQ (editor->getModel().hasUnsavedEdits, c.stillUnsaved);
    }
}

TEST_F (WiringFixture, ResetAllChangesPromptReloadsTheTrack)
{
    FixtureTrackFolder fixture (LibraryLocation::ensureLibraryFolders());
    fixture.writeAll();
    ASSERT_TRUE (editor->loadTrackFolder (fixture.folder()));
    pump();
    std::array<bool, 4> fresh{};
    for (size_t i = 0; i < fresh.size(); ++i)
        fresh[i] = editor->getStemStrip().stemButton ((int) i).getToggleState();
    editor->getStemStrip().gainKnob (2).setValue (4.0, juce::dontSendNotification);
    editor->getStemStrip().stemButton (1).setToggleState (! fresh[1], juce::dontSendNotification);
    editor->getModel().hasUnsavedEdits = true;
    // The tempo on disk moves on: only a reload of the folder brings it in.
    fixture.analysis().setProperty ("bpm", 100.0);
    fixture.writeAnalysis();
    const auto tempoBefore = editor->getModel().analysis.detectedBpm;

    fakes.dialogs.queueAnswer (1);   // Cancel
    editor->handleFileMenuResult (EditorMenus::resetAll);
    pump();
    EXPECT_EQ (lastBox()->title, "Reset All Changes?");
    EXPECT_EQ (editor->getStemStrip().gainKnob (2).getValue(), 4.0);
    EXPECT_DOUBLE_EQ (editor->getModel().analysis.detectedBpm, tempoBefore);

    fakes.dialogs.queueAnswer (0);   // Reset
    editor->handleFileMenuResult (EditorMenus::resetAll);
    pump();
    // The track folder is loaded again, with its mix as a fresh load has it.
    EXPECT_EQ (editor->getModel().track.projectFolder, fixture.folder());
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);
    EXPECT_DOUBLE_EQ (editor->getModel().analysis.detectedBpm, 100.0);
    EXPECT_EQ (editor->getStemStrip().gainKnob (2).getValue(), 0.0);
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ (editor->getStemStrip().stemButton ((int) i).getToggleState(), fresh[i]) << "stem " << i;
    EXPECT_FALSE (editor->getModel().hasUnsavedEdits);
    EXPECT_FALSE (editor->getModel().isApplyingState);
}

TEST_F (WiringFixture, QuitPromptSavesOrCancels)
{
    struct Case
    {
        int answer;
        bool saveOk;
        bool confirmed;
    };
    const Case cases[] = { { 0, true, true }, { 0, false, false }, { 1, true, true }, { 2, true, false } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.answer);
        showResults (0);
        editor->getModel().track.projectFolder = saveTarget (c.saveOk);
        editor->getModel().hasUnsavedEdits = true;
        int confirmed = 0, cancelled = 0;
        fakes.dialogs.queueAnswer (c.answer);
        editor->confirmQuit ([&] { ++confirmed; }, [&] { ++cancelled; });
        pump();
        EXPECT_EQ (confirmed, c.confirmed ? 1 : 0);
        EXPECT_EQ (cancelled, c.confirmed ? 0 : 1);
    }
}

//==============================================================================
TEST_F (WiringFixture, OverlayCallbacksReachTheEditor)
{
    auto& overlays = editor->getOverlays();

    overlays.showError ("Upload failed", "The upload did not finish.", "ZORVEL-502-UPLOAD");
    overlays.analysisError.getSupportButton().triggerClick();
    pump();
    EXPECT_EQ (fakes.urls.opened.strings.getLast(), WebPages::support ("ZORVEL-502-UPLOAD"));

    // Retry starts the analysis again, as START ANALYSIS does: with the source gone, the
    // start itself reports the error.
    const auto boxes = fakes.dialogs.shown.size();
    overlays.analysisError.getRetryButton().triggerClick();
    pump();
    ASSERT_EQ (fakes.dialogs.shown.size(), boxes + 1);
    EXPECT_EQ (lastBox()->title, "ZORVEL - Analysis Error");
    fakes.dialogs.answerPending (0);

    // The flyout's update offers what the last check stored.
    UpdateInfo update;
    update.ok = true;
    update.updateAvailable = true;
    update.latestVersion = "9.1.0";
    editor->applyUpdateInfo (update, true);
    overlays.hideAll();
    overlays.flyout.onUpdateClicked();
    EXPECT_TRUE (overlays.isVisible (OverlayId::updateAvailable));
    EXPECT_EQ (overlays.updateAvailable.getLatestVersion(), "9.1.0");

    expectUpdateCheck ([&overlays] { overlays.about.getUpdatesButton().triggerClick(); });

    // The analysis error from the road: the native alert, then the overlay once it is closed.
    overlays.hideAll();
    editor->showAnalysisError ("ZORVEL-408-TIMEOUT", "Timeout", "The analysis took too long.");
    ASSERT_NE (lastBox(), nullptr);
    EXPECT_EQ (lastBox()->title, "ZORVEL - Analysis Error");
    EXPECT_EQ (lastBox()->message, "Timeout\nThe analysis took too long.\nError Code: ZORVEL-408-TIMEOUT");
    ASSERT_TRUE (fakes.dialogs.answerPending (0));
    EXPECT_TRUE (overlays.isVisible (OverlayId::analysisError));
    EXPECT_EQ (overlays.analysisError.getErrorCode(), "ZORVEL-408-TIMEOUT");
}

TEST_F (WiringFixture, SampleRateNoticeClosesTheSessionOrKeepsIt)
{
    auto& overlays = editor->getOverlays();
    editor->showSampleRateChange (44100.0, 48000.0);
    EXPECT_TRUE (overlays.isVisible (OverlayId::sampleRateChange));

    editor->getModel().setScreen (EditorScreen::modeChosen);
    editor->getModel().track.loadedFile = sandbox.file ("song.wav");
    overlays.sampleRateChange.getCloseSessionButton().triggerClick();
    pump();
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::drop);
    EXPECT_EQ (editor->getModel().track.loadedFile, juce::File());
}

TEST_F (WiringFixture, SettingsChangesReachTheEditor)
{
    auto& s = editor->getOverlays().settings;
    s.onSparklesChanged (false);
    EXPECT_FALSE (editor->getModel().fileNameSparkles);
    s.starfieldBox.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (editor->paintState().starfield);
    s.metronomeSlider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ ((float) editor->getTransportBar().metronomeSlider().getValue(), 0.5f);
    EXPECT_FLOAT_EQ (processor.getMetronomeVolume(), 0.5f);
    s.exportBox.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (editor->exportBitsPerSample(), 16);

    loadStem();
    showResults (1);
    editor->getDrumEditor().setTempoInfo (77.0, 4.0, 0.0, nullptr);
    s.gridBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FALSE (editor->isDynamicGridTheDefault());
    EXPECT_FALSE (editor->getModel().beatGrid.dynamicMode);
    EXPECT_FALSE (editor->getTransportBar().dynamicGridButton().getToggleState());
    // The drum editor took the rebuilt grid.
    EXPECT_DOUBLE_EQ (editor->getDrumEditor().bpm, editor->getModel().beatGrid.baseGridBpm);

    // The plug-in takes the chosen size as requested (its host may still constrain it).
    s.onWindowSizeChanged (1312, 938);
    EXPECT_EQ (editor->getWidth(), 1312);
    EXPECT_EQ (editor->getHeight(), 938);

    // The editor's own metronome slider and the settings' slider show the same level.
    editor->getTransportBar().metronomeSlider().setValue (2.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (s.metronomeSlider.getValue(), 2.0);
    EXPECT_FLOAT_EQ (processor.getMetronomeVolume(), 2.0f);
}

//==============================================================================
TEST_F (WiringFixture, TempoHandlers)
{
    loadStem();
    showResults (1);

    // Typing a tempo: the grid takes it, a dynamic grid is switched off, an edit.
    editor->getModel().beatGrid.dynamicMode = true;
    PageControls::typeTempo (editor->getTransportBar().tempoBox(), "100");
    EXPECT_DOUBLE_EQ (editor->getModel().beatGrid.baseGridBpm, 100.0);
    EXPECT_FALSE (editor->getModel().beatGrid.dynamicMode);
    EXPECT_DOUBLE_EQ (processor.getBpm(), 100.0);
    EXPECT_EQ (PageControls::shownTempo (editor->getTransportBar().tempoBox()), "100.00");
    EXPECT_TRUE (editor->getModel().hasUnsavedEdits);
    // The drum editor's ruler, ranges and snapping work on the new grid.
    EXPECT_DOUBLE_EQ (editor->getDrumEditor().bpm, 100.0);
    // The fixed grid at 100 bpm: a beat every 0.6 s, the metronome on it.
    ASSERT_GE (editor->getModel().beatGrid.beatTimes.size(), 6);
    EXPECT_NEAR (editor->getModel().beatGrid.beatTimes[5] - editor->getModel().beatGrid.beatTimes[4], 0.6, 1e-6);
    EXPECT_EQ (editor->getTransportBar().dynamicAverageLabel().getText(), "---");

    // Out of range text is held to the box's range.
    PageControls::typeTempo (editor->getTransportBar().tempoBox(), "999");
    EXPECT_EQ (PageControls::shownTempo (editor->getTransportBar().tempoBox()), "240.00");

    // Match: only in dynamic mode with an average.
    click (editor->getTransportBar().matchButton());
    EXPECT_FALSE (editor->getModel().beatGrid.matchedBpmState);
    editor->getTransportBar().dynamicGridButton().setToggleState (true, juce::dontSendNotification);
    click (editor->getTransportBar().dynamicGridButton());   // the click toggles it off again
    EXPECT_FALSE (editor->getModel().beatGrid.dynamicMode);
    editor->getModel().beatGrid.dynamicMode = true;
    editor->getModel().beatGrid.dynamicAverageBpm = 97.5;
    click (editor->getTransportBar().matchButton());
    EXPECT_TRUE (editor->getModel().beatGrid.matchedBpmState);
    EXPECT_EQ (editor->getTransportBar().matchButton().getButtonText(), "Matched");
    EXPECT_EQ (PageControls::shownTempo (editor->getTransportBar().tempoBox()), "97.50");
    EXPECT_TRUE (editor->getModel().beatGrid.dynamicMode) << "a matched tempo keeps the dynamic grid";

    // RESET GRID goes back to the analysed tempo and anchor.
    editor->getModel().analysis.originalBpm = 128.0;
    editor->getModel().analysis.gridShift = 0.2;
    editor->getModel().analysis.pivotTime = 3.0;
    click (editor->getTransportBar().resetGridButton());
    EXPECT_EQ (PageControls::shownTempo (editor->getTransportBar().tempoBox()), "128.00");
    EXPECT_DOUBLE_EQ (editor->getModel().beatGrid.baseGridBpm, 128.0);
    EXPECT_DOUBLE_EQ (editor->getModel().analysis.gridShift, 0.0);
    EXPECT_DOUBLE_EQ (editor->getModel().analysis.pivotTime, -1.0);
    EXPECT_FALSE (editor->getModel().beatGrid.matchedBpmState);
    EXPECT_DOUBLE_EQ (processor.getBpm(), 128.0);

    // A tapped tempo runs the tempo box handler.
    editor->getModel().beatGrid.matchedBpmState = true;
    editor->tappedTempo (141.0);
    EXPECT_EQ (PageControls::shownTempo (editor->getTransportBar().tempoBox()), "141.00");
    EXPECT_FALSE (editor->getModel().beatGrid.matchedBpmState);
    EXPECT_DOUBLE_EQ (processor.getBpm(), 141.0);
}

TEST_F (WiringFixture, TempoTapperOpensFromTheMetronomeAndItsTapsReachTheEditor)
{
    showResults (1);
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->showTempoTapper (editor->getTransportBar().metronomeButton());
    ASSERT_TRUE (editor->getTempoTapper().isOpen());
    auto* popup = editor->getTempoTapper().getPopup();
    ASSERT_NE (popup, nullptr);
    popup->registerTap (1000);
    popup->registerTap (1500);
    EXPECT_EQ (PageControls::shownTempo (editor->getTransportBar().tempoBox()), "120.00");
    popup->registerTap (1900);
    EXPECT_NEAR (PageControls::shownTempo (editor->getTransportBar().tempoBox()).getDoubleValue(), 60000.0 / 450.0,
                 0.01);
    editor->getTempoTapper().dismiss();
    editor->removeFromDesktop();
}

TEST_F (WiringFixture, CustomClickImportShowsItsBoxes)
{
    const auto ogg = sandbox.file ("click.ogg");
    ogg.replaceWithText ("x");
    fakes.choosers.nextResult = ogg;
    editor->getLibraryMenuActions().handleLibraryMenuResult ((int) LibraryMenuCommand::highClick);
    pump();
    EXPECT_EQ (fakes.choosers.titles.strings.getLast(), "Select Custom Metronome High Click (Beat 1) WAV...");
    EXPECT_EQ (lastBox()->title, "Unsupported Audio File");

    const auto wav = sandbox.file ("click.wav");
    ASSERT_TRUE (TestAudio::write (wav, TestAudio::sine (1000.0, 0.05, 48000.0), 48000.0));
    fakes.choosers.nextResult = wav;
    editor->getLibraryMenuActions().handleLibraryMenuResult ((int) LibraryMenuCommand::lowClick);
    pump();
    EXPECT_EQ (fakes.choosers.titles.strings.getLast(), "Select Custom Metronome Low Click (Beats 2-4) WAV...");
    EXPECT_EQ (lastBox()->title, "Metronome Updated");
    EXPECT_TRUE (lastBox()->message.startsWith ("Low Click (Beats 2-4) updated successfully from:\n"));
    EXPECT_TRUE (LibraryLocation::getLibraryFolder().getChildFile ("Metronome/click_low.wav").existsAsFile());
}

//==============================================================================
TEST_F (WiringFixture, LibraryRowsFillTheTablesAndOpenBehindTheCheck)
{
    FixtureTrackFolder fixture (LibraryLocation::ensureLibraryFolders(), "Night Drive");
    fixture.writeAll();
    editor->refreshLibrary (true);
    auto& model = editor->getWelcomePage().library().view.fullMixesModel;
    for (int i = 0; i < 200 && model.rows.empty(); ++i)
        pump (20);
    ASSERT_EQ (model.rows.size(), 1u);
    // The table lies where the layout puts it.
    auto& table = editor->getWelcomePage().fullMixesTable();
    EXPECT_EQ (editor->getLocalArea (&table, table.getLocalBounds()), editor->currentLayout().fullMixesTable);
    EXPECT_TRUE (table.isVisible() && editor->getWelcomePage().isVisible());

    // Snapshot of the welcome view with the fixture library in its tables.
    editor->updateControlsForState();
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (Snapshots::hasInk (image, editor->currentLayout().fullMixesTable.reduced (4)));
    EXPECT_NE (Snapshots::write ("editor", "wiring-welcome-library", image), juce::File());

    // Opening a row while an analysis runs does nothing.
    editor->getModel().setScreen (EditorScreen::analysing);
    model.onOpen (fixture.folder());
    pump();
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::analysing);
    EXPECT_EQ (editor->getModel().track.projectFolder, juce::File());

    // Otherwise the row's track becomes the session.
    editor->getModel().setScreen (EditorScreen::drop);
    model.onOpen (fixture.folder());
    pumpUntilOpened (*editor);
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);
    EXPECT_EQ (editor->getModel().track.projectFolder, fixture.folder());
}

TEST_F (WiringFixture, SnapshotsWithTheRealOverlays)
{
    editor->getModel().setScreen (EditorScreen::results);
    editor->updateControlsForState();
    const std::pair<OverlayId, const char*> pages[] = {
        { OverlayId::settings, "wiring-settings" },
        { OverlayId::about, "wiring-about" },
    };
    for (auto& [id, name] : pages)
    {
        if (id == OverlayId::settings)
            editor->openSettingsPage();
        else
            editor->openAboutPage();
        ASSERT_TRUE (editor->getOverlays().isVisible (id));
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        const auto card = editor->getOverlays().get (id).getCardBounds();
        EXPECT_TRUE (Snapshots::hasInk (image, card.reduced (20)));
        EXPECT_NE (Snapshots::write ("editor", name, image), juce::File());
    }
}

TEST_F (WiringFixture, TransportControlsDriveTheirHandlers)
{
    showResults (1);
    auto& bar = editor->getTransportBar();
    auto& box = bar.tempoBox();
    EXPECT_EQ (editor->getLocalArea (&box, box.getLocalBounds()), editor->currentLayout().tempoBox);

    // A drag or an inline edit of the box runs the tempo box handler.
    box.value = 90.0;
    box.onValueChange();
    EXPECT_EQ (PageControls::shownTempo (box), "90.00");
    EXPECT_DOUBLE_EQ (processor.getBpm(), 90.0);

    // A tempo set by a handler shows in the box at once.
    editor->getModel().analysis.originalBpm = 133.0;
    editor->resetGridPressed();
    EXPECT_DOUBLE_EQ (box.value, 133.0);

    // The metronome's media button switches the metronome and lights with it.
    auto* metronome = dynamic_cast<MediaButton*> (&bar.metronomeButton());
    ASSERT_NE (metronome, nullptr);
    const bool before = editor->isMetronomeOn();
    metronome->triggerClick();
    pump();
    EXPECT_NE (editor->isMetronomeOn(), before);
    editor->timerCallback();
    EXPECT_EQ (metronome->lit, editor->isMetronomeOn());
    EXPECT_EQ (metronome->getToggleState(), editor->isMetronomeOn());

    // Right presses on the box and on the metronome open the tapper.
    editor->addToDesktop (0);
    editor->setVisible (true);
    for (juce::Component* pressed : { static_cast<juce::Component*> (&box), static_cast<juce::Component*> (metronome) })
    {
        editor->getTempoTapper().dismiss();
        pressed->mouseDown (TestMouse::at (*pressed, 4.0f, 4.0f, juce::ModifierKeys::rightButtonModifier));
        EXPECT_TRUE (editor->getTempoTapper().isOpen());
    }
    editor->getTempoTapper().dismiss();
    editor->removeFromDesktop();
}

TEST_F (WiringFixture, LibraryDeleteIconsAndDragButtons)
{
    // The editor's first listing is posted, so a track written before the first message
    // loop turn is listed without a refresh of its own.
    FixtureTrackFolder fixture (LibraryLocation::ensureLibraryFolders(), "Delete Me");
    fixture.writeAll();
    auto& view = editor->getWelcomePage().library().view;
    for (int i = 0; i < 200 && view.fullMixesModel.rows.empty(); ++i)
        pump (20);
    ASSERT_EQ (view.fullMixesModel.rows.size(), 1u);
    view.fullMixesTable.selectRow (0);

    // A press on the Full_Mixes delete icon asks before anything is removed.
    const auto areas = WelcomePage::trashAreas (editor->currentLayout().libraryPanel);
    ASSERT_FALSE (areas[0].isEmpty());
    auto& trash = editor->getWelcomePage().trashArea (0);
    editor->setVisible (true);   // what a window shows takes presses
    EXPECT_EQ (editor->getComponentAt (areas[0].getCentre()), &trash);
    EXPECT_NE (editor->getComponentAt (areas[0].getTopLeft() - juce::Point<int> (3, 3)), &trash);
    fakes.dialogs.queueAnswer (1);   // keep it
    trash.mouseDown (TestMouse::at (trash, 8.0f, 8.0f));
    pump();
    ASSERT_NE (lastBox(), nullptr);
    EXPECT_TRUE (fixture.folder().isDirectory());

    // A drag of the best samples' button hands the kit's folder to the drag as a file (the
    // extraction left a kick).
    juce::AudioBuffer<float> hit (1, 4410);
    for (int i = 0; i < hit.getNumSamples(); ++i)
        hit.setSample (0, i, i % 2 == 0 ? 0.8f : -0.8f);
    processor.getSampleStore().editWorking().versionSamples["Kick"] = { hit };
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto dragOf = [&source] (juce::Component& button)
    {
        return juce::MouseEvent (source, { 20.0f, 0.0f }, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &button, &button,
                                 juce::Time::getCurrentTime(), { 0.0f, 0.0f }, juce::Time::getCurrentTime(), 1, false);
    };
    juce::Component& samplesDrag = editor->getSummaryPage().samplesDragButton();
    samplesDrag.mouseDown (dragOf (samplesDrag));
    samplesDrag.mouseDrag (dragOf (samplesDrag));
    samplesDrag.mouseDrag (dragOf (samplesDrag));
    ASSERT_EQ (fakes.drag.drags.size(), 1u);
    const juce::File kit (fakes.drag.drags[0][0]);
    EXPECT_TRUE (kit.isDirectory());
    EXPECT_TRUE (kit.getFileName().startsWith ("AI_Best_Samples"));
    EXPECT_FALSE (kit.findChildFiles (juce::File::findFiles, true, "*.wav").isEmpty());

    // A drag of the pattern button hands the current grid's files to the drag (a grid with a
    // kick on every beat).
    for (int step = 0; step < 16; step += 4)
        editor->getPatternSummary().summaryGrid.set (0, step, 1);
    const auto dragsBefore = fakes.drag.drags.size();
    juce::Component& patternDrag = editor->getSummaryPage().patternDragButton();
    patternDrag.mouseDown (dragOf (patternDrag));
    patternDrag.mouseDrag (dragOf (patternDrag));
    patternDrag.mouseDrag (dragOf (patternDrag));
    ASSERT_EQ (fakes.drag.drags.size(), dragsBefore + 1);
    EXPECT_TRUE (fakes.drag.drags.back().joinIntoString (" ").contains ("Kick_Rank_1_4_4.mid"));

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (Snapshots::hasInk (image, areas[1]));
}

TEST_F (WiringFixture, DebugButtonOpensAndClosesTheTempoWindow)
{
    showResults (1);
    click (editor->getTransportBar().bpmDebugButton());
    EXPECT_TRUE (editor->getBpmDebugWindow().isVisible());
    // The window lists the song's measures as the grid has them.
    ASSERT_NE (editor->getBpmDebugWindow().getContent(), nullptr);
    EXPECT_EQ (editor->getBpmDebugWindow().getContent()->getMeasures().size(),
               editor->getModel().beatGrid.measureTempos.size());

    // Closing the window puts the button off without running it again.
    editor->getBpmDebugWindow().closeButtonPressed();
    EXPECT_FALSE (editor->getTransportBar().bpmDebugButton().getToggleState());

    click (editor->getTransportBar().bpmDebugButton());
    EXPECT_TRUE (editor->getBpmDebugWindow().isVisible());
    click (editor->getTransportBar().bpmDebugButton());
    EXPECT_FALSE (editor->getBpmDebugWindow().isVisible());
}

TEST_F (WiringFixture, StopShowsItsMeasureInTheOpenTempoWindow)
{
    loadStem();
    showResults (0);
    editor->rebuildBeatGrid();
    ASSERT_GE (editor->getModel().beatGrid.measureTempos.size(), 2u);
    click (editor->getTransportBar().bpmDebugButton());
    auto* content = editor->getBpmDebugWindow().getContent();
    ASSERT_NE (content, nullptr);

    auto& timeline = editor->getModel().timeline;
    timeline.trimStart = 0.0;
    timeline.trimEnd = editor->trackLength();
    const double late = editor->getModel().beatGrid.measureTempos.back().start + 0.01;
    editor->getBpmDebugWindow().highlightTime (late);
    ASSERT_EQ (content->getHighlightedRow(), content->measureIndexAt (late));
    ASSERT_NE (content->getHighlightedRow(), content->measureIndexAt (0.0));

    click (editor->getTransportBar().stopButton());
    EXPECT_DOUBLE_EQ (timeline.playheadPos, 0.0);
    EXPECT_EQ (content->getHighlightedRow(), content->measureIndexAt (0.0));
    editor->getBpmDebugWindow().setVisible (false);
}

TEST_F (WiringFixture, MenuButtonsOpenTheirPopupMenusInAWindow)
{
    // A menu stays open only while the program is the active application, so the editor
    // gets a focused window first.
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    editor->toFront (true);
    for (int i = 0; i < 100 && ! (editor->getPeer() != nullptr && editor->getPeer()->isFocused()); ++i)
        pump (20);

    const auto menuWindow = [this]() -> juce::Component*
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i))
                if (c != editor.get() && c != &editor->getTooltipWindow() && c->isVisible())
                    return c;
        return nullptr;
    };
    for (int index : { 0, 2, 3 })
    {
        SCOPED_TRACE (index);
        // The button's handler opens the menu window at once (a window that is not the
        // active one may close it again on the menu's next timer tick), drawn by the
        // menus' shared look.
        editor->getHeaderBar().menuButton (index).onClick();
        auto* window = menuWindow();
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (&window->getLookAndFeel(), &LookAndFeelHolder::shared<CustomMenuLF>());
        juce::PopupMenu::dismissAllActiveMenus();
        pump (50);
    }
    // A dismissed menu runs nothing.
    EXPECT_TRUE (fakes.dialogs.shown.empty());
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::drop);
    EXPECT_EQ (editor->getModel().track.projectFolder, juce::File());
    editor->removeFromDesktop();
}

TEST_F (WiringFixture, BellTogglesTheFlyoutAndAPressElsewhereClosesIt)
{
    // The presses come through the window, as the windowing system delivers them.
    editor->addToDesktop (0);
    editor->setVisible (true);
    pump (50);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    // The painter places the bell; its press area lies under it.
    editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    const auto bell = editor->getSurface().painter.getHits().bell.toNearestInt();
    ASSERT_FALSE (bell.isEmpty());
    EXPECT_EQ (editor->getComponentAt (bell.getCentre()), &editor->getHeaderBar().bellArea());

    auto time = juce::Time::currentTimeMillis();
    const auto pressAt = [&] (juce::Point<int> p)
    {
        for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        {
            time += 400;   // never a double click
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    time);
        }
        pump (10);
    };
    auto& flyout = editor->getOverlays().flyout;
    pressAt (bell.getCentre());
    EXPECT_TRUE (flyout.isVisible());
    pressAt (bell.getCentre());
    EXPECT_FALSE (flyout.isVisible());

    pressAt (bell.getCentre());
    ASSERT_TRUE (flyout.isVisible());
    pressAt ({ 300, 300 });
    EXPECT_FALSE (flyout.isVisible());

    // With a modal page open the bell does nothing.
    editor->openAboutPage();
    pressAt (bell.getCentre());
    EXPECT_FALSE (flyout.isVisible());
    editor->removeFromDesktop();
}

// The keyboard's Open and New leave the session through the same prompt as the File menu.
TEST_F (WiringFixture, OpenAndNewShortcutsAskAboutUnsavedEditsFirst)
{
    showResults();
    editor->getModel().hasUnsavedEdits = true;
    const auto ctrl = juce::ModifierKeys::commandModifier;

    fakes.dialogs.queueAnswer (2);   // Cancel
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('o', ctrl, 'o')));
    pump();
    ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (fakes.dialogs.shown[0].title, juce::String ("Unsaved Changes"));
    EXPECT_TRUE (fakes.choosers.titles.isEmpty()) << "cancelled: no chooser";
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);

    fakes.dialogs.queueAnswer (1);   // Don't Save
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('o', ctrl, 'o')));
    pump();
    EXPECT_EQ (fakes.choosers.titles.size(), 1);

    fakes.dialogs.queueAnswer (2);   // Cancel
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress ('n', ctrl, 'n')));
    pump();
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results) << "cancelled: the session stays";
}
