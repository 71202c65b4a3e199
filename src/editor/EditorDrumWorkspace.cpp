// The drum workspace: the drum editor with its nine lanes and the AI SUMMARY pattern page,
// bound to the engine, to the track's analysis and to the session. Every callback captures
// the editor by pointer; the drum editor, the lanes and the summary model are editor
// members, so none of them outlives it. The summary model reaches the engine and the editor
// through the editor's EditorPatternSummaryHost.
#include "editor/TessikAudioProcessorEditor.h"
#include "core/RegularFileInputSource.h"
#include "drumeditor/LaneSessionCommit.h"
#include "drumeditor/ui/DrumEditorEngineBinding.h"

namespace
{
// The drum editor's toolbar controls that the editor's layout places in its own toolbar row.
template<typename Fn>
void forEachToolbarControl (DrumEditorComponent& d, Fn&& fn)
{
    // Both the wiring and the layout walk this list. A control added here also needs its bounds in
    // layoutDrumWorkspace().
    juce::Component* controls[] = { &d.undoButton,       &d.redoButton,     &d.rangeCombo,      &d.prevButton,
                                    &d.rangeLabel,       &d.nextButton,     &d.shiftLeftButton, &d.offsetLabel,
                                    &d.shiftRightButton, &d.downloadButton, &d.exportButton,    &d.resetButton,
                                    &d.smartSnapButton };
    for (auto* c : controls)
        fn (*c);
}
}

