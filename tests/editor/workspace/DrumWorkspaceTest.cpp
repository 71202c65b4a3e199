// The drum workspace in the editor: the drum editor's, lanes' and summary page's callbacks
// reach their handlers and the real processor, lane edits reach the track's analysis and
// the session, and snapshots of both tabs with a fixture track in the drum editor.
#include "drumeditor/LaneTestSupport.h"
#include "editor/TessikAudioProcessorEditor.h"
#include "engine/LocalOnsets.h"
#include "engine/ProcessorTrackEngine.h"
#include "engine/TrackFolder.h"
#include "lookandfeel/ChannelSnapComboLF.h"
#include "lookandfeel/RangeComboLookAndFeel.h"
#include "lookandfeel/TimeSigComboLF.h"
#include "support/FakeEditorServices.h"
#include "support/FixtureTrackFolder.h"
#include "support/Snapshots.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// An editor with the real processor and a fixture track loaded into the drum editor.
struct Workspace
{
    TestSandbox sandbox;
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    std::unique_ptr<TessikAudioProcessorEditor> editor;
    std::unique_ptr<FixtureTrackFolder> fixture;

    Workspace()
    {
        sandbox.useAsHome();
        fakes.tempRoot = sandbox.file ("tmp");
        fakes.tempRoot.createDirectory();
        processor.prepareToPlay (44100.0, 512);
        editor = std::make_unique<TessikAudioProcessorEditor> (processor, fakes.services());
    }

    ~Workspace()
    {
        editor.reset();
        processor.releaseResources();
    }

    TessikAudioProcessorEditor& e() { return *editor; }

    void loadFixture()
    {
        fixture = std::make_unique<FixtureTrackFolder> (sandbox.file ("lib"));
        fixture->writeAll();
        ProcessorTrackEngine engine (processor);
        const auto result =
            TrackFolder::load (fixture->folder(), fixture->libraryRoot(), e().getModel().analysis, engine);
        ASSERT_TRUE (result.ok) << result.errorMessage;
        deriveLocalOnsets (e().getModel().analysis, engine);
        e().getModel().track.activeSongName = "Fixture Song";
        e().getModel().track.projectFolder = fixture->folder();
        e().getModel().track.selectedAudioType = "FULL_MIX";
        e().getModel().setScreen (EditorScreen::results);
        e().getModel().setTab (EditorTab::editorExport);
        e().updateControlsForState();
        e().loadDrumEditorFromAnalysis();
        // As a track load does: the extractor finds the best samples, and the summary rows
        // follow the instruments that have one.
        e().getExtractorController()->trackLoaded();
        e().getModel().hasUnsavedEdits = false;
    }

    TrackLaneComponent& laneOf (DrumChannel c) { return e().getDrumEditor().laneForChannel (c); }
};

// Three frequent patterns of one bar with a kick on every beat.
std::vector<ArchetypePattern> somePatterns()
{
    std::vector<ArchetypePattern> list;
    for (int i = 0; i < 3; ++i)
    {
        ArchetypePattern p;
        p.kick = { 0, 960, 1920, 2880 };
        p.snare = { 960 + 0 * i, 2880 };
        p.barCount = 1;
        p.firstBarIndex = 1 + i;
        p.firstBarStart = 2.0 * i;
        p.firstBarEnd = 2.0 * i + 2.0;
        list.push_back (p);
    }
    return list;
}
}

