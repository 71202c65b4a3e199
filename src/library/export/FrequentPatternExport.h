#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include "core/ArchetypePattern.h"
#include "core/PatternGrid.h"
#include "library/export/DrumMidiExport.h"
#include <array>
#include <vector>

// The frequent drum patterns as MIDI files: ranked files of the mined patterns for a
// download, and the current grid as files for a drag.
namespace FrequentPatternExport
{
// Exported instruments in grid-row order (rows 0..7); the shaker is never exported.
struct Instrument
{
    juce::String fileName;   // "Kick" ... "Hi_Hats" ... "Toms"
    int note;                // General-MIDI drum note
    std::vector<int> ArchetypePattern::*ticks;
};
const std::array<Instrument, 8>& instruments();

// The ticks of one grid row over `steps` sixteenth steps: a step with count n gives
// n evenly spaced ticks inside its 240.
std::vector<int> gridRowTicks (const PatternGrid& grid, int row, int steps);

// Note pairs of one instrument: ticks sorted; each note ends 240 ticks later, or 2 ticks
// before the next tick that is more than 1 tick later when that comes first (10 ticks
// after its start when that would not be after it).
void addPatternNotes (juce::MidiMessageSequence& seq, std::vector<int> ticks, int note);

// One pattern as a drum-kit file (track name "ZORVEL Drums"). False, and nothing
// written, when the pattern has no note or the write failed.
bool writePatternMidiFile (const ArchetypePattern& pattern, const juce::File& file);

// The list a download writes for one pattern length: the stored list when it has as
// many patterns as the mined one, else the mined list; shakers emptied; the current
// pattern replaced by the grid when this is the length shown.
std::vector<ArchetypePattern> patternsToWrite (std::vector<ArchetypePattern> mined,
                                               const std::vector<ArchetypePattern>* stored, int bars,
                                               int currentTimeSigBars, int currentPatternIndex,
                                               const PatternGrid& grid);

// Writes Rank_<n>.mid for each pattern into <songPatterns>/<sub> and copies each
// written file to <target>/<sub>. When both are the same folder on disk (through ".",
// links or another spelling) the file is written once and not copied onto itself.
// A copy goes through a temporary sibling, so a failed copy never removes a file.
DrumMidiExport::WriteResult writeFrequentPatternFiles (const std::vector<ArchetypePattern>& patterns,
                                                       const juce::File& songPatterns, const juce::File& target,
                                                       const juce::String& sub);

// The grid's rows as drag files in `folder`: per instrument on note 60
// (<Name>_Rank_<rank>_<suffix>.mid) or, with oneFile, one drum-kit file
// ZORVEL_Drums_Rank_<rank>_<suffix>.mid. Two bars give 32 steps and "8_4".
DrumMidiExport::WriteResult writeGridDragFiles (const PatternGrid& grid, bool twoBars, int rank, bool oneFile,
                                                const juce::File& folder);
}