// Connects the drum editor, its timeline band, the lanes and the MIDI exporter. It ends with
// refreshSummaryPage(), which uses summaryView unchecked, so that view must exist before this
// runs.
void TessikAudioProcessorEditor::wireDrumWorkspace()
{
    auto& d = drumEditor;

    // The toolbar row is the editor's: its controls become the editor's children.
    forEachToolbarControl (d, [this] (juce::Component& c) { addChildComponent (c); });

    d.setDragOutput (&services.drag, services.tempRoot);
    DrumEditorEngineBinding::bindLanes (d, audioProcessor);

    d.onSeek = [this] (double t) { audioProcessor.seek (t); };
    d.onRangeChanged = [this] (double start, double end)
    {
        drumEditor.setViewRange (start, end);
        // The playhead jumps to the new range only while the drum editor's tab is open; a range
        // change made under another tab leaves playback where it is.
        if (model.getTab() == EditorTab::editorExport)
        {
            audioProcessor.seek (start);
            drumEditor.setPlayhead (start);
        }
    };
    d.onUndoRedoStateChanged = [this] (bool canUndo, bool canRedo)
    {
        // The extractor's timeline undo and redo buttons mirror the drum editor's history.
        if (extractorPanel == nullptr)
            return;
        for (auto* c : { &extractorPanel->timelineUndoButton, &extractorPanel->timelineRedoButton })
        {
            const bool on = c == &extractorPanel->timelineUndoButton ? canUndo : canRedo;
            c->setEnabled (on);
            c->setAlpha (on ? 1.0f : 0.4f);
            c->repaint();
        }
    };
    // Each edit copies all lanes into the analysis and the user edits, which is how
    // gatherUserEdits() later finds them.
    d.onChange = [this] { commitLaneHitsToAnalysis(); };

    // The timeline band: overview, clock time and bars, all showing the drum editor's view.
    drumOverviewBar.showLabel = true;
    d.addAndMakeVisible (drumOverviewBar);
    d.addAndMakeVisible (drumSecondsRuler);
    d.addAndMakeVisible (drumTimelineRuler);
    d.onViewShown = [this] (const DrumEditorComponent::TimelineView& v)
    {
        // The bar's range stretches to the end of the view when that lies past the track: 10
        // seconds of audio viewed up to 12 gives a range of 0 to 12, so the window still fits
        // inside.
        drumOverviewBar.setRange (0.0, juce::jmax (v.totalLength, v.viewEnd), v.viewStart, v.viewEnd);
        drumSecondsRuler.setViewRange (v.viewStart, v.viewEnd);
        drumTimelineRuler.setSubdivisions (v.ticksPerBar);
        drumTimelineRuler.setTempo (v.bpm, v.gridOffset);
        if (v.grid != nullptr)
            drumTimelineRuler.setBeatGrid (*v.grid);
        drumTimelineRuler.setViewRange (v.viewStart, v.viewEnd);
    };
    d.onPlayheadShown = [this] (double t) { drumTimelineRuler.setPlayhead (t); };
    // Gestures on the band go to the drum editor instead of moving the rulers directly. The drum
    // editor owns the view, and onViewShown brings it back to all three.
    drumOverviewBar.onViewRangeChanged = [this] (double start, double end)
    { drumEditor.overviewViewChanged (start, end); };
    drumTimelineRuler.onSeek = [this] (double t) { drumEditor.rulerSeek (t); };
    drumTimelineRuler.onWheel = [this] (double t, float dx, float dy) { drumEditor.zoomOrScroll (t, dx, dy); };
    drumSecondsRuler.onWheel = [this] (double t, float dx, float dy) { drumEditor.zoomOrScroll (t, dx, dy); };
    d.onArchetypePatterns = [this] (const std::vector<ArchetypePattern>& p) { receiveArchetypePatterns (p); };
    d.downloadButton.onClick = [this] { exportAllChannelsMidi (false, false); };
    // Holding Shift as the drag begins asks for one file holding all the channels.
    d.exportButton.onDragStart = [this] (const juce::MouseEvent& e)
    { exportAllChannelsMidi (true, e.mods.isShiftDown()); };

    for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
    {
        auto& lane = d.lane (i);
        lane.onMuteSoloChanged = [this] (bool, bool) { pushLaneMuteSoloToProcessor(); };
        // The index is captured by value because the loop variable is gone by the time the button
        // is used.
        lane.onDownloadMidi = [this, i] { exportChannelMidi (i, false); };
        lane.onExportDrag = [this, i] (const juce::MouseEvent&) { exportChannelMidi (i, true); };
    }

    // The exporter is given two functions rather than data, so the lanes, range and song name are
    // read when it calls them and not frozen at wiring time.
    drumMidiExporter = std::make_unique<DrumMidiExporter> (
        services,
        [this]
        {
            DrumMidiExport::Input in;
            in.rangeId = drumEditor.rangeCombo.getSelectedId();
            in.rangeStartSeconds = drumEditor.rangeStart;
            in.rangeEndSeconds = drumEditor.rangeEnd;
            in.rangeStartBeat = drumEditor.startBeat;
            // Range choice 5 stands for the whole track; the lanes are then asked for all their
            // notes instead of those in the range.
            const bool wholeTrack = in.rangeId == 5;
            for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
            {
                auto& lane = drumEditor.lane (i);
                in.lanes.push_back ({ lane.name(), lane.collectMidiNotes (wholeTrack) });
            }
            return in;
        },
        [this]
        {
            return DrumMidiExporter::SongContext{
                model.track.activeSongName, model.track.projectFolder, {}, model.track.selectedAudioType == "DRUMS_ONLY"
            };
        });

    refreshSummaryPage();
}

void TessikAudioProcessorEditor::layoutDrumWorkspace()
{
    const auto& l = layout;
    drumEditor.undoButton.setBounds (l.drumUndoButton);
    drumEditor.redoButton.setBounds (l.drumRedoButton);
    drumEditor.rangeCombo.setBounds (l.drumRangeBox);
    drumEditor.prevButton.setBounds (l.drumPrevButton);
    drumEditor.rangeLabel.setBounds (l.drumPositionLabel);
    drumEditor.nextButton.setBounds (l.drumNextButton);
    drumEditor.shiftLeftButton.setBounds (l.drumShiftLeftButton);
    drumEditor.offsetLabel.setBounds (l.drumOffsetLabel);
    drumEditor.shiftRightButton.setBounds (l.drumShiftRightButton);
    drumEditor.downloadButton.setBounds (l.drumDownloadButton);
    drumEditor.exportButton.setBounds (l.drumExportButton);
    drumEditor.resetButton.setBounds (l.drumResetEditorButton);
    drumEditor.smartSnapButton.setBounds (l.drumSmartSnapButton);

    // Each removeFromTop() shortens the band, so the order of these lines is the order on screen.
    // A band 100 high gives 20 to the overview, 20 to the clock ruler and the remaining 60 to the
    // bars.
    auto band = drumEditor.timelineBounds();
    drumOverviewBar.setBounds (band.removeFromTop (20));
    drumSecondsRuler.setBounds (band.removeFromTop (20));
    drumTimelineRuler.setBounds (band);

    // The toolbar controls are children of this editor, not of the drum editor, so hiding the drum
    // editor would leave them on screen. They are shown only for the drum MIDI sub-tab of the
    // results.
    const bool toolbarShown = model.getScreen() == EditorScreen::results && model.getTab() == EditorTab::editorExport
        && model.getSubTab() == DrumSubTab::drumsMidi;
    forEachToolbarControl (drumEditor, [toolbarShown] (juce::Component& c) { c.setVisible (toolbarShown); });
}