TEST (DrumWorkspace, TheEditorHoldsTheRealDrumEditorInItsLayoutSlot)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    EXPECT_EQ (e.getDrumEditor().getParentComponent(), &e);
    EXPECT_EQ (e.getDrumEditor().getBounds(), e.currentLayout().drumEditor);
    EXPECT_TRUE (e.getDrumEditor().isVisible());
    // The toolbar controls sit in the editor's toolbar row.
    EXPECT_EQ (e.getDrumEditor().undoButton.getParentComponent(), &e);
    EXPECT_EQ (e.getDrumEditor().undoButton.getBounds(), e.currentLayout().drumUndoButton);
    EXPECT_EQ (e.getDrumEditor().downloadButton.getBounds(), e.currentLayout().drumDownloadButton);
    EXPECT_TRUE (e.getDrumEditor().rangeCombo.isVisible());

    e.selectTab (EditorTab::aiSummary);
    EXPECT_FALSE (e.getDrumEditor().rangeCombo.isVisible());
    // The summary grid is the editor's own painting: apart from the window-wide overlay
    // layer, no control lies over its cells (right of the instrument buttons). A page that
    // takes no clicks itself counts by its controls.
    const auto cells = e.currentLayout().leftSummaryPanel.withTrimmedTop (65).withTrimmedLeft (79);
    for (auto* c : e.getChildren())
        if (c->isVisible() && c->getBounds() != e.getLocalBounds())
        {
            bool takesClicks = true, childrenTakeClicks = true;
            c->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
            if (takesClicks)
            {
                EXPECT_FALSE (c->getBounds().intersects (cells)) << c->getName() << " " << c->getBounds().toString();
                continue;
            }
            for (auto* control : c->getChildren())
                if (control->isVisible())
                {
                    const auto area = e.getLocalArea (c, control->getBounds());
                    EXPECT_FALSE (area.intersects (cells)) << control->getName() << " " << area.toString();
                }
        }
}

TEST (DrumWorkspace, TrackLoadFillsEveryLaneFromTheAnalysis)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    int lanesWithHits = 0;
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        const auto c = InstrumentTable::channelAt (ch);
        auto& lane = w.laneOf (c);
        const auto& peaks = e.getModel().analysis.channelPeaks[(size_t) ch];
        ASSERT_EQ (lane.model.hits.size(), peaks.size()) << lane.name();
        for (int h = 0; h < peaks.size(); ++h)
            EXPECT_DOUBLE_EQ (lane.model.hits[h].time, peaks[h]);
        lanesWithHits += peaks.isEmpty() ? 0 : 1;
        EXPECT_EQ (lane.waveformSource(), e.getDrumThumbnails()[(size_t) ch].get());
        EXPECT_EQ (lane.model.projectName, "Fixture Song");
    }
    EXPECT_GE (lanesWithHits, 4);
    EXPECT_NEAR (e.getDrumEditor().durationSeconds, FixtureTrackFolder::defaultSeconds, 0.01);
    EXPECT_FALSE (e.getDrumEditor().history.canUndo());
    EXPECT_FALSE (e.getModel().hasUnsavedEdits);   // loading is no edit
}

// The summary's rows are available exactly where the extractor holds a sample; the others
// are muted after the track load.
TEST (DrumWorkspace, SummaryRowsFollowTheExtractorsSamples)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    int available = 0;
    for (int row = 0; row < 8; ++row)
    {
        const bool has = e.getExtractorController()->isSampleAvailable (PatternSummaryModel::availabilityName (row));
        EXPECT_EQ (e.getPatternSummary().isSummaryInstrumentAvailable (row), has) << row;
        if (! has)
        {
            EXPECT_TRUE (e.getPatternSummary().rowMuted[(size_t) row]) << row;
        }
        available += has ? 1 : 0;
    }
    EXPECT_GT (available, 0);
    EXPECT_LT (available, 8);                          // the fixture has no sample for some instruments
    EXPECT_TRUE (e.getPatternSummary().rowMuted[8]);   // the shaker
}

