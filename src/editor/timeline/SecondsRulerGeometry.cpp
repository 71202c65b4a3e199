/*
 * Chooses tick positions for a view and formats their times. The span decides the step, the step
 * decides the inner ticks and how fine their labels are, and all labels share one rounding to
 * hundredths.
 */
#include "SecondsRulerGeometry.h"
#include <cmath>

namespace SecondsRulerGeometry
{
namespace
{
    struct ClockTime
    {
        juce::int64 wholeSeconds = 0;
        int tenths = 0;
    };

    ClockTime split (double seconds)
    {
        // Negative times read as zero. Tenths are then cut, not rounded: 2.37 s becomes 237
        // hundredths and reads 2.3.
        const auto hundredths = (juce::int64) std::llround (juce::jmax (0.0, seconds) * 100.0);
        return { hundredths / 100, (int) ((hundredths % 100) / 10) };
    }

    juce::String twoDigits (juce::int64 v)
    {
        return juce::String (v).paddedLeft ('0', 2);
    }
}

double tickStep (double span)
{
    static constexpr double steps[] = { 0.05, 0.1, 0.25, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600 };
    // A 10 s span wants about 1.43 s and gets 2; a 5000 s span wants about 714 and falls through
    // the table to 1200.
    const double wanted = span / 7.0;
    for (auto s : steps)
        if (s >= wanted)
            return s;
    return 600.0 * std::ceil (wanted / 600.0);
}

juce::String endLabel (double seconds)
{
    const auto t = split (seconds);
    if (t.wholeSeconds < 60)
        return juce::String (t.wholeSeconds) + "." + juce::String (t.tenths) + "s";
    return juce::String (t.wholeSeconds / 60) + ":" + twoDigits (t.wholeSeconds % 60) + "." + juce::String (t.tenths);
}

juce::String tickLabel (double seconds, double step)
{
    const auto t = split (seconds);
    if (t.wholeSeconds >= 60)
        return juce::String (t.wholeSeconds / 60) + ":" + twoDigits (t.wholeSeconds % 60);
    if (step < 1.0)
        return juce::String (t.wholeSeconds) + "." + juce::String (t.tenths);
    return juce::String (t.wholeSeconds) + "s";
}

std::vector<Tick> ticks (double start, double end)
{
    std::vector<Tick> result;
    const double span = end - start;
    if (! (span > 0.0))
        return result;

    const double step = tickStep (span);
    // Both ends go in first, so the result is not in time order.
    result.push_back ({ start, true, false, endLabel (start) });
    result.push_back ({ end, false, true, endLabel (end) });

    const double first = std::ceil (start / step);
    for (double k = first;; k += 1.0)
    {
        const double m = k * step;
        if (m > end)
            break;
        // A view of 0.5 to 10.5 s has step 2: 10 lies only 0.5 s from the end, under the 0.8 s
        // limit, and is dropped, while 2 stays.
        if (m - start < 0.4 * step || end - m < 0.4 * step)
            continue;
        result.push_back ({ m, false, false, tickLabel (m, step) });
    }
    return result;
}
}
