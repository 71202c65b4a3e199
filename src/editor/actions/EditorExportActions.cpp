#include "editor/actions/EditorExportActions.h"
#include "editor/TessikAudioProcessorEditor.h"

EditorExportActions::EditorExportActions (TessikAudioProcessorEditor& e)
    : editor (e)
    , patterns (
          e.services, [this] { return readState(); }, [this] { editor.patternSummary.storeGridIntoCurrentPattern(); })
{
}

FrequentPatternExporter::State EditorExportActions::readState() const
{
    auto& e = editor;
    FrequentPatternExporter::State s;
    s.song = { e.getModel().track.activeSongName,
               e.getModel().track.projectFolder,
               {},
               e.getModel().track.selectedAudioType == "DRUMS_ONLY" };
    s.beatGrid = e.drumEditor.beatGrid;
    for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
    {
        const auto notes = e.drumEditor.lane (i).collectMidiNotes (true);
        s.wholeTrackNotes.insert (s.wholeTrackNotes.end(), notes.begin(), notes.end());
    }
    s.storedPatterns = e.patternSummary.patternsByBars;
    s.grid = e.patternSummary.summaryGrid;
    s.timeSigBars = e.patternSummary.timeSigBars;
    s.patternIndex = e.patternSummary.archetypeIndex;
    s.comboTwoBars = e.timeSignatureBox.getSelectedId() == 2;
    return s;
}

void EditorExportActions::exportFrequentPatterns()
{
    patterns.exportFrequentPatterns();
}

void EditorExportActions::dragFrequentPattern (bool oneFile)
{
    patterns.dragFrequentPattern (oneFile, &editor.patternDragButton);
}
