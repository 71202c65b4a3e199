/*
 * Keeps the drum editor in step with the song's beat grid and turns a dragged bar line into a new
 * grid offset. The typed tempo, match, mode and reset requests go straight to the editor.
 */
#include "editor/actions/EditorTempoActions.h"
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/paint/EditorInputRules.h"

void EditorTempoActions::beatGridRebuilt()
{
    auto& e = editor;
    if (e.getModel().getScreen() != EditorScreen::results)
        return;
    // The dynamic mode uses its own beat times; otherwise the static ones apply.
    const auto& grid = e.model.beatGrid.dynamicMode ? e.model.beatGrid.beatTimes : e.model.beatGrid.staticBeatTimes;
    // A base tempo of 0 means none is known, so the tempo box supplies it.
    const double tempo = e.model.beatGrid.baseGridBpm > 0.0 ? e.model.beatGrid.baseGridBpm : e.tempoBoxValue();
    // A negative anchor time means no anchor; 0.0 is a valid one and wins over the grid offset.
    const double offset =
        e.getModel().analysis.anchorTime >= 0.0 ? e.getModel().analysis.anchorTime : e.getModel().analysis.gridOffset;
    e.getDrumEditor().setTempoInfo (tempo, e.trackLength(), offset, grid.isEmpty() ? nullptr : &grid);
    e.getDrumEditor().repaintLanes();
}

void EditorTempoActions::gridDragged (double pivot)
{
    auto& e = editor;
    const double firstBeat =
        e.getModel().analysis.analysisGrid.isEmpty() ? 0.0 : e.getModel().analysis.analysisGrid.getFirst();
    e.getModel().analysis.pivotTime = pivot;
    e.getModel().analysis.gridOffset = EditorInputRules::gridOffsetAfterDrag (
        pivot, e.model.beatGrid.baseGridBpm, e.tempoBoxValue(), e.getModel().analysis.anchorTime, firstBeat);
    // A dragged grid no longer counts as matched, so the flag and the button's text go back
    // together.
    e.model.beatGrid.matchedBpmState = false;
    e.getTransportBar().matchButton().setButtonText ("Match");
    e.markUnsavedEdits();
    // Rebuilt only after the pivot and offset are stored, so the new grid can take them up.
    e.rebuildBeatGrid();
    e.updateControlsForState();
}

void EditorTempoActions::tempoEdited()
{
    editor.applyEditedBpm();
}

void EditorTempoActions::matchPressed()
{
    editor.matchPressed();
}

void EditorTempoActions::dynamicGridToggled (bool on)
{
    editor.dynamicGridToggled (on);
}

void EditorTempoActions::resetGridPressed()
{
    editor.resetGridPressed();
}
