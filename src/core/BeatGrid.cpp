/*
 * Converts between beat positions and seconds over a list of beat times, and picks the grid marks
 * to show at a zoom. The set method stores the beats and finds the bar start that counts as beat
 * 0; both conversions shift by that index, interpolate between neighbouring beats and use
 * beatLengthAt beyond the ends.
 */
#include "BeatGrid.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr double kMinInterval = 0.000001;
}

void BeatGrid::set (const juce::Array<double>& newBeats, double newBpm, double newOffset)
{
    beats = newBeats;
    bpm = (std::isfinite (newBpm) && newBpm > 0.0) ? newBpm : 120.0;
    offset = newOffset;

    firstBarBeatIndex = 0;
    // Beats at -1, -0.5, 0, 0.5 and 1 s give index 4, because entry 2 is no bar start. If no bar
    // starts at 0 s or later, the index stays 0.
    for (int i = 0; i < beats.size(); i += 4)
    {
        if (beats.getUnchecked (i) >= 0.0)
        {
            firstBarBeatIndex = i;
            break;
        }
    }
}

double BeatGrid::beatLengthAt (int index) const noexcept
{
    const double d = beats.getUnchecked (index + 1) - beats.getUnchecked (index);
    // Repeated or descending beats would make secondsToBeat divide by zero or run backwards; at
    // 120 bpm the fallback is 0.5 s.
    return d <= kMinInterval ? 60.0 / bpm : d;
}

double BeatGrid::beatToSeconds (double beat) const noexcept
{
    const int n = beats.size();
    if (n < 2)
        return beat / bpm * 60.0 + offset;

    const double x = firstBarBeatIndex + beat;
    if (x <= 0.0)
        return beats.getUnchecked (0) + x * beatLengthAt (0);
    if (x >= n - 1)
        return beats.getUnchecked (n - 1) + (x - (n - 1)) * beatLengthAt (n - 2);

    const int c = juce::jlimit (0, n - 2, (int) std::floor (x));
    const double a = beats.getUnchecked (c);
    return a + (x - c) * (beats.getUnchecked (c + 1) - a);
}

double BeatGrid::secondsToBeat (double seconds) const noexcept
{
    const int n = beats.size();
    if (n < 2)
        return bpm * (seconds - offset) / 60.0;

    const double first = beats.getUnchecked (0);
    const double last = beats.getUnchecked (n - 1);
    if (seconds <= first)
        return (seconds - first) / beatLengthAt (0) - firstBarBeatIndex;
    if (seconds >= last)
        return n - 1 - firstBarBeatIndex + (seconds - last) / beatLengthAt (n - 2);

    // The beats ascend: the first beat above the time is found by bisection.
    const auto* begin = beats.begin();
    // For beats 0, 0.5, 1 and the time 0.6, above is 2 and the fraction 0.2, giving beat 1.2 when
    // firstBarBeatIndex is 0.
    const int above = (int) (std::upper_bound (begin, begin + n, seconds) - begin);
    const int k = juce::jlimit (1, n - 1, above);
    const double a = beats.getUnchecked (k - 1);
    const double span = beats.getUnchecked (k) - a;
    const double fraction = span <= kMinInterval ? 0.0 : (seconds - a) / span;
    return k - 1 - firstBarBeatIndex + fraction;
}

BeatGrid::TickFlags BeatGrid::tickVisibility (double beatPosition, double subBeatLength, double pixelsPerSecond,
                                              bool wantSubBeats) const noexcept
{
    // The small addition puts a position rounded to 3.9999999 in beat 4, not beat 3.
    const double k = std::floor (beatPosition + 1e-6);
    const double w = (beatToSeconds (k + 1.0) - beatToSeconds (k)) * pixelsPerSecond;

    TickFlags flags;
    flags.bar = 4.0 * w >= 20.0;
    flags.barSuffix = w >= 35.0;
    flags.beat = w >= 15.0;
    flags.subBeat = wantSubBeats && w >= 15.0 && w * subBeatLength >= 6.0;
    return flags;
}
