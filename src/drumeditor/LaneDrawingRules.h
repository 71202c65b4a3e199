#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Rules of the lane drawing that tests check without painting: the beat-grid line step
// and the gate regions the drum channel's gate opens over.
namespace LaneDrawingRules
{
    struct GridLineStep
    {
        double start = 0.0;   // first beat position to try
        double step = 4.0;    // beats between lines
    };

    // sub: the lane's snap step in beats (0 for none, shown as 1/4); b0, b1: the view in
    // beats; bodyWidth in pixels. Bars only below 12 px per beat, beats only when a
    // sub-beat would be narrower than 4.5 px, and bars when more than 1500 lines would show.
    GridLineStep gridLineStep (double sub, double b0, double b1, double bodyWidth);

    struct TimeRegion
    {
        double start = 0.0, end = 0.0;
        bool operator== (const TimeRegion& o) const { return start == o.start && end == o.end; }
    };

    struct GateRegions
    {
        std::vector<TimeRegion> raw;     // runs of frames at or above the threshold
        std::vector<TimeRegion> gated;   // widened by attack and release, overlaps merged
    };

    // Frames from 2 s before to 2 s after the view; a frame is open when value / visibleMax
    // reaches the threshold.
    GateRegions gateRegions (const juce::Array<double>& envelope, double envelopeSeconds, double visibleMax,
                             float threshold, double viewStart, double viewEnd, double attackMs, double releaseMs);
}
