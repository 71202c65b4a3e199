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

// Whole pixel columns [left, right) of a panel.
struct PixelSpan
{
    int left = 0, right = 0;
    bool operator== (const PixelSpan& o) const { return left == o.left && right == o.right; }
};

// Spans given in order of their left edge, overlapping ones joined (touching ones stay
// apart): the same pixels as their union, built in one pass.
std::vector<PixelSpan> joinOverlappingSpans (const std::vector<PixelSpan>& ordered);

// Below this many pixels per beat the grid shows bars only, and the hits are too close
// to tell apart one by one: the drawing then composes what each pixel column holds.
constexpr double denseBelowPixelsPerBeat = 12.0;
bool drawsByColumn (double b0, double b1, double bodyWidth);

// One hit marker as the drawing places it: the x of its line and dot, the y of its dot
// (smaller is stronger), the x of its block, and whether the user placed it.
struct HitMark
{
    float x = 0.0f, dotY = 0.0f, blockX = 0.0f;
    bool user = false;
};

// Lines of one colour, the given width and alpha, drawn one over another centred on xs
// (pixels from column 0): per column [0, columns) the opacity they leave, 1 minus the
// product of (1 - alpha x the part of the column each line covers).
std::vector<float> stackedLineOpacity (const std::vector<float>& xs, float width, float alpha, int columns);

// Blocks of a width drawn one over another from left to right, each covering those before
// it, with a 1 px outline inset by half a pixel: per column [0, columns) the part where a
// fill shows and the part where an outline shows. Only for blocks of 3 px or less, whose
// outline leaves no inside.
struct BlockColumns
{
    std::vector<float> fill, outline;
};
BlockColumns overlappingBlocks (std::vector<float> lefts, float width, int columns);
}