TEST (DrumWorkspace, LaneControlsReachTheProcessorChannelOfTheirLane)
{
    // TOMS is the sixth lane but channel 3; OPEN HAT the fourth lane but channel 4.
    struct Case
    {
        const char* lane;
        int channel;
    };
    const Case cases[] = { { "KICK", 0 }, { "SNARE", 1 }, { "HI-HATS", 2 }, { "OPEN HAT", 4 },
                           { "RIDE", 5 }, { "TOMS", 3 },  { "CLAP", 6 },    { "CRASH", 7 } };
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    auto& p = w.processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lane);
        TrackLaneComponent* lane = nullptr;
        for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
            if (e.getDrumEditor().lane (i).name() == c.lane)
                lane = &e.getDrumEditor().lane (i);
        ASSERT_NE (lane, nullptr);

        lane->volFader.setValue (0.37, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (p.getDrumMixer().getGain (c.channel), 0.37f);
        lane->panFader.setValue (-0.6, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (p.getDrumMixer().getPan (c.channel), -0.6f);
        lane->attackKnob.setValue (11.0, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (p.getDrumMixer().getGateAttackMs (c.channel), 11.0f);

        // The threshold line dragged in the body.
        const auto l = LaneInteractionLayout::make (0, 0, lane->getWidth(), lane->getHeight());
        const float lineY = (float) l.thresholdLineY (lane->model.threshold);
        const float x = (float) (l.bodyLeft + l.bodyWidth / 2);
        lane->mouseDown (LaneTest::mouse (*lane, x, lineY, LaneTest::left()));
        lane->mouseDrag (LaneTest::mouse (*lane, x, (float) (l.onsetTop + l.onsetHeight / 2), LaneTest::left(), true));
        lane->mouseUp (LaneTest::mouse (*lane, x, (float) (l.onsetTop + l.onsetHeight / 2), {}));
        EXPECT_FLOAT_EQ (p.getDrumMixer().getGateThreshold (c.channel), lane->model.threshold);
        EXPECT_GT (lane->model.threshold, 0.2f);

        // M and S: all nine pairs, each at its own channel.
        lane->muteButton.setToggleState (true, juce::sendNotificationSync);
        EXPECT_TRUE (p.getDrumMixer().isMuted (c.channel));
        lane->muteButton.setToggleState (false, juce::sendNotificationSync);
        lane->soloButton.setToggleState (true, juce::sendNotificationSync);
        EXPECT_TRUE (p.getDrumMixer().isSoloed (c.channel));
        for (int other = 0; other < kNumDrumChannels; ++other)
            if (other != c.channel)
            {
                EXPECT_FALSE (p.getDrumMixer().isSoloed (other)) << other;
            }
        lane->soloButton.setToggleState (false, juce::sendNotificationSync);

        // The onset envelope goes to the channel's gate.
        lane->setOnsetEnvelope ({ 0.1, 0.9, 0.2 });
        EXPECT_EQ (p.getDrumMixer().getEnvelope (c.channel).size(), 3);

        // An audition of the channel opens its gate; the audition's end restores the lane's.
        e.getModel().setTab (EditorTab::sampleExtractor);
        e.startRegionAudition (0.5, 1.0, c.channel);
        ASSERT_TRUE (e.isRegionAuditionActive());
        EXPECT_EQ (p.getDrumMixer().getGateThreshold (c.channel), 0.0f);
        e.endRegionAudition();
        EXPECT_FLOAT_EQ (p.getDrumMixer().getGateThreshold (c.channel), lane->model.threshold);
        e.getModel().setTab (EditorTab::editorExport);
    }
}

TEST (DrumWorkspace, ExportButtonsGoThroughTheServices)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    auto& d = e.getDrumEditor();
    d.rangeCombo.setSelectedId (5, juce::sendNotificationSync);   // the whole track

    struct Case
    {
        const char* name;
        std::function<void()> act;
        int drags, choosers;
    };
    auto shiftDrag = [&] (DragDrawableButton& b)
    {
        ASSERT_TRUE (b.onDragStart != nullptr);
        b.onDragStart (LaneTest::mouse (
            b, 2.0f, 2.0f,
            juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier)));
    };
    auto& kick = w.laneOf (DrumChannel::Kick);
    const Case cases[] = {
        { "all channels download", [&] { d.downloadButton.onClick(); }, 0, 1 },
        { "all channels drag",
          [&] { d.exportButton.onDragStart (LaneTest::mouse (d.exportButton, 2, 2, LaneTest::left())); }, 1, 0 },
        { "all channels one-file drag", [&] { shiftDrag (d.exportButton); }, 1, 0 },
        { "lane download", [&] { kick.onDownloadMidi(); }, 0, 1 },
        { "lane drag", [&] { kick.onExportDrag (LaneTest::mouse (kick.exportButton, 2, 2, LaneTest::left())); }, 1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto drags = w.fakes.drag.drags.size();
        const auto choosers = w.fakes.choosers.titles.size();
        c.act();
        EXPECT_EQ ((int) (w.fakes.drag.drags.size() - drags), c.drags);
        EXPECT_EQ ((int) (w.fakes.choosers.titles.size() - choosers), c.choosers);
    }
    // The one-file drag hands one drum-kit file; the plain drag one file per lane with notes.
    const auto& dr = w.fakes.drag.drags;
    ASSERT_GE (dr.size(), 3u);
    EXPECT_EQ (dr[1].size(), 1);
    EXPECT_GT (dr[0].size(), 1);
    for (const auto& f : dr[0])
        EXPECT_TRUE (juce::File (f).isAChildOf (w.fakes.tempRoot)) << f;
}