void TessikAudioProcessorEditor::drumWorkspaceTick()
{
    // The grid follows the pattern player: its playing step, and the bar page the tick
    // turned to (following is no edit, so the page is set without marking the session).
    const int step = patternSummary.midiPreviewActive ? patternPlayerStep() : -1;
    bool changed = step != patternSummary.previewStep;
    patternSummary.previewStep = step;
    if (model.summaryPage != patternSummary.page)
    {
        patternSummary.page = model.summaryPage;
        changed = true;
    }
    // The step and page are kept current even while the summary is hidden. Only the repaint is
    // saved, and that is limited to the pattern panel.
    if (changed && model.getTab() == EditorTab::aiSummary && model.getScreen() == EditorScreen::results)
        repaint (layout.leftSummaryPanel);
}

void TessikAudioProcessorEditor::refreshSummaryPage()
{
    summaryView->refreshPatterns();
    repaint (layout.leftSummaryPanel);
}

void TessikAudioProcessorEditor::receiveArchetypePatterns (const std::vector<ArchetypePattern>& patterns)
{
    patternSummary.receiveArchetypePatterns (patterns);
    refreshSummaryPage();
}

// Takes one snapshot and writes it to both records, so the analysis and the user edits cannot
// disagree about the lanes. Loading and restoring raise isApplyingState around this call so that
// it does not count as a user edit.
void TessikAudioProcessorEditor::commitLaneHitsToAnalysis()
{
    const auto lanes = drumEditor.snapshot();
    LaneSessionCommit::commitToAnalysis (lanes, model.analysis);
    LaneSessionCommit::commitToUserEdits (lanes, model.userEdits);
    markUnsavedEdits();
}

void TessikAudioProcessorEditor::pushLaneMuteSoloToProcessor()
{
    DrumEditorEngineBinding::pushLaneMuteSolo (drumEditor, audioProcessor);
}

bool TessikAudioProcessorEditor::exportAllChannelsMidi (bool drag, bool oneFile)
{
    return drumMidiExporter != nullptr
        && drumMidiExporter->exportAllChannelsMidi (drag, oneFile, &drumEditor.exportButton);
}

bool TessikAudioProcessorEditor::exportChannelMidi (int laneIndex, bool drag)
{
    // The index is checked before lane() is called with it; an index out of range exports nothing
    // and returns false.
    if (drumMidiExporter == nullptr || laneIndex < 0 || laneIndex >= DrumEditorComponent::numLanes)
        return false;
    return drumMidiExporter->exportChannelMidi (laneIndex, drag, &drumEditor.lane (laneIndex).exportButton);
}

