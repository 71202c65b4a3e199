#include "TempoHits.h"
#include <algorithm>
#include <cmath>

namespace
{
std::vector<double> sortedFinite (std::vector<double> v)
{
    v.erase (std::remove_if (v.begin(), v.end(), [] (double x) { return ! std::isfinite (x); }), v.end());
    std::sort (v.begin(), v.end());
    return v;
}

std::vector<double> toVector (const juce::Array<double>& a)
{
    return std::vector<double> (a.begin(), a.end());
}

// The nearest time of a sorted list to target: |x - target| falls up to the target and
// rises after it, so only the last time below and the first time at or above can be
// nearest. The earlier one wins a tie, as it would in an ascending scan.
void scanNearest (const std::vector<double>& sorted, double target, double tolerance, double& best, double& result,
                  bool& found)
{
    const auto above = std::lower_bound (sorted.begin(), sorted.end(), target);
    auto consider = [&] (double x)
    {
        const double d = std::abs (x - target);
        if (d <= tolerance && d < best)
        {
            best = d;
            result = x;
            found = true;
        }
    };
    if (above != sorted.begin())
    {
        // Times below the target get nearer as they rise; of several at the same
        // distance (equal times, or rounding far from the target) the first one counts.
        const double d = target - *(above - 1);
        const auto first = std::partition_point (sorted.begin(), above, [&] (double x) { return target - x > d; });
        consider (*first);
    }
    if (above != sorted.end())
        consider (*above);
}
}

TempoHits TempoHits::fromArrays (const juce::Array<double>& kicks, const juce::Array<double>& snares,
                                 const juce::Array<double>& claps, const juce::Array<double>& allHits)
{
    return TempoHits (toVector (kicks), toVector (snares), toVector (claps), toVector (allHits));
}

TempoHits::TempoHits (std::vector<double> kicks, std::vector<double> snares, std::vector<double> claps,
                      std::vector<double> allHits)
    : kickTimes (sortedFinite (std::move (kicks)))
    , snareTimes (sortedFinite (std::move (snares)))
    , clapTimes (sortedFinite (std::move (claps)))
    , allTimes (sortedFinite (std::move (allHits)))
{
}

bool TempoHits::snapToNearestHit (double target, double tolerance, bool includeAllHits, double& result) const
{
    if (! std::isfinite (target) || ! (tolerance >= 0.0))
        return false;

    double best = 999.0;
    bool found = false;
    scanNearest (kickTimes, target, tolerance, best, result, found);
    scanNearest (snareTimes, target, tolerance, best, result, found);
    if (found && ! includeAllHits)
        return true;
    scanNearest (allTimes, target, tolerance, best, result, found);
    return found;
}

bool TempoHits::anyWithin (const std::vector<double>& sorted, double t, double tolerance)
{
    const auto above = std::lower_bound (sorted.begin(), sorted.end(), t);
    return (above != sorted.end() && std::abs (*above - t) <= tolerance)
        || (above != sorted.begin() && std::abs (*(above - 1) - t) <= tolerance);
}
