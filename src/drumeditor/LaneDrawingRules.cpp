#include "drumeditor/LaneDrawingRules.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace LaneDrawingRules
{
GridLineStep gridLineStep (double sub, double b0, double b1, double bodyWidth)
{
    const double sb = sub > 0.0 ? sub : 0.25;
    const double pxPerBeat = bodyWidth / juce::jmax (b1 - b0, 0.01);
    GridLineStep g;
    g.step = pxPerBeat < 12.0 ? 4.0 : (pxPerBeat * sb < 4.5 ? 1.0 : sb);
    g.start = std::floor (b0 / g.step) * g.step;
    if ((b1 - g.start) / g.step > 1500.0)
    {
        g.start = std::floor (b0 / 4.0) * 4.0;
        g.step = 4.0;
    }
    return g;
}

GateRegions gateRegions (const juce::Array<double>& env, double envSeconds, double visibleMax, float threshold,
                         double viewStart, double viewEnd, double attackMs, double releaseMs)
{
    GateRegions r;
    const int n = env.size();
    if (n == 0 || ! (envSeconds > 0.0) || ! (visibleMax > 0.0))
        return r;
    auto frameAt = [&] (double t) { return juce::jlimit (0, n - 1, (int) juce::jlimit (-1.0e9, 1.0e9, t / envSeconds * n)); };
    auto timeOf = [&] (int f) { return (double) f / n * envSeconds; };
    const int f0 = frameAt (viewStart - 2.0);
    const int f1 = frameAt (viewEnd + 2.0);
    const double attack = attackMs / 1000.0, release = releaseMs / 1000.0;

    auto addRun = [&] (double ts, double te)
    {
        r.raw.push_back ({ ts, juce::jmax (te, ts) });
        const TimeRegion g { ts - attack, juce::jmax (te + release, ts - attack) };
        if (! r.gated.empty() && g.start <= r.gated.back().end)
            r.gated.back().end = juce::jmax (r.gated.back().end, g.end);
        else
            r.gated.push_back (g);
    };

    int runStart = -1;
    for (int f = f0; f <= f1; ++f)
    {
        const bool open = env.getUnchecked (f) / visibleMax >= (double) threshold;
        if (open && runStart < 0)
            runStart = f;
        else if (! open && runStart >= 0)
        {
            addRun (timeOf (runStart), timeOf (f));
            runStart = -1;
        }
    }
    if (runStart >= 0)
        addRun (timeOf (runStart), timeOf (f1));
    return r;
}

std::vector<PixelSpan> joinOverlappingSpans (const std::vector<PixelSpan>& ordered)
{
    std::vector<PixelSpan> joined;
    joined.reserve (ordered.size());
    for (const auto& s : ordered)
    {
        if (s.right <= s.left)
            continue;
        if (! joined.empty() && s.left < joined.back().right)
            joined.back().right = std::max (joined.back().right, s.right);
        else
            joined.push_back (s);
    }
    return joined;
}

bool drawsByColumn (double b0, double b1, double bodyWidth)
{
    return bodyWidth / juce::jmax (b1 - b0, 0.01) < denseBelowPixelsPerBeat;
}

namespace
{
constexpr int noColumn = std::numeric_limits<int>::min();

// For each kind (analysis, user), the chosen mark of every column, in column order. A mark
// without a column (a position that is not a number) is left out.
template <typename ColumnOf, typename Better>
std::vector<HitMark> pickPerColumn (const std::vector<HitMark>& marks, ColumnOf columnOf, Better better)
{
    std::vector<HitMark> result;
    int lo = std::numeric_limits<int>::max(), hi = noColumn;
    for (const auto& m : marks)
    {
        const int c = columnOf (m);
        if (c == noColumn)
            continue;
        lo = std::min (lo, c);
        hi = std::max (hi, c);
    }
    if (hi == noColumn)
        return result;
    const size_t columns = (size_t) ((juce::int64) hi - lo + 1);
    for (const bool user : { false, true })
    {
        std::vector<int> chosen (columns, -1);
        for (size_t i = 0; i < marks.size(); ++i)
        {
            const auto& m = marks[i];
            const int column = columnOf (m);
            if (m.user != user || column == noColumn)
                continue;
            auto& c = chosen[(size_t) (column - lo)];
            if (c < 0 || better (m, marks[(size_t) c]))
                c = (int) i;
        }
        for (const int c : chosen)
            if (c >= 0)
                result.push_back (marks[(size_t) c]);
    }
    return result;
}

// Positions are pixels of a panel; anything beyond a million columns is not drawn anyway.
int columnOfPosition (float x, float pixelsPerUnit)
{
    const double c = std::floor ((double) x * pixelsPerUnit);
    return std::isfinite (c) ? (int) juce::jlimit (-1.0e6, 1.0e6, c) : noColumn;
}
}

ColumnMarks marksByColumn (const std::vector<HitMark>& marks, float pixelsPerUnit)
{
    ColumnMarks r;
    r.marks = pickPerColumn (marks, [&] (const HitMark& m) { return columnOfPosition (m.x, pixelsPerUnit); },
                             [] (const HitMark& a, const HitMark& b) { return a.dotY < b.dotY; });
    r.blocks = pickPerColumn (marks, [&] (const HitMark& m) { return columnOfPosition (m.blockX, pixelsPerUnit); },
                              [] (const HitMark&, const HitMark&) { return false; });
    return r;
}
}