TEST (DrumWorkspace, AHitEditedInALaneReachesTheAnalysisAndMarksTheSessionEdited)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    auto& lane = w.laneOf (DrumChannel::Toms);
    lane.setBounds (0, 0, 1000, 200);
    lane.setViewRange (0.0, 4.0, 120.0, 0.0, e.getDrumEditor().beatGrid);
    const int before = e.getModel().analysis.channelPeaks[3].size();
    LaneTest::press (lane, 3.3);
    LaneTest::release (lane, 3.3);

    const auto& toms = e.getModel().analysis.channelPeaks[(size_t) DrumChannel::Toms];
    ASSERT_EQ (toms.size(), before + 1);
    EXPECT_TRUE (std::any_of (toms.begin(), toms.end(), [] (double t) { return std::abs (t - 3.3) < 0.3; }));
    EXPECT_EQ (e.getModel().userEdits.lane (DrumChannel::Toms).hits.size(), before + 1);
    EXPECT_TRUE (e.getModel().hasUnsavedEdits);
    EXPECT_TRUE (e.getDrumEditor().history.canUndo());

    // Undo through the drum editor's own button takes it back out of the analysis.
    e.getDrumEditor().undoButton.onClick();
    EXPECT_EQ (e.getModel().analysis.channelPeaks[(size_t) DrumChannel::Toms].size(), before);
}

TEST (DrumWorkspace, SavedLaneHitsAreRestoredThroughTheLanes)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    UserEdits saved;
    saved.lane (DrumChannel::Snare).hits.add ({ 1.25, true, 0.25 });
    saved.lane (DrumChannel::Snare).mute = true;
    saved.lane (DrumChannel::Snare).vol = 0.5;
    e.restoreDrumEditorLanes (saved);
    auto& snare = w.laneOf (DrumChannel::Snare);
    ASSERT_EQ (snare.model.hits.size(), 1);
    EXPECT_TRUE (snare.model.hits[0].user);
    EXPECT_TRUE (w.processor.getDrumMixer().isMuted (1));
    EXPECT_FLOAT_EQ (w.processor.getDrumMixer().getGain (1), 0.5f);
    ASSERT_EQ (e.getModel().analysis.channelPeaks[1].size(), 1);
    EXPECT_DOUBLE_EQ (e.getModel().analysis.channelPeaks[1][0], 1.25);
    EXPECT_FALSE (e.getModel().hasUnsavedEdits);   // a restore is no edit
}