// Rebuilds the drum editor from model.analysis: tempo and grid first, then each lane's hits,
// envelope and waveform, then the range and the patterns derived from them.
void TessikAudioProcessorEditor::loadDrumEditorFromAnalysis()
{
    auto& d = drumEditor;
    const auto& a = model.analysis;
    // Undo steps belong to the hits being replaced and would put the former track's notes into
    // this one.
    d.history.clear();

    // The tracked beat times are used only in dynamic mode and when there are some; otherwise the
    // analysis grid is. If the chosen one is empty, the drum editor gets a null grid and has just
    // the tempo and offset to go by.
    const auto& grid =
        model.beatGrid.dynamicMode && ! model.beatGrid.beatTimes.isEmpty() ? model.beatGrid.beatTimes : a.analysisGrid;
    // An anchor at 0.0 is valid, so only a negative one falls back: anchor -1 with grid offset
    // 0.12 gives 0.12, while anchor 0 gives 0.
    const double offset = a.anchorTime >= 0.0 ? a.anchorTime : a.gridOffset;
    d.setTempoInfo (a.detectedBpm, trackLength(), offset, grid.isEmpty() ? nullptr : &grid);
    d.setProjectName (model.track.activeSongName.isNotEmpty() ? model.track.activeSongName : juce::String ("Project"));

    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        // Peaks, onsets, paths and thumbnails are indexed by channel, which need not be the lane's
        // position, so the lane is looked up by channel.
        auto& lane = d.laneForChannel (InstrumentTable::channelAt (ch));
        lane.setHits (a.channelPeaks[(size_t) ch]);
        lane.setOnsetEnvelope (a.channelOnsets[(size_t) ch]);
        auto* thumbnail = (size_t) ch < drumThumbnails.size() ? drumThumbnails[(size_t) ch].get() : nullptr;
        if (thumbnail != nullptr && a.drumPaths.size() > ch)
        {
            const juce::File file (a.drumPaths[ch]);
            // The thumbnail takes ownership of the source, hence the bare new. A path that is
            // empty or no longer a file leaves the thumbnail's source as it was.
            if (a.drumPaths[ch].isNotEmpty() && file.existsAsFile())
                thumbnail->setSource (new RegularFileInputSource (file));
        }
        lane.setWaveformSource (thumbnail);
    }
    d.updateUndoRedoButtons();
    d.updateRange();
    d.repaintLanes();

    // The lanes' fresh hits are the session's until the user edits them.
    const bool wasApplying = model.isApplyingState;
    model.isApplyingState = true;
    commitLaneHitsToAnalysis();
    model.isApplyingState = wasApplying;

    // Has to follow setHits(), since the patterns are drawn from the lanes' hits; they return
    // through onArchetypePatterns.
    d.computeArchetypePatterns (patternSummary.timeSigBars);
    refreshSummaryPage();
}

// Puts saved lane settings and hits over those loaded from the analysis. Unlike the channel
// arrays, edits.lanes is indexed by lane position.
void TessikAudioProcessorEditor::restoreDrumEditorLanes (const UserEdits& edits)
{
    const bool wasApplying = model.isApplyingState;
    model.isApplyingState = true;
    for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
    {
        const auto& saved = edits.lanes[(size_t) i];
        auto& lane = drumEditor.lane (i);
        lane.model.threshold = saved.threshold;
        // Setting the model's threshold does not tell the engine, so the gate is set separately. A
        // negative channel means the lane has no engine channel.
        if (const int ch = DrumEditorEngineBinding::channelOfLane (lane); ch >= 0)
            audioProcessor.setGateThreshold (ch, saved.threshold);
        // Synchronous notification makes the listeners run inside this call, while isApplyingState
        // is still raised. An asynchronous one would arrive after the flag is put back and could
        // pass for a user edit.
        lane.volFader.setValue (saved.vol, juce::sendNotificationSync);
        lane.panFader.setValue (saved.pan, juce::sendNotificationSync);
        lane.attackKnob.setValue (saved.attack, juce::sendNotificationSync);
        lane.releaseKnob.setValue (saved.release, juce::sendNotificationSync);
        lane.snapCombo.setSelectedId (saved.snapId, juce::dontSendNotification);
        lane.muteButton.setToggleState (saved.mute, juce::dontSendNotification);
        lane.soloButton.setToggleState (saved.solo, juce::dontSendNotification);
        // An empty saved list leaves the hits from the analysis in place instead of clearing the
        // lane.
        if (! saved.hits.isEmpty())
            lane.replaceHits (saved.hits);
    }
    // Mute and solo were set silently above and go to the engine together, once every lane has its
    // final state.
    pushLaneMuteSoloToProcessor();
    commitLaneHitsToAnalysis();
    model.isApplyingState = wasApplying;
    drumEditor.repaintLanes();
}

// juce::Range raises an end that lies before the start to the start, so a reversed pair gives an
// empty loop and not a negative one.
juce::Range<double> TessikAudioProcessorEditor::drumEditorLoop() const
{
    return { drumEditor.rangeStart, drumEditor.rangeEnd };
}

void TessikAudioProcessorEditor::setDrumEditorPlayhead (double seconds)
{
    drumEditor.setPlayhead (seconds);
}
