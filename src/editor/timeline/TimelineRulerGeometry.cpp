/*
 * Walks the grid in even beat steps across a view and keeps the marks that the grid reports as
 * visible. The view's ends are converted to beats, the pixel density picks the step, and each
 * position is converted back to seconds before it is classed as bar, beat or sub-beat.
 */
#include "TimelineRulerGeometry.h"
#include <cmath>

namespace TimelineRulerGeometry
{
double stepInBeats (double pixelsPerBeat, double sub)
{
    if (pixelsPerBeat < 12.0)
        return 4.0;
    // At 16 subdivisions a sub-beat is 0.25 beat: 40 px a beat gives 10 px and keeps the
    // sub-beats, while 15 px gives 3.75 and steps by whole beats.
    if (pixelsPerBeat * sub < 4.5)
        return 1.0;
    return sub;
}

int subdivisionsForSnapName (const juce::String& entry)
{
    struct Entry
    {
        const char* name;
        int subdivisions;
    };
    static const Entry entries[] = { { "(none)", 0 },    { "1/6 Step", 96 }, { "1/4 Step", 64 }, { "1/3 Step", 48 },
                                     { "1/2 Step", 32 }, { "1/6 Beat", 24 }, { "1/3 Beat", 12 }, { "1/2 Beat", 8 },
                                     { "Beat", 4 },      { "Bar", 1 } };
    for (const auto& e : entries)
        if (entry == e.name)
            return e.subdivisions;
    return 16;
}

double subBeatLength (int subdivisionsPerBar)
{
    // 16 per bar gives 0.25 beat; the 0 of "(none)" is treated as 4 and gives one beat.
    return 4.0 / (subdivisionsPerBar <= 0 ? 4 : subdivisionsPerBar);
}

std::vector<Mark> marks (const BeatGrid& grid, double start, double end, int subdivisionsPerBar, double areaWidth)
{
    std::vector<Mark> result;
    const double span = end - start;
    if (! (span > 0.0) || areaWidth <= 0.0)
        return result;

    const double sub = subBeatLength (subdivisionsPerBar);
    const double u = grid.secondsToBeat (start);
    const double v = grid.secondsToBeat (end);
    // The floor of 0.01 beat keeps the divisor positive.
    const double pixelsPerBeat = areaWidth / juce::jmax (v - u, 0.01);
    double step = stepInBeats (pixelsPerBeat, sub);
    // Rounding down aligns the walk to the grid but may begin before the view; the time check in
    // the loop drops such positions.
    double first = std::floor (u / step) * step;
    if ((v - first) / step > 1500.0)
    {
        step = 4.0;
        first = std::floor (u / 4.0) * 4.0;
    }

    const double pixelsPerSecond = areaWidth / span;
    // Positions are counted, not accumulated, so long views do not drift off the bar lines.
    for (int i = 0;; ++i)
    {
        const double p = first + i * step;
        if (p > v + 1e-5)
            break;
        const double t = grid.beatToSeconds (p);
        if (t < start || t > end)
            continue;

        const auto flags = grid.tickVisibility (p, sub, pixelsPerSecond, true);
        const double barIndex = p / 4.0;
        // Bars are tested first, because a bar line is also a whole beat. Position 8 has bar index
        // 2 and is numbered 3.
        if (std::abs (barIndex - std::round (barIndex)) < 0.01)
        {
            if (flags.bar)
                result.push_back ({ Mark::bar, p, t, (int) std::round (barIndex) + 1, flags.barSuffix });
        }
        else if (std::abs (p - std::round (p)) < 0.01)
        {
            if (flags.beat)
            {
                // The second modulo handles positions before beat 0, where % gives a negative
                // result: -1 becomes beat 4.
                const int inBar = (((int) std::round (p)) % 4 + 4) % 4 + 1;
                result.push_back ({ Mark::beat, p, t, inBar, false });
            }
        }
        else if (flags.subBeat)
        {
            result.push_back ({ Mark::subBeat, p, t, 0, false });
        }
    }
    return result;
}
}
