// The tempo controls of the results header: the tempo box, "Match", the dynamic grid
// toggle, "RESET GRID", the tempo tapper, the tempo debug window and the custom click
// import of the Library menu. The value rules live in TempoControls; here they are
// applied to the editor, the processor and the grid.
#include "editor/TessikAudioProcessorEditor.h"
#include "engine/CustomClickImport.h"
#include "engine/GridBuilder.h"
#include "engine/TempoReadout.h"
#include "core/LibraryLocation.h"

// Carries each tempo change from its control to the model, the processor and the beat grid. Most
// handlers copy the editor's values into a TempoControls, let it apply the rule, and write the
// result back with takeTempoControls before the grid is rebuilt, because the rebuild reads the
// model. The tempo box is not part of that write-back, so handlers set it separately and choose
// whether the change should run applyEditedBpm. The rebuild then feeds the metronome, the
// read-outs and the debug window. The click import at the end shares the section but not this
// path.
TempoControls TessikAudioProcessorEditor::tempoControlsFromEditor() const
{
    TempoControls t;
    t.tempoBox = tempoBoxValue();
    t.baseGridBpm = model.beatGrid.baseGridBpm;
    t.originalBpm = model.analysis.originalBpm;
    t.dynamicMode = model.beatGrid.dynamicMode;
    t.matchedBpmState = model.beatGrid.matchedBpmState;
    t.gridOffset = model.analysis.gridOffset;
    t.gridShift = model.analysis.gridShift;
    t.pivotTime = model.analysis.pivotTime;
    t.primaryAnchor = model.analysis.primaryAnchor;
    t.secondaryAnchors = model.analysis.secondaryAnchors;
    return t;
}

// Leaves t.tempoBox unapplied: a caller with a new tempo passes it to setTempoBoxValue itself. The
// toggle is set without notification, so writing the mode back does not count as a click on it.
void TessikAudioProcessorEditor::takeTempoControls (const TempoControls& t)
{
    model.beatGrid.baseGridBpm = t.baseGridBpm;
    model.analysis.originalBpm = t.originalBpm;
    model.beatGrid.dynamicMode = t.dynamicMode;
    model.beatGrid.matchedBpmState = t.matchedBpmState;
    model.analysis.gridOffset = t.gridOffset;
    model.analysis.gridShift = t.gridShift;
    model.analysis.pivotTime = t.pivotTime;
    model.analysis.primaryAnchor = t.primaryAnchor;
    model.analysis.secondaryAnchors = t.secondaryAnchors;
    transportBar->matchButton().setButtonText (t.matchButtonText());
    transportBar->dynamicGridButton().setToggleState (model.beatGrid.dynamicMode, juce::dontSendNotification);
}

// Previews a shift without committing it: copies of the beats and measures are moved while the
// model keeps its own. With a shift of 0.02, beats at 0.50 and 1.00 click at 0.52 and 1.02.
void TessikAudioProcessorEditor::showGridShift (double shift)
{
    // The source follows the mode, so the preview moves the grid that is in use.
    auto beats = model.beatGrid.dynamicMode ? model.beatGrid.beatTimes : model.beatGrid.staticBeatTimes;
    for (auto& beat : beats)
        beat += shift;
    audioProcessor.setMetronome (isMetronomeOn(), beats, 0.0);

    if (bpmDebugWindow != nullptr && bpmDebugWindow->isVisible())
    {
        auto measures = model.beatGrid.measureTempos;
        for (auto& m : measures)
        {
            // Both ends move by the same amount, so a measure keeps its length and its tempo.
            m.start += shift;
            m.end += shift;
        }
        // A negative anchor is passed on unshifted. Otherwise -1.0 with a shift of 1.5 would
        // arrive as 0.5 and look like a real position.
        const auto anchor = model.analysis.primaryAnchor;
        bpmDebugWindow->setMeasures (
            measures, model.beatGrid.baseGridBpm > 0.0 ? model.beatGrid.baseGridBpm : tempoBoxValue(),
            anchor >= 0.0 ? anchor + shift : anchor, model.beatGrid.dynamicMode, model.timeline.playheadPos);
    }
}

double TessikAudioProcessorEditor::tempoBoxValue() const
{
    return transportBar->tempo();
}

// Without notify only the box changes, and the caller has to update the processor and the grid.
// With notify, a value the box already shows still triggers nothing.
void TessikAudioProcessorEditor::setTempoBoxValue (double bpm, bool notify)
{
    // Like a typed tempo, a new shown value reaches the grid when notify is set.
    if (transportBar->setTempo (bpm) && notify)
        applyEditedBpm();
}

