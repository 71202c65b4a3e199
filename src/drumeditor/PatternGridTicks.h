#pragma once

#include "core/ArchetypePattern.h"
#include "core/PatternGrid.h"
#include <juce_core/juce_core.h>
#include <vector>

// Conversions between a pattern's tick lists and the 9 x 32 step grid of the summary page.
namespace PatternGridTicks
{
// The tick list of a grid row (PatternRow order 0..7); null for the shaker row.
std::vector<int>* rowField (ArchetypePattern& p, int row);
const std::vector<int>* rowField (const ArchetypePattern& p, int row);

// Each step with n sub-hits gives n evenly spaced ticks inside its 240; only the
// pattern's 16 x bars steps count.
std::vector<int> gridRowToTicks (const PatternGrid& grid, int row, int bars);
// Adds ticks into a row: one sub-hit per tick in step tick / 240, at most 4 per step.
// Ticks before the pattern start or past step 31 are skipped.
void countHitsIntoGridRow (PatternGrid& grid, const std::vector<int>& ticks, int row);
// The grid of a pattern's eight rows.
PatternGrid gridOfPattern (const ArchetypePattern& p);

// A cell's count after a click: left counts 1, 2, 3, 4, 1 ...; right empties it.
int clickedCount (int current, bool rightClick) noexcept;

// "2/3 | Bar 9-10 (0:16 - 0:20)".
juce::String patternLabel (const ArchetypePattern& p, int index, int count);
}
