/*
 * Converts tick lists to sub-hit counts per 240-tick step and back, and supplies the click rule
 * and label text that go with the grid. Counting drops a tick's offset inside its step, so a round
 * trip spaces the hits evenly: ticks 250 and 470 return as 240 and 360.
 */
#include "drumeditor/PatternGridTicks.h"
#include <cmath>

namespace PatternGridTicks
{
std::vector<int>* rowField (ArchetypePattern& p, int row)
{
    switch (row)
    {
        case 0: return &p.kick;
        case 1: return &p.snare;
        case 2: return &p.clap;
        case 3: return &p.hats;
        case 4: return &p.openHat;
        case 5: return &p.crash;
        case 6: return &p.ride;
        case 7: return &p.toms;
        default: return nullptr;
    }
}

const std::vector<int>* rowField (const ArchetypePattern& p, int row)
{
    // The cast only lets both overloads share one switch; the pattern is not written, and the
    // result is const again.
    return rowField (const_cast<ArchetypePattern&> (p), row);
}

std::vector<int> gridRowToTicks (const PatternGrid& grid, int row, int bars)
{
    std::vector<int> ticks;
    const int steps = juce::jmin (16 * juce::jmax (0, bars), PatternGrid::numSteps);
    for (int s = 0; s < steps; ++s)
    {
        const int n = grid.get (row, s);
        for (int j = 0; j < n; ++j)
            ticks.push_back (s * 240 + j * (240 / n));
    }
    return ticks;
}

void countHitsIntoGridRow (PatternGrid& grid, const std::vector<int>& ticks, int row)
{
    for (int tick : ticks)
    {
        // Integer division rounds towards zero, so without this test tick -1 would count in step
        // 0.
        if (tick < 0)
            continue;
        const int step = tick / 240;
        if (! PatternGrid::contains (row, step))
            continue;
        // Adds to what the cell already holds, so a fresh count needs an empty row.
        grid.set (row, step, juce::jmin (4, grid.get (row, step) + 1));
    }
}

PatternGrid gridOfPattern (const ArchetypePattern& p)
{
    PatternGrid g;
    // Rows 0 to 7 have a tick list; row 8 would return null and must stay out of this loop.
    for (int row = 0; row < 8; ++row)
        countHitsIntoGridRow (g, *rowField (p, row), row);
    return g;
}

int clickedCount (int current, bool rightClick) noexcept
{
    if (rightClick)
        return 0;
    return current <= 0 || current >= 4 ? 1 : current + 1;
}

juce::String patternLabel (const ArchetypePattern& p, int index, int count)
{
    auto minSec = [] (double s)
    {
        const int whole = std::isfinite (s) && s > 0.0 ? (int) s : 0;
        return juce::String (whole / 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);
    };
    juce::String bars = "Bar " + juce::String (p.firstBarIndex);
    if (p.timeSigBars == 2)
        bars << "-" << juce::String (p.firstBarIndex + 1);
    // index counts from 0 and is shown plus one, while firstBarIndex is shown as stored.
    return juce::String (index + 1) + "/" + juce::String (count) + " | " + bars + " (" + minSec (p.firstBarStart)
        + " - " + minSec (p.firstBarEnd) + ")";
}
}