TEST (DrumWorkspace, DrumEditorCallbacksCallTheirHandlers)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    auto& d = e.getDrumEditor();

    d.onSeek (1.5);
    EXPECT_NEAR (w.processor.getPosition(), 1.5, 0.01);

    e.getModel().setTab (EditorTab::editorExport);
    d.onRangeChanged (2.0, 4.0);
    EXPECT_DOUBLE_EQ (d.viewStart, 2.0);
    EXPECT_DOUBLE_EQ (d.viewEnd, 4.0);
    EXPECT_NEAR (w.processor.getPosition(), 2.0, 0.01);

    e.getModel().setTab (EditorTab::aiSummary);
    d.onRangeChanged (0.0, 2.0);
    EXPECT_NEAR (w.processor.getPosition(), 2.0, 0.01);   // no seek off the editor tab

    // Snap changes are committed like any edit.
    e.getModel().hasUnsavedEdits = false;
    d.snapCombo.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_TRUE (e.getModel().hasUnsavedEdits);

    // On the editor tab the transport follows the drum editor's range: Stop goes back to its
    // start, the lanes' playhead too, and Play loops it.
    e.getModel().setTab (EditorTab::editorExport);
    d.rangeCombo.setSelectedId (1, juce::sendNotificationSync);
    ASSERT_LT (d.rangeStart + 0.05, d.rangeEnd);
    w.processor.seek (d.rangeEnd + 0.5);
    d.setPlayhead (d.rangeEnd + 0.5);
    e.stopPressed();
    EXPECT_NEAR (w.processor.getPosition(), d.rangeStart, 0.01);
    EXPECT_DOUBLE_EQ (d.lane (0).model.playhead, d.rangeStart);
    e.playPressed();
    EXPECT_TRUE (w.processor.isTransportPlaying());
    EXPECT_TRUE (w.processor.isLoopEnabled());
    EXPECT_DOUBLE_EQ (w.processor.getLoopStart(), d.rangeStart);
    EXPECT_DOUBLE_EQ (w.processor.getLoopEnd(), d.rangeEnd);
    e.playPressed();
    EXPECT_FALSE (w.processor.isTransportPlaying());

    // The extractor's timeline undo and redo follow the drum editor's history.
    ASSERT_NE (e.getExtractorPanel(), nullptr);
    auto& undo = e.getExtractorPanel()->timelineUndoButton;
    auto& redo = e.getExtractorPanel()->timelineRedoButton;
    d.onUndoRedoStateChanged (true, false);
    EXPECT_TRUE (undo.isEnabled());
    EXPECT_FLOAT_EQ (undo.getAlpha(), 1.0f);
    EXPECT_FALSE (redo.isEnabled());
    EXPECT_FLOAT_EQ (redo.getAlpha(), 0.4f);
    d.onUndoRedoStateChanged (false, true);
    EXPECT_FALSE (undo.isEnabled());
    EXPECT_TRUE (redo.isEnabled());

    // The timeline band: the strips sit in it and show the drum editor's view; the ruler
    // seeks and the overview moves the view.
    const auto band = d.timelineBounds();
    EXPECT_TRUE (band.contains (e.getDrumTimelineRuler().getBounds()));
    EXPECT_TRUE (band.contains (e.getDrumOverviewBar().getBounds()));
    EXPECT_EQ (e.getDrumSecondsRuler().getViewStart(), d.viewStart);
    EXPECT_EQ (e.getDrumTimelineRuler().getViewEnd(), d.viewEnd);
    e.getDrumTimelineRuler().onSeek (3.25);
    EXPECT_NEAR (w.processor.getPosition(), 3.25, 0.01);
    e.getDrumOverviewBar().onViewRangeChanged (1.0, 3.0);
    EXPECT_DOUBLE_EQ (d.viewStart, 1.0);
    EXPECT_DOUBLE_EQ (e.getDrumTimelineRuler().getViewStart(), 1.0);

    // Mined patterns arrive on the summary page.
    d.onArchetypePatterns (somePatterns());
    ASSERT_NE (e.getPatternSummary().currentPattern(), nullptr);
    EXPECT_DOUBLE_EQ (e.getPatternSummary().currentPattern()->firstBarStart, 0.0);
    EXPECT_DOUBLE_EQ (e.getPatternSummary().currentPattern()->firstBarEnd, 2.0);
}

