/*
 * Splits a lane's times into runs of close hits and picks the beat step on which each run is
 * rounded. The cluster function walks the times once, closing a run at the first gap wider than
 * windowSeconds, and stepOf then chooses the step by counting how many hits stay apart on each
 * candidate grid. Nothing is stored between calls.
 */
#include "drumeditor/LaneClusters.h"
#include <algorithm>
#include <cmath>

namespace LaneClusters
{
double windowSeconds (double bpm, bool hiHats) noexcept
{
    // A tempo that is zero, negative or NaN counts as 120.
    const double beat = 60.0 / (bpm > 0.0 ? bpm : 120.0);
    return beat * (hiHats ? 0.15 : 0.25);
}

int countGridCells (const BeatGrid& grid, const std::vector<double>& times, int begin, int end, double step)
{
    if (! (step > 0.0))
        return 0;
    std::vector<long long> cells;
    cells.reserve ((size_t) juce::jmax (0, end - begin));
    for (int i = begin; i < end; ++i)
        cells.push_back ((long long) std::llround (grid.secondsToBeat (times[(size_t) i]) / step));
    // Sorting first is needed because std::unique drops equal neighbours only.
    std::sort (cells.begin(), cells.end());
    return (int) (std::unique (cells.begin(), cells.end()) - cells.begin());
}

namespace
{
    double stepOf (const BeatGrid& grid, const std::vector<double>& times, int begin, int end, bool hiHats)
    {
        const int count = end - begin;
        if (! hiHats || count < 2)
            return 0.25;
        const int c16 = countGridCells (grid, times, begin, end, 1.0 / 16.0);
        const int c24 = countGridCells (grid, times, begin, end, 1.0 / 24.0);
        const double first = grid.secondsToBeat (times[(size_t) begin]);
        const double last = grid.secondsToBeat (times[(size_t) end - 1]);
        const double mean = (last - first) / (count - 1);
        // The grid that keeps more hits apart wins: beats 0, 1/24 and 2/24 fill 2 cells of 1/16
        // but 3 of 1/24. On a tie the mean spacing decides, with a limit about midway between the
        // two steps.
        return (c16 < c24 || (c16 == c24 && mean < 0.05208)) ? 1.0 / 24.0 : 1.0 / 16.0;
    }
}

std::vector<Cluster> cluster (const std::vector<double>& times, double bpm, bool hiHats, const BeatGrid& grid)
{
    std::vector<Cluster> result;
    const double w = windowSeconds (bpm, hiHats);
    const int n = (int) times.size();
    int begin = 0;
    // Runs one past the last index so that the final cluster is closed too. With a 0.075 s window,
    // 0, 0.07, 0.14 and 0.3 give [0, 3) and [3, 4).
    for (int i = 1; i <= n; ++i)
    {
        if (i < n && times[(size_t) i] - times[(size_t) i - 1] <= w)
            continue;
        if (i > begin)
            result.push_back ({ begin, i, stepOf (grid, times, begin, i, hiHats) });
        begin = i;
    }
    return result;
}

double quantise (const BeatGrid& grid, double t, double step) noexcept
{
    if (! (step > 0.0))
        return t;
    return grid.beatToSeconds (std::round (grid.secondsToBeat (t) / step) * step);
}
}