void TessikAudioProcessorEditor::applyEditedBpm()
{
    // The box shows what it holds, within its range, whatever was typed.
    const auto value = tempoBoxValue();
    // Writes the value back into the box so its text matches; the result is ignored because this
    // method is already the handler.
    transportBar->setTempo (value);

    auto t = tempoControlsFromEditor();
    // matchPressed sets bpmSyncing around its own change, which lets this rule tell it from a
    // tempo the user entered.
    const bool userEdit = t.tempoBoxEdited (bpmSyncing);
    // Has to come before the rebuild, which takes its tempo from the model's baseGridBpm and the
    // box.
    takeTempoControls (t);
    if (userEdit)
        markUnsavedEdits();
    rebuildBeatGrid();
    // The rebuild may have sent the processor a tempo from its read-out; the value read at the
    // start is sent after it and is the one that stays.
    audioProcessor.setBpm (value);
    updateControlsForState();
    repaint();
}

// Uses the average tempo the last grid rebuild stored. When the rule refuses, nothing has been
// changed yet, because t is only a copy.
void TessikAudioProcessorEditor::matchPressed()
{
    auto t = tempoControlsFromEditor();
    if (! t.match (model.beatGrid.dynamicAverageBpm))
        return;
    // Stored before the box changes, since applyEditedBpm takes a fresh copy of the controls from
    // the model and would otherwise miss the matched state.
    model.beatGrid.matchedBpmState = true;
    transportBar->matchButton().setButtonText (t.matchButtonText());
    // The flag is needed only during the call, because applyEditedBpm runs inside it. As the
    // change may then not count as a user edit, the edit is marked explicitly afterwards.
    bpmSyncing = true;
    setTempoBoxValue (t.tempoBox, true);
    bpmSyncing = false;
    markUnsavedEdits();
    updateControlsForState();
}

// A tempo of zero or less from the rule leaves the box and the processor as they are.
void TessikAudioProcessorEditor::setDynamicGridMode (bool on, bool rebuild)
{
    auto t = tempoControlsFromEditor();
    const auto tempo = t.setDynamicMode (on);
    takeTempoControls (t);
    if (tempo > 0.0)
    {
        setTempoBoxValue (tempo, false);
        audioProcessor.setBpm (tempo);
    }
    // Despite its name, this flag does not recompute beat times: tempoActions is told and the
    // controls are refreshed. A caller that needs new times runs rebuildBeatGrid itself, as
    // dynamicGridToggled does.
    if (rebuild)
    {
        tempoActions->beatGridRebuilt();
        updateControlsForState();
        repaint();
    }
}

void TessikAudioProcessorEditor::dynamicGridToggled (bool on)
{
    setDynamicGridMode (on, false);
    markUnsavedEdits();
    rebuildBeatGrid();
    updateControlsForState();
    repaint();
}

// A false result from the rule ends the method before the model or the unsaved flag is touched.
// The box is set without notify because the rebuild follows here anyway and would otherwise run
// twice.
void TessikAudioProcessorEditor::resetGridPressed()
{
    auto t = tempoControlsFromEditor();
    if (! t.resetGrid())
        return;
    takeTempoControls (t);
    setTempoBoxValue (t.tempoBox, false);
    audioProcessor.setBpm (t.tempoBox);
    markUnsavedEdits();
    rebuildBeatGrid();
    updateControlsForState();
    if (bpmDebugWindow != nullptr)
        bpmDebugWindow->highlightTime (model.timeline.playheadPos);
    repaint();
}

// The notify path does the rest: if the shown tempo changes, applyEditedBpm updates the processor
// and rebuilds the grid. bpmSyncing stays unset, so the edit is judged like a typed one.
void TessikAudioProcessorEditor::tappedTempo (double bpm)
{
    auto t = tempoControlsFromEditor();
    t.tappedTempo (bpm);
    takeTempoControls (t);
    setTempoBoxValue (t.tempoBox, true);
    repaint();
}

void TessikAudioProcessorEditor::showTempoTapper (juce::Component& anchor)
{
    tempoTapper->show (anchor, this, ! isMetronomeOn());
}

//==============================================================================
void TessikAudioProcessorEditor::bpmDebugToggled (bool open)
{
    // Closing only hides the window, so the next opening reuses it with its callbacks.
    if (! open)
    {
        if (bpmDebugWindow != nullptr)
            bpmDebugWindow->setVisible (false);
        return;
    }
    if (bpmDebugWindow == nullptr)
    {
        // The window's callbacks reach the editor through a weak pointer and do nothing once it is
        // gone.
        juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
        bpmDebugWindow = std::make_unique<DynamicBpmDebugWindow> (
            [weak]
            {
                // Released without notification, so the button does not call back into
                // bpmDebugToggled.
                if (weak != nullptr)
                    weak->getTransportBar().bpmDebugButton().setToggleState (false, juce::dontSendNotification);
            },
            [weak] (double t)
            {
                if (weak == nullptr)
                    return;
                weak->seekAndFollow (t);
                // The playhead is read back from the model after the seek, so the drum editor and
                // the window show the position the editor settled on, not the requested t.
                weak->setDrumEditorPlayhead (weak->model.timeline.playheadPos);
                if (weak->bpmDebugWindow != nullptr)
                    weak->bpmDebugWindow->highlightTime (weak->model.timeline.playheadPos);
            });
    }
    // Refilled at each opening, because showGridShift updates the window only while it is visible.
    // A base tempo of zero or less gives way to the tempo box.
    bpmDebugWindow->setMeasures (model.beatGrid.measureTempos,
                                 model.beatGrid.baseGridBpm > 0.0 ? model.beatGrid.baseGridBpm : tempoBoxValue(),
                                 model.analysis.primaryAnchor, model.beatGrid.dynamicMode, model.timeline.playheadPos);
    bpmDebugWindow->setVisible (true);
    bpmDebugWindow->toFront (true);
}

