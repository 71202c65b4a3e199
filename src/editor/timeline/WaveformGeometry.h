#pragma once

#include "engine/WaveformBandFrame.h"
#include <juce_graphics/juce_graphics.h>
#include <vector>

// The arithmetic of the editor's waveform views, kept apart from the drawing so that it can
// be checked value by value: pixel columns of the three-band waveform, gate regions of the
// onset envelope, beat marks of the results overview and trim-handle picking.
namespace WaveformGeometry
{
// x of a time in a strip showing [start, start + span], and back.
double timeToX (double t, double start, double span, int stripX, int stripWidth);
double xToTime (double x, double start, double span, int stripX, int stripWidth);

// One pixel column of the source waveform: half-heights of the three bands and of the
// full signal (pixels, at least 0.5) and the column's mixed colour.
struct BandColumn
{
    float low = 0.5f, mid = 0.5f, high = 0.5f, full = 0.5f;
    juce::Colour colour;
    float largestBand() const noexcept { return juce::jmax (low, mid, high); }
    // The full peak stands above every band by more than 0.8 px.
    bool showsPeakLines() const noexcept { return largestBand() + 0.8f < full; }
};

// The column colour of a frame mix: low shows blue, mid orange, high white.
juce::Colour bandColour (float low, float mid, float high);

std::vector<BandColumn> bandColumns (const std::vector<WaveformBandFrame>& frames, double sampleRate, int frameSize,
                                     double start, double span, int width, int height);

// Three-tap smoothing of the heights, only with three columns or more (the edge columns
// stand in for their missing neighbour).
void smoothColumns (std::vector<BandColumn>& columns);

// Envelope normaliser: the largest value (at least 0.0001); a largest value below 0.15
// leaves the values as they are (1).
double envelopeNormaliser (const std::vector<double>& envelope);

struct TimeRegion
{
    double start = 0.0, end = 0.0;
    bool operator== (const TimeRegion& o) const noexcept { return start == o.start && end == o.end; }
};

struct GateRegions
{
    std::vector<TimeRegion> raw;    // runs of frames at or above the threshold
    std::vector<TimeRegion> held;   // each raw region widened by attack and release, merged
};

// Gate regions from the frames between from and to (seconds); frameSeconds is the
// length of one envelope frame.
GateRegions gateRegions (const std::vector<double>& envelope, double normaliser, double threshold, double frameSeconds,
                         double from, double to, double attackMs, double releaseMs);

// The grid marks of the results overview for the beats in use.
struct BeatMark
{
    bool isBar = false;
    double time = 0.0;
    float x = 0.0f;
    int barNumber = 0;     // bars: numbered from the first bar at or after 0 s
    int beatInBar = 0;     // 1..4
    bool suffix = false;   // bars: ".1" shows (35 px a beat)
};
std::vector<BeatMark> resultsBeatMarks (const std::vector<double>& beats, double tempo, double start, double end,
                                        int stripX, int stripWidth);

// Which trim handle a press or hover at x takes: within the radius of its x, the nearer
// when both are, the start handle on a tie.
enum class TrimHandle
{
    none,
    start,
    end
};
TrimHandle pickTrimHandle (double x, double startHandleX, double endHandleX, double radius);

// The selection while a handle is dragged to time t: kept at least 0.1 s long.
struct Trim
{
    double start = 0.0, end = 0.0;
};
Trim dragTrim (Trim trim, TrimHandle handle, double t);

// "THRESHOLD: 50%" for 0.5 (whole percent, truncated).
juce::String thresholdLabel (double threshold);
}
