#include "editor/actions/EditorTempoActions.h"
#include "editor/TessikAudioProcessorEditor.h"

void EditorTempoActions::beatGridRebuilt()
{
    auto& e = editor;
    if (e.viewState != 4)
        return;
    const auto& grid = e.dynamicMode ? e.beatTimes : e.staticBeatTimes;
    const double tempo = e.baseGridBpm > 0.0 ? e.baseGridBpm : e.tempoBoxValue();
    const double offset = e.analysis.anchorTime >= 0.0 ? e.analysis.anchorTime : e.analysis.gridOffset;
    e.drumEditor.setTempoInfo (tempo, e.trackLength(), offset, grid.isEmpty() ? nullptr : &grid);
    e.drumEditor.repaintLanes();
}