TEST (DrumWorkspace, SummaryPageControlsReachTheModelAndThePatternPlayer)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    e.selectTab (EditorTab::aiSummary);
    e.receiveArchetypePatterns (somePatterns());
    auto& p = w.processor;

    // The pattern play sends the shown pattern's rows to the player: a kick on every beat.
    auto& face = e.getSummaryPage().patternPlayFace();
    face.onClick();
    EXPECT_TRUE (p.isPatternPlaying());
    const int kickRow = (int) PatternRow::Kick;
    for (int step : { 0, 4, 8, 12 })
        EXPECT_GT (p.getPatternGrid().get (kickRow, step), 0) << step;
    EXPECT_EQ (p.getPatternGrid().get (kickRow, 1), 0);
    face.onClick();
    EXPECT_FALSE (p.isPatternPlaying());

    // A click on an empty cell of the painted grid adds a hit, marks the edit and is undoable.
    e.getModel().hasUnsavedEdits = false;
    auto clickCell = [&e] (int row, int column)
    {
        // The cells' hit rectangles come from the paint that drew them.
        juce::Image image (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
        juce::Graphics g (image);
        e.paint (g);
        const auto cell = e.getSurface().painter.getHits().gridCells[(size_t) row][(size_t) column];
        ASSERT_FALSE (cell.isEmpty());
        ASSERT_TRUE (e.currentLayout().leftSummaryPanel.toFloat().contains (cell));
        const auto c = cell.getCentre();
        e.mouseDown (LaneTest::mouse (e, c.x, c.y, LaneTest::left()));
    };
    clickCell (kickRow, 2);
    EXPECT_GT (e.getPatternSummary().summaryGrid.get (kickRow, 2), 0);
    EXPECT_TRUE (e.getModel().hasUnsavedEdits);
    EXPECT_TRUE (e.getSummaryPage().summaryUndoButton().isEnabled());

    // A second edit; the keyboard's undo takes it back through the model's history.
    clickCell (kickRow, 3);
    EXPECT_EQ (e.getPatternSummary().summaryGrid.get (kickRow, 3), 1);
    EXPECT_TRUE (e.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (e.getPatternSummary().summaryGrid.get (kickRow, 3), 0);

    e.getSummaryPage().summaryUndoButton().onClick();
    EXPECT_EQ (e.getPatternSummary().summaryGrid.get (kickRow, 2), 0);
    e.getSummaryPage().summaryRedoButton().onClick();
    EXPECT_GT (e.getPatternSummary().summaryGrid.get (kickRow, 2), 0);

    // The pattern play slot holds a play icon button: its click plays the pattern, and it lights.
    auto& media = face;
    ASSERT_EQ (media.getParentComponent(), &e.getSummaryPage().patternPlayButton());
    EXPECT_EQ (media.type, 0);
    EXPECT_EQ (media.getBounds(), e.getSummaryPage().patternPlayButton().getLocalBounds());
    media.onClick();
    EXPECT_TRUE (p.isPatternPlaying());
    e.timerCallback();
    EXPECT_TRUE (media.lit);
    media.onClick();
    EXPECT_FALSE (p.isPatternPlaying());
    e.timerCallback();
    EXPECT_FALSE (media.lit);

    // Pattern play in MIDI mode starts the pattern player with the grid.
    e.getSummaryPage().patternPlayButton().setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (p.isPatternPlaying());
    EXPECT_GT (p.getPatternGrid().get (kickRow, 2), 0);
    // The tick shows the player's step on the grid.
    p.setPatternPosition (5.3);
    e.timerCallback();
    EXPECT_EQ (e.getPatternSummary().previewStep, 5);
    e.getSummaryPage().patternPlayButton().setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (p.isPatternPlaying());
    e.timerCallback();
    EXPECT_EQ (e.getPatternSummary().previewStep, -1);

    // Next and previous step through the patterns.
    e.getSummaryPage().nextPatternButton().onClick();
    EXPECT_EQ (e.getPatternSummary().archetypeIndex, 1);
    ASSERT_NE (e.getPatternSummary().currentPattern(), nullptr);
    EXPECT_DOUBLE_EQ (e.getPatternSummary().currentPattern()->firstBarStart, 2.0);
    EXPECT_DOUBLE_EQ (e.getPatternSummary().currentPattern()->firstBarEnd, 4.0);
    e.getSummaryPage().prevPatternButton().onClick();
    EXPECT_EQ (e.getPatternSummary().archetypeIndex, 0);

    // A muted row is sent empty to the player.
    e.getPatternSummary().rowMuted[(size_t) kickRow] = true;
    face.onClick();
    ASSERT_TRUE (p.isPatternPlaying());
    EXPECT_EQ (p.getPatternGrid().get (kickRow, 0), 0);
    face.onClick();
    EXPECT_TRUE (e.getPatternSummary().isSummaryInstrumentAvailable (kickRow));
    EXPECT_FALSE (e.getPatternSummary().isSummaryInstrumentAvailable (8));
}

TEST (DrumWorkspace, SnapshotsOfTheEditorAndSummaryTabsWithAFixtureTrack)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    e.receiveArchetypePatterns (somePatterns());

    struct Shot
    {
        int tab;
        const char* name;
    };
    for (const auto& s : { Shot{ 1, "workspace-editor-export" }, Shot{ 0, "workspace-ai-summary" } })
    {
        SCOPED_TRACE (s.name);
        e.selectTab (tabFromInt (s.tab));
        e.updateControlsForState();
        const auto image = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
        EXPECT_NE (Snapshots::write ("editor", s.name, image), juce::File());
        if (s.tab == 1)
        {
            const auto lanes = e.getDrumEditor().getBounds().withTrimmedTop (80).reduced (4);
            EXPECT_TRUE (Snapshots::hasInk (image, lanes));
        }
        else
        {
            // The painted grid: the pattern's kick on step 1 lights its cell, step 2 stays dark.
            const auto& kick = e.getSurface().painter.getHits().gridCells[(size_t) PatternRow::Kick];
            ASSERT_FALSE (kick[0].isEmpty());
            EXPECT_TRUE (Snapshots::hasInk (image, e.currentLayout().leftSummaryPanel.reduced (2)));
            const auto lower = [&image] (juce::Rectangle<float> c)
            { return image.getPixelAt ((int) c.getCentreX(), (int) (c.getY() + c.getHeight() * 0.75f)); };
            EXPECT_GT ((int) lower (kick[0]).getGreen(), (int) lower (kick[1]).getGreen() + 40);
        }
    }
}

