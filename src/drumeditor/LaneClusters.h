#pragma once

#include "core/BeatGrid.h"
#include <vector>

// The one grouping of a lane's hits into clusters of near hits, and the grid step each
// cluster is quantised with. MIDI notes, hit picking, hit drawing and the block positions
// all take their steps from here, so what is drawn is what is picked and exported.
namespace LaneClusters
{
struct Cluster
{
    int begin = 0;        // first index into the clustered times
    int end = 0;          // one past the last
    double step = 0.25;   // beats
};

// 60 / bpm x 0.15 s on the hi-hat lane, x 0.25 on every other lane.
double windowSeconds (double bpm, bool hiHats) noexcept;

// Clusters times in their order: a time joins the open cluster when it follows the
// cluster's last time by at most the window (so a cluster can be longer than it).
// Hi-hat clusters of two or more take 1/24 or 1/16, everything else 1/4 beat.
std::vector<Cluster> cluster (const std::vector<double>& times, double bpm, bool hiHats, const BeatGrid& grid);

// Distinct values of round(beat / step) over times[begin, end).
int countGridCells (const BeatGrid& grid, const std::vector<double>& times, int begin, int end, double step);

// The time quantised to the nearest multiple of step beats; t itself when step is 0.
double quantise (const BeatGrid& grid, double t, double step) noexcept;
}
