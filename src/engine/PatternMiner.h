#pragma once

#include "core/ArchetypePattern.h"
#include "core/LaneMidiNote.h"
#include "core/BeatGrid.h"
#include <vector>

// Finds the track's most frequent one- or two-bar drum patterns from the lanes' whole-track
// MIDI notes. Bars are grouped by their exact kick-and-snare figure and the figures ranked
// by how many bars share them (equal counts in ascending figure order). Each accepted figure
// becomes a pattern whose other instruments keep the ticks recurring in at least half of
// its bars, with the bar that matches the pattern best as its representative; the grid
// gives that bar's start and end. At most topN patterns, best first; bars is 1 or 2.
std::vector<ArchetypePattern> mineArchetypePatterns (const BeatGrid& grid, const std::vector<LaneMidiNote>& notes,
                                                     int topN, int bars);
