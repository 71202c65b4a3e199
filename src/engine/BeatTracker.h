#pragma once

#include "TempoHits.h"
#include <vector>

// Follows a live drummer bar by bar. From one bar start (the anchor) it predicts each
// next bar start from the recent bar lengths, snaps the prediction to the nearest kick or
// snare hit, and labels every bar with how it was found (the type names of MeasureTempo).
// It runs forwards to two bars past the end of the track and backwards to the first bar
// before 0 s.
namespace BeatTracker
{
struct Input
{
    double start = 0.0;            // seconds: the pivot or the grid anchor
    bool startIsPivot = false;     // a user-placed start: no wide search for the anchor
    double beat = 0.5;             // nominal beat length in seconds (60 / tempo)
    double bar = 2.0;              // nominal bar length in seconds
    double trackLength = 0.0;      // seconds
    double snapTolerance = 0.05;   // seconds, while no bar was missed
    double minBarFactor = 0.94;    // measured bar lengths are clamped into
    double maxBarFactor = 1.06;    // minBarFactor x bar .. maxBarFactor x bar
};

struct Bar
{
    double start = 0.0;                 // seconds
    juce::String type;                  // "A1", "SNAP", "MISS", "A2+" or "GAP"
    double smoothedLength = 0.0;        // seconds
    std::vector<double> tempoHistory;   // beats per minute, oldest first
};

struct Result
{
    std::vector<Bar> bars;                  // ascending start times
    double primaryAnchor = -1.0;            // the anchor bar after snapping
    juce::Array<double> secondaryAnchors;   // bars where the grid re-locked after misses
};

// Starts far outside the track are first moved by whole bars to within this many bars of it.
constexpr double kStartWindowBars = 8.0;

// An empty result when the bar length, the track length or the start is unusable.
Result runBeatTracker (const TempoHits& hits, const Input& input);

// The smoothing of the last (at most three) bar lengths, oldest first.
double smoothedLength (const std::vector<double>& history, double nominalBar);
}
