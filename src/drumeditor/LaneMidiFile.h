#pragma once

#include "core/LaneMidiNote.h"
#include <vector>

// The one-lane MIDI file that a drag of a lane's name carries out of the window.
namespace LaneMidiFile
{
// "<lane> - <project>.mid"; the project keeps letters, digits, "_", "-" and blanks,
// and reads "Project" when nothing is left.
juce::String fileName (const juce::String& laneName, const juce::String& projectName);

// The program's one drum MIDI form (type 0, 960 ticks per quarter, the lane's name as
// the track name, one 240-tick C4 per note) with the bars renumbered from the earliest
// one. Returns the full path of the written file; empty for no notes or when the file
// could not be written completely.
juce::String writeDragMidiFile (const std::vector<LaneMidiNote>& notes, const juce::String& laneName,
                                const juce::String& projectName, const juce::File& folder);
}
