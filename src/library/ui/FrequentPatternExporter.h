#pragma once

#include "editor/services/EditorServices.h"
#include "core/BeatGrid.h"
#include "library/ui/DrumMidiExporter.h"
#include "library/export/FrequentPatternExport.h"
#include <map>

// The "AI SUMMARY" page's MIDI download (ranked files of both pattern lengths into a
// chosen folder, with a copy kept in the song's MIDIs folder) and its drag of the
// current grid.
class FrequentPatternExporter
{
public:
    // What the summary page holds at the moment of the export.
    struct State
    {
        DrumMidiExporter::SongContext song;
        BeatGrid beatGrid;
        std::vector<LaneMidiNote> wholeTrackNotes;                     // all nine lanes, lane order
        std::map<int, std::vector<ArchetypePattern>> storedPatterns;   // by bar count
        PatternGrid grid;
        int timeSigBars = 1;         // the summary's current time signature in bars
        int patternIndex = 0;        // index of the current pattern
        bool comboTwoBars = false;   // the time-signature combo is at "8/4"
    };

    FrequentPatternExporter (EditorServices& services, std::function<State()> readState,
                             std::function<void()> storeGridIntoCurrentPattern = {});

    // The download button.
    void exportFrequentPatterns();
    // The drag button; oneFile when SHIFT is held. True when files were written and handed
    // to the drag.
    bool dragFrequentPattern (bool oneFile, juce::Component* dragSource = nullptr);

    // <song folder>/MIDIs.
    juce::File songMidiFolder() const;

private:
    void writeAll (juce::File target);

    EditorServices& services;
    std::function<State()> readState;
    std::function<void()> storeGrid;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FrequentPatternExporter)
};
