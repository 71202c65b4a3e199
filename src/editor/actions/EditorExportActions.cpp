/*
 * Collects the song, grid, notes and summary settings from the editor into one State for the
 * pattern exporter, and forwards both kinds of export to it. The exporter reaches the editor
 * through two callbacks, one reading this state and one storing the grid into the current pattern.
 */
#include "editor/actions/EditorExportActions.h"
#include "editor/TessikAudioProcessorEditor.h"

// Both callbacks go through the editor member, which is declared before patterns and so is already
// bound when the exporter is built.
EditorExportActions::EditorExportActions (TessikAudioProcessorEditor& e)
    : editor (e)
    , patterns (
          e.services, [this] { return readState(); },
          [this] { editor.getPatternSummary().storeGridIntoCurrentPattern(); })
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
    s.beatGrid = e.getDrumEditor().beatGrid;
    for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
    {
        // Notes are appended lane by lane, so the combined list is not in time order across lanes.
        const auto notes = e.getDrumEditor().lane (i).collectMidiNotes (true);
        s.wholeTrackNotes.insert (s.wholeTrackNotes.end(), notes.begin(), notes.end());
    }
    s.storedPatterns = e.getPatternSummary().patternsByBars;
    s.grid = e.getPatternSummary().summaryGrid;
    s.timeSigBars = e.getPatternSummary().timeSigBars;
    s.patternIndex = e.getPatternSummary().archetypeIndex;
    s.comboTwoBars = e.getTransportBar().timeSignatureBox().getSelectedId() == 2;
    return s;
}

void EditorExportActions::exportFrequentPatterns()
{
    patterns.exportFrequentPatterns();
}

void EditorExportActions::dragFrequentPattern (bool oneFile)
{
    patterns.dragFrequentPattern (oneFile, &editor.getSummaryPage().patternDragButton());
}
