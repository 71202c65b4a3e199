#pragma once

#include "BeatTracker.h"
#include "MeasureTempo.h"
#include "TempoHits.h"
#include <vector>

// Builds the song's beat grid: a fixed grid from one tempo and an anchor, or a dynamic
// grid that follows the drummer bar by bar, with one measure record per bar that starts
// inside the track. The editor resolves its members into a Request, calls
// rebuildBeatGrid and takes over the Result (or, during a bar-line drag, shifts the
// snapshot it took with applyDragShift).
//
// The editor's rebuild in order: hits = TempoHits::fromArrays (kick, snare and clap peaks,
// raw peaks); the request from gridTempo (baseGridBpm, tempo box), gridAnchor (anchorTime,
// analysis grid, raw peaks), the offset, shift, pivot and mode; rebuildBeatGrid; then
// TempoReadout::compute with the mode, the match state and the result for the tempo label,
// the tempo box and the processor; firstBarTime (beatTimes) for the drum editor.
namespace GridBuilder
{
struct Request
{
    double trackLength = 0.0;   // seconds
    double tempo = 120.0;       // grid tempo (gridTempo below)
    double anchor = 0.0;        // seconds (gridAnchor below)
    double gridOffset = 0.0;    // seconds added to the anchor
    double gridShift = 0.0;     // seconds added to the anchor
    double pivotTime = -1.0;    // user-placed start of the dynamic grid, -1 = none
    bool dynamicMode = false;
};

struct Result
{
    bool built = false;                    // false when the track length is 0 or less: keep the old grid
    double tempo = 120.0;                  // the tempo the grid was built with
    juce::Array<double> staticBeatTimes;   // the fixed grid
    juce::Array<double> beatTimes;         // the active grid (the fixed one in fixed mode)
    std::vector<MeasureTempo> measureTempos;
    double primaryAnchor = -1.0;   // -1 in fixed mode
    juce::Array<double> secondaryAnchors;
    bool downbeatCorrected = false;   // the dynamic grid was moved by one beat
};

// The grid tempo: baseGridBpm when positive, else the tempo box; bounded to
// kMinTempo..kMaxTempo, non-finite values counting as absent.
constexpr double kMinTempo = 1.0;
constexpr double kMaxTempo = 1000.0;
double gridTempo (double baseGridBpm, double tempoBoxValue);

// The anchor: anchorTime when 0 or more, else the first analysis grid beat, else the
// first hit, else 0.
double gridAnchor (double anchorTime, const juce::Array<double>& analysisGrid, const juce::Array<double>& rawPeaks);

// A time from a file or the user made finite and bounded (non-finite: fallback).
constexpr double kMaxTimeMagnitude = 1.0e9;
double boundedTime (double seconds, double fallback);

// The whole rebuild.
Result rebuildBeatGrid (const Request& request, const TempoHits& hits);

// The fixed grid's beats from the first beat below 0 s (the anchor moved back by whole
// bars) to the last one at most one bar past the end.
juce::Array<double> fixedBeats (double tempo, double anchorPosition, double trackLength);

// The measures of a fixed grid: every bar start from -0.001 s to the end.
std::vector<MeasureTempo> fixedMeasures (const juce::Array<double>& beats, double tempo, double trackLength);

// Beats and measures of the tracker's bars.
void dynamicBeatsAndMeasures (const BeatTracker::Result& tracked, double tempo, double trackLength,
                              juce::Array<double>& beats, std::vector<MeasureTempo>& measures);

// The downbeat check on tracked bars: the start to run the tracker from again when the
// snares fall on beats 1 and 3 instead of 2 and 4, or a negative value when the grid stands.
double downbeatCorrection (const BeatTracker::Result& tracked, const TempoHits& hits, double tempo, double trackLength);

// The first bar start (beats 0, 4, 8 ...) at 0 s or later; 0 when none.
double firstBarTime (const juce::Array<double>& beats);

// The grid during a bar-line drag: the snapshot moved by the shift (a primary anchor
// below 0, meaning none, stays).
Result applyDragShift (const Result& snapshot, double gridShift);
}
