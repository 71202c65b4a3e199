/*
 * Turns the beats inside one block's time span into sample offsets, from a beat list if there is
 * one and otherwise from a tempo grid.
 */
#include "engine/ClickSchedule.h"
#include <algorithm>
#include <cmath>

static int offsetInBlock (double t, double start, double rate, int blockLength) noexcept
{
    const double o = std::round ((t - start) * rate);
    // The negated test sends a NaN to 0 as well.
    if (! (o > 0.0))
        return 0;
    // Rounding can reach the block's length: in a block of 512, 511.6 becomes 512 and is held at
    // 511.
    return (int) std::min (o, (double) (blockLength - 1));
}

ClickSchedule ClickSchedule::forBeats (const double* beatTimes, int numBeats, double beatOffset, double bpm,
                                       double start, double end, double rate, int blockLength, bool sorted) noexcept
{
    ClickSchedule schedule;
    if (blockLength <= 0 || ! (end > start))
        return schedule;

    if (beatTimes != nullptr && numBeats > 0)
    {
        int first = 0;
        if (sorted)
        {
            // Start a little early: adding the offset may round differently from subtracting it.
            const double* p = std::lower_bound (beatTimes, beatTimes + numBeats, start - beatOffset);
            first = std::max (0, (int) (p - beatTimes) - 1);
        }
        for (int i = first; i < numBeats; ++i)
        {
            const double t = beatTimes[i] + beatOffset;
            if (sorted && t >= end)
                break;
            // The span is half open, so a beat exactly on a block boundary clicks in the later
            // block only.
            if (t >= start && t < end)
                schedule.place (i % 4 == 0, offsetInBlock (t, start, rate, blockLength));
        }
        return schedule;
    }

    if (! (bpm > 30.0) || ! std::isfinite (bpm))
        return schedule;

    const double beat = 60.0 / bpm;
    // The first grid beat not before start: at 120 bpm and start 1.2, floor gives 1.0 and one step
    // gives 1.5.
    double b = std::floor (start / beat) * beat;
    while (b < start)
        b += beat;
    if (b >= start && b < end)
    {
        // Rounding recovers the whole beat number although b / beat may come out slightly off it.
        const auto index = (long long) std::llround (b / beat);
        schedule.place (index % 4 == 0, offsetInBlock (b, start, rate, blockLength));
    }
    return schedule;
}