//==============================================================================
void TessikAudioProcessorEditor::chooseCustomClickFile (bool isHigh)
{
    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
    services.choosers.chooseFileToOpen (isHigh ? "Select Custom Metronome High Click (Beat 1) WAV..."
                                               : "Select Custom Metronome Low Click (Beats 2-4) WAV...",
                                        {}, {},
                                        [weak, isHigh] (const juce::File& chosen)
                                        {
                                            // An empty File means there is no choice to import.
                                            if (weak != nullptr && chosen != juce::File())
                                                weak->importCustomClick (isHigh, chosen);
                                        });
}

void TessikAudioProcessorEditor::importCustomClick (bool isHigh, const juce::File& chosen)
{
    const auto result = CustomClickImport::run (formatManager, isHigh, chosen, exportBitsPerSample(),
                                                LibraryLocation::ensureLibraryFolders());
    // Loaded before the title is checked, so a success that has no message still brings in the new
    // click.
    if (result.success)
        audioProcessor.loadClickSounds (0.0);
    if (result.title.isEmpty())
        return;
    MessageBoxRequest request;
    request.icon = result.success ? MessageBoxRequest::Icon::information : MessageBoxRequest::Icon::warning;
    request.title = result.title;
    request.message = result.message;
    request.buttons = { "OK" };
    services.dialogs.show (request, {});
}

//==============================================================================
void TessikAudioProcessorEditor::rebuildBeatGrid()
{
    // Collects the grid's inputs from the model and the box, computes the grid from the drum hits,
    // and stores the result. Callers must have written their tempo, shift and mode to the model
    // first.
    GridBuilder::Request request;
    request.trackLength = trackLength();
    request.tempo = GridBuilder::gridTempo (model.beatGrid.baseGridBpm, tempoBoxValue());
    request.anchor =
        GridBuilder::gridAnchor (model.analysis.anchorTime, model.analysis.analysisGrid, model.analysis.rawPeaks);
    request.gridOffset = model.analysis.gridOffset;
    request.gridShift = model.analysis.gridShift;
    request.pivotTime = model.analysis.pivotTime;
    request.dynamicMode = model.beatGrid.dynamicMode;
    // The explicit return type hands out a reference; without it the lambda would copy the peak
    // array at each call.
    const auto peaks = [this] (DrumChannel c) -> const juce::Array<double>&
    { return model.analysis.channelPeaks[(size_t) c]; };
    const auto hits = TempoHits::fromArrays (peaks (DrumChannel::Kick), peaks (DrumChannel::Snare),
                                             peaks (DrumChannel::Clap), model.analysis.rawPeaks);
    const auto result = GridBuilder::rebuildBeatGrid (request, hits);
    if (! result.built)
        return;   // no track: the old grid stays

    model.beatGrid.staticBeatTimes = result.staticBeatTimes;
    model.beatGrid.beatTimes = result.beatTimes;
    model.beatGrid.measureTempos = result.measureTempos;
    // The anchors are written back too, so the next copy of the tempo controls starts from the
    // ones this grid was built on.
    model.analysis.primaryAnchor = result.primaryAnchor;
    model.analysis.secondaryAnchors = result.secondaryAnchors;

    const auto readout = TempoReadout::compute (model.beatGrid.dynamicMode, model.beatGrid.matchedBpmState,
                                                result.tempo, model.beatGrid.beatTimes, model.beatGrid.measureTempos);
    if (readout.update)
    {
        model.beatGrid.dynamicAverageBpm = readout.averageBpm;
        transportBar->dynamicAverageLabel().setText (readout.label, juce::dontSendNotification);
        // Notify must stay false: applyEditedBpm would call this method again from within itself.
        if (readout.setTempoBox)
            setTempoBoxValue (readout.tempoBoxValue, false);
        audioProcessor.setBpm (readout.processorBpm);
    }

    audioProcessor.setMetronome (isMetronomeOn(), model.beatGrid.beatTimes, 0.0);
    // A hidden window is refreshed as well, unlike in showGridShift.
    if (bpmDebugWindow != nullptr)
        bpmDebugWindow->setMeasures (model.beatGrid.measureTempos, result.tempo, model.analysis.primaryAnchor,
                                     model.beatGrid.dynamicMode, model.timeline.playheadPos);
    // Comes last, when the model already holds the new grid and the processor its beats.
    tempoActions->beatGridRebuilt();
}