TEST (DrumWorkspace, AnAuditionsEndRestoresTheLanesMix)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    auto& toms = w.laneOf (DrumChannel::Toms);
    toms.model.threshold = 0.42f;
    toms.muteButton.setToggleState (true, juce::sendNotificationSync);
    e.getModel().setTab (EditorTab::sampleExtractor);
    e.startRegionAudition (0.5, 1.0, (int) DrumChannel::Toms);
    EXPECT_FLOAT_EQ (w.processor.getDrumMixer().getGateThreshold (3), 0.0f);   // the audition opens the gate
    e.endRegionAudition();
    EXPECT_FLOAT_EQ (w.processor.getDrumMixer().getGateThreshold (3), 0.42f);
    EXPECT_TRUE (w.processor.getDrumMixer().isMuted (3));
    EXPECT_FALSE (w.processor.getDrumMixer().isMuted (0));
}

TEST (DrumWorkspace, JumpToEditorShowsTheCurrentPatternInTheDrumEditor)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    e.selectTab (EditorTab::aiSummary);
    e.receiveArchetypePatterns (somePatterns());
    e.getSummaryPage().nextPatternButton().onClick();   // the pattern of bar 2 (2 s .. 4 s at 120 bpm)
    e.getSummaryPage().jumpToEditorButton().onClick();
    EXPECT_EQ (e.getDrumEditor().rangeCombo.getSelectedId(), 1);
    EXPECT_NEAR (e.getDrumEditor().rangeStart, 2.0, 1e-6);
}

// A lane edit saved with the session comes back in a new editor's lanes: the user-edit
// object the editor writes is the one it applies.
TEST (DrumWorkspace, ALaneEditSurvivesTheSessionIntoANewEditor)
{
    juce::var saved;
    double addedAt = 3.3;
    {
        Workspace w;
        w.loadFixture();
        auto& lane = w.laneOf (DrumChannel::Toms);
        lane.setBounds (0, 0, 1000, 200);
        lane.setViewRange (0.0, 4.0, 120.0, 0.0, w.e().getDrumEditor().beatGrid);
        LaneTest::press (lane, addedAt);
        LaneTest::release (lane, addedAt);
        saved = buildUserEditsJson (w.e().gatherUserEdits());
    }

    Workspace fresh;
    fresh.loadFixture();
    fresh.e().applyUserEditsObject (saved, true);
    const auto& hits = fresh.laneOf (DrumChannel::Toms).model.hits;
    EXPECT_TRUE (std::any_of (hits.begin(), hits.end(),
                              [addedAt] (const LaneHit& h) { return h.user && std::abs (h.time - addedAt) < 0.3; }));
    EXPECT_FALSE (fresh.e().getModel().hasUnsavedEdits);
}

