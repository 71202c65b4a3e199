#pragma once

#include "core/BeatGrid.h"
#include <vector>

// The bar, beat and sub-beat marks of the timeline ruler for a view of the song's grid.
namespace TimelineRulerGeometry
{
struct Mark
{
    enum Kind
    {
        bar,
        beat,
        subBeat
    };

    Kind kind = bar;
    double position = 0.0;   // in beats of the grid
    double time = 0.0;       // seconds
    int number = 0;          // bar number (from 1) or beat in bar (1..4); 0 for sub-beats
    bool suffix = false;     // a bar label carries ".1"
};

// Step in beats between visited positions: 4 (whole bars) below 12 px a beat, one beat
// when a sub-beat would be narrower than 4.5 px, else one sub-beat.
double stepInBeats (double pixelsPerBeat, double subBeatLength);

// Subdivisions per bar for an entry of the drum editor's snap menu ("1/4 Step" 64,
// "Beat" 4, "(none)" 0 ...; any other entry 16).
int subdivisionsForSnapName (const juce::String& entry);

// Sub-beat length in beats for a subdivision count per bar (4 when not positive).
double subBeatLength (int subdivisionsPerBar);

// The legible marks between start and end (seconds) over an area of the given width.
// More than 1500 visited positions fall back to whole bars.
std::vector<Mark> marks (const BeatGrid& grid, double start, double end, int subdivisionsPerBar, double areaWidth);
}
