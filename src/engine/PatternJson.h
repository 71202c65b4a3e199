#pragma once

#include "core/ArchetypePattern.h"
#include <juce_core/juce_core.h>
#include <vector>

// The frequent patterns as stored with the user edits: an array of pattern objects with
// the tick lists in pattern-row order (kick, snare, clap, hats, open_hat, crash, ride, toms),
// then bar_count, first_bar_index, first_bar_start, first_bar_end, time_sig_bars.
// The shaker list is neither written nor read.
juce::var writePatternsJson (const std::vector<ArchetypePattern>& patterns);

// Reads such an array back. Elements that are not objects are skipped. Values from the
// file are range-checked: a tick outside the two-bar pattern (0..7679) is dropped, and
// time_sig_bars other than 2 reads as 1, so no pattern can address a cell outside the
// 9 x 32 grid.
std::vector<ArchetypePattern> readPatternsJson (const juce::var& json);