TEST (DrumWorkspace, TheSummaryShowsTheExtractorsCompactFormAndItsOwnTabTheFullForm)
{
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    ASSERT_NE (e.getExtractorPanel(), nullptr);
    auto& panel = *e.getExtractorPanel();

    e.selectTab (EditorTab::aiSummary);
    EXPECT_TRUE (panel.isEmbedded());
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getParentComponent(), &e);
    EXPECT_EQ (panel.getBounds(), e.currentLayout().sampleExtractor);
    EXPECT_FALSE (panel.sampleTree.isVisible());
    EXPECT_FALSE (panel.instrumentCombo.isVisible());
    // Every control the compact form shows lies whole inside the Best Samples box.
    int shown = 0;
    for (auto* c : panel.getChildren())
        if (c->isVisible() && ! c->getBounds().isEmpty())
        {
            ++shown;
            EXPECT_TRUE (panel.getLocalBounds().contains (c->getBounds()))
                << c->getName() << " " << c->getBounds().toString();
        }
    EXPECT_GE (shown, 8 + 8 + 3);   // pads, knobs, EQ view, NORMALIZE and REVERSE

    e.selectTab (EditorTab::sampleExtractor);
    EXPECT_FALSE (panel.isEmbedded());
    EXPECT_TRUE (panel.sampleTree.isVisible());
    EXPECT_FALSE (panel.aiBuilderButton.isVisible());

    e.selectTab (EditorTab::editorExport);
    EXPECT_FALSE (panel.isVisible());
    e.selectTab (EditorTab::aiSummary);
    EXPECT_TRUE (panel.isEmbedded());
}

TEST (DrumWorkspace, EveryComboShowsEachOfItsItemsWhole)
{
    // Each combo of the two pages, at the size the layout gives it: the text its look shows
    // for every item fits the look's text area in the look's font, clear of the arrow.
    Workspace w;
    w.loadFixture();
    auto& e = w.e();
    auto items = [] (juce::ComboBox& box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i));
        return texts;
    };
    auto checkDrawnText = [&] (juce::ComboBox& box, auto* look, const char* what)
    {
        SCOPED_TRACE (what);
        ASSERT_NE (look, nullptr) << "the combo does not use its own look";
        ASSERT_FALSE (box.getBounds().isEmpty());
        ASSERT_GT (box.getNumItems(), 0);
        const int width = box.getWidth(), height = box.getHeight();
        const auto area = look->textArea (width, height);
        const float arrowLeft = (float) width - 10.0f - 2.5f;
        for (const auto& item : items (box))
        {
            const auto shown = look->shownText (item);
            const float textWidth = look->textFont().getStringWidthFloat (shown);
            EXPECT_LE (textWidth, (float) area.getWidth()) << item << " shows " << shown;
            EXPECT_LE ((float) area.getCentreX() + textWidth / 2.0f, arrowLeft) << item << " shows " << shown;
        }
    };

    e.selectTab (EditorTab::editorExport);
    auto& range = e.getDrumEditor().rangeCombo;
    EXPECT_EQ (range.getBounds(), e.currentLayout().drumRangeBox);
    checkDrawnText (range, dynamic_cast<RangeComboLookAndFeel*> (&range.getLookAndFeel()), "range");
    auto& snap = w.laneOf (DrumChannel::HiHats).snapCombo;
    checkDrawnText (snap, dynamic_cast<ChannelSnapComboLF*> (&snap.getLookAndFeel()), "lane snap");

    // The time signature's text is the combo's own label, placed and styled by its look.
    e.selectTab (EditorTab::aiSummary);
    auto& sig = e.getTransportBar().timeSignatureBox();
    auto* sigLook = dynamic_cast<TimeSigComboLF*> (&sig.getLookAndFeel());
    ASSERT_NE (sigLook, nullptr);
    juce::Label label;
    sig.setBounds (e.currentLayout().timeSignatureBox);
    sigLook->positionComboBoxText (sig, label);
    const auto border = label.getBorderSize();
    for (const auto& item : items (sig))
        EXPECT_LE (label.getFont().getStringWidthFloat (item) + (float) border.getLeftAndRight(),
                   (float) label.getWidth())
            << item;
}
