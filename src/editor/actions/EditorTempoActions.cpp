#include "editor/actions/EditorTempoActions.h"
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/paint/EditorInputRules.h"

void EditorTempoActions::beatGridRebuilt()
{
    auto& e = editor;
    if (e.getModel().getScreen() != EditorScreen::results)
        return;
    const auto& grid = e.dynamicMode ? e.beatTimes : e.staticBeatTimes;
    const double tempo = e.baseGridBpm > 0.0 ? e.baseGridBpm : e.tempoBoxValue();
    const double offset =
        e.getModel().analysis.anchorTime >= 0.0 ? e.getModel().analysis.anchorTime : e.getModel().analysis.gridOffset;
    e.drumEditor.setTempoInfo (tempo, e.trackLength(), offset, grid.isEmpty() ? nullptr : &grid);
    e.drumEditor.repaintLanes();
}

void EditorTempoActions::gridDragged (double pivot)
{
    auto& e = editor;
    const double firstBeat =
        e.getModel().analysis.analysisGrid.isEmpty() ? 0.0 : e.getModel().analysis.analysisGrid.getFirst();
    e.getModel().analysis.pivotTime = pivot;
    e.getModel().analysis.gridOffset = EditorInputRules::gridOffsetAfterDrag (
        pivot, e.baseGridBpm, e.tempoBoxValue(), e.getModel().analysis.anchorTime, firstBeat);
    e.matchedBpmState = false;
    e.matchButton.setButtonText ("Match");
    e.markUnsavedEdits();
    e.rebuildBeatGrid();
    e.updateControlsForState();
}
