#pragma once

#include "core/LaneMidiNote.h"
#include <juce_core/juce_core.h>
#include <vector>

// The drum editor's MIDI files: one per lane, all lanes as separate files, or all lanes
// in one drum-kit file. These functions only name and write files; choosing the folder,
// the prompts and the drag are the handler's.
namespace DrumMidiExport
{
// One lane with its notes for the current range, in lane order (KICK ... SHAKER).
struct LaneNotes
{
    juce::String laneName;
    std::vector<LaneMidiNote> notes;
};

// What the drum editor offers at the moment of the export.
struct Input
{
    int rangeId = 5;   // range combo id: 1..4 fixed bar counts, 5 whole track
    double rangeStartSeconds = 0.0;
    double rangeEndSeconds = 0.0;
    double rangeStartBeat = 0.0;
    std::vector<LaneNotes> lanes;
};

// What a write did: the files written and the files that could not be.
struct WriteResult
{
    juce::Array<juce::File> written;
    juce::Array<juce::File> failed;
    bool ok() const { return failed.isEmpty() && ! written.isEmpty(); }
};

juce::String rangeTag (int rangeId);                        // "4-4", "8-4", "16-4", "32-4", "Free"
juce::String baseName (const Input& input);                 // Drum_MIDI_<tag>_01m05s_to_02m10s
juce::String laneFileStem (const juce::String& laneName);   // "-" becomes "_"
int generalMidiNote (const juce::String& laneName);         // KICK 36 ... SHAKER 70; 60 unknown
bool isShaker (const juce::String& laneName);

// The bar that becomes tick 0: from the range's start beat for the fixed ranges, else
// (and when that is below 1) the lowest bar among the given notes (1 when none).
int firstBar (const Input& input, const std::vector<LaneMidiNote>& exportedNotes);
// The notes of every lane but SHAKER, in lane order.
std::vector<LaneMidiNote> notesOfAllLanes (const Input& input);
bool anyLaneHasNotes (const Input& input);

// One lane as <folder>/<fileName>, note 60, lane name as track name.
WriteResult writeLaneFile (const Input& input, const LaneNotes& lane, const juce::File& file);

// Every lane but SHAKER with notes as <folder>/<prefix><lane stem><suffix>.mid.
WriteResult writeLaneFiles (const Input& input, const juce::File& folder, const juce::String& prefix,
                            const juce::String& suffix);

// Every lane but SHAKER in one sequence on its General-MIDI note, track name
// "ZORVEL Drums". Nothing is written when no lane has notes.
WriteResult writeOneFile (const Input& input, const juce::File& file);
}
