#pragma once

#include "core/BeatGrid.h"
#include <juce_core/juce_core.h>

// The drum editor's edited range (a window of whole bars, or the whole track) and the
// zoom and scroll of the visible span inside it.
namespace EditorRange
{
struct Range
{
    int startBeat = 0;
    double start = 0.0, end = 10.0;
    juce::String label;
    bool prev = false, next = false, shiftLeft = false, shiftRight = false;
};

// The range of a range id from a start beat. False (out untouched) without a positive
// tempo and duration.
bool compute (int rangeId, int startBeat, double bpm, double durationSeconds, const BeatGrid& grid, Range& out);

struct View
{
    double start = 0.0, end = 10.0;
};

// Wheel over the lanes at time t: dy zooms about t (never below 0.3 s, never beyond the
// range), dx scrolls by half a span per unit; the view stays inside the range. False
// when the view has no span.
bool zoomOrScroll (View& view, double rangeStart, double rangeEnd, double t, double dx, double dy);
}
