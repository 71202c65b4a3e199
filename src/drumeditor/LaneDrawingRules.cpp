/*
 * Computes what a lane drawing shows as plain numbers, without painting. One part picks the grid
 * lines, one turns envelope frames into gate regions, and the rest reduce crowded hits to pixel
 * spans or to per-column coverage through forColumnsOf. The functions share no state, and the ones
 * that merge neighbours rely on ordered input: gateRegions produces its runs in time order,
 * joinOverlappingSpans expects sorted spans, and overlappingBlocks sorts for itself.
 */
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
    // With a 1/4 step, 100 px per beat gives 25 px between lines and keeps 1/4; 16 px per beat
    // would give 4 px, so whole beats are used.
    g.step = pxPerBeat < 12.0 ? 4.0 : (pxPerBeat * sb < 4.5 ? 1.0 : sb);
    // Rounds down to a multiple of the step, so the first line lies at or before the left edge: b0
    // = 2.1 with step 0.25 starts at 2.0.
    g.start = std::floor (b0 / g.step) * g.step;
    if ((b1 - g.start) / g.step > 1500.0)
    {
        // The start has to be found again for the new step, or the lines would miss the bar
        // positions.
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
    // The inner limit comes before the cast because a far-off time would not fit an int; the outer
    // one keeps the frame inside the envelope.
    auto frameAt = [&] (double t)
    { return juce::jlimit (0, n - 1, (int) juce::jlimit (-1.0e9, 1.0e9, t / envSeconds * n)); };
    auto timeOf = [&] (int f) { return (double) f / n * envSeconds; };
    // The margin lets a run outside the view still show the part that its attack or release
    // carries into it.
    const int f0 = frameAt (viewStart - 2.0);
    const int f1 = frameAt (viewEnd + 2.0);
    const double attack = attackMs / 1000.0, release = releaseMs / 1000.0;

    auto addRun = [&] (double ts, double te)
    {
        r.raw.push_back ({ ts, juce::jmax (te, ts) });
        // Runs arrive in time order, so comparing with the last region is enough. With 5 ms attack
        // and 100 ms release, 1.00-1.10 and 1.15-1.20 widen to 0.995-1.20 and 1.145-1.30 and merge
        // into 0.995-1.30, while raw keeps both.
        const TimeRegion g{ ts - attack, juce::jmax (te + release, ts - attack) };
        if (! r.gated.empty() && g.start <= r.gated.back().end)
            r.gated.back().end = juce::jmax (r.gated.back().end, g.end);
        else
            r.gated.push_back (g);
    };

    // value / visibleMax >= threshold, the rounded division being monotonic in the value,
    // holds exactly from the smallest value for which it holds: found once, it turns the
    // test of every frame (the whole track can be in view) into one comparison.
    auto opens = [&] (double v) { return v / visibleMax >= (double) threshold; };
    double lowest = (double) threshold * visibleMax;
    bool exact = std::isfinite (lowest);
    // The product can be off by rounding, so this climbs one double at a time until the test
    // holds; the next loop goes down while the value below still passes.
    for (int step = 0; exact && step < 64 && ! opens (lowest); ++step)
        lowest = std::nextafter (lowest, std::numeric_limits<double>::infinity());
    for (int step = 0; exact && step < 64 && opens (std::nextafter (lowest, -std::numeric_limits<double>::infinity()));
         ++step)
        lowest = std::nextafter (lowest, -std::numeric_limits<double>::infinity());
    // Confirms that the boundary was really reached within 64 steps. If not, the frames are tested
    // with the division itself.
    exact = exact && opens (lowest) && ! opens (std::nextafter (lowest, -std::numeric_limits<double>::infinity()));

    // Eight frames at a time while none of them ends the current run (or starts one): the
    // test of a block has no branch per frame, so long closed stretches pass quickly.
    constexpr int block = 8;
    const double* values = env.begin();
    int runStart = -1;
    for (int f = f0; f <= f1; ++f)
    {
        if (exact)
        {
            // The bound keeps the block from reading past f1.
            while (f + block <= f1 + 1)
            {
                bool change = false;
                if (runStart < 0)
                    for (int k = 0; k < block; ++k)
                        change |= values[f + k] >= lowest;
                else
                    for (int k = 0; k < block; ++k)
                        change |= ! (values[f + k] >= lowest);
                if (change)
                    break;
                f += block;
            }
            // The blocks may have used up the frames exactly, leaving f one past f1.
            if (f > f1)
                break;
        }
        const double v = env.getUnchecked (f);
        const bool open = exact ? v >= lowest : opens (v);
        if (open && runStart < 0)
            runStart = f;
        else if (! open && runStart >= 0)
        {
            addRun (timeOf (runStart), timeOf (f));
            runStart = -1;
        }
    }
    // A run still open at the last examined frame would otherwise be lost.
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
        // The strict comparison keeps touching spans apart: [0, 4), [3, 6), [6, 8) give [0, 6) and
        // [6, 8). The maximum matters when a span lies wholly inside the one before.
        if (! joined.empty() && s.left < joined.back().right)
            joined.back().right = std::max (joined.back().right, s.right);
        else
            joined.push_back (s);
    }
    return joined;
}

bool drawsByColumn (double b0, double b1, double bodyWidth)
{
    // Uses the same pixels per beat as gridLineStep, whose limit of 12 is written out there;
    // change both together.
    return bodyWidth / juce::jmax (b1 - b0, 0.01) < denseBelowPixelsPerBeat;
}

namespace
{
    // Calls fn (column, part) for each column in [0, columns) that [from, to) covers, with the
    // part of the column it covers.
    template<typename Fn>
    void forColumnsOf (float from, float to, int columns, Fn&& fn)
    {
        if (! (to > from))
            return;
        // Limits both ends before the casts, since a far-off float does not fit an int.
        const int c0 = std::max (0, (int) std::floor (std::max (from, -1.0f)));
        const int c1 = std::min (columns - 1, (int) std::floor (std::min (to, (float) columns)));
        for (int c = c0; c <= c1; ++c)
        {
            // From 2.25 to 3.5 covers 0.75 of column 2 and 0.5 of column 3.
            const float part = std::min (to, (float) c + 1.0f) - std::max (from, (float) c);
            if (part > 0.0f)
                fn (c, std::min (part, 1.0f));
        }
    }
}

std::vector<float> stackedLineOpacity (const std::vector<float>& xs, float width, float alpha, int columns)
{
    // Holds what still shines through each column. Two full lines of alpha 0.5 take it from 1 to
    // 0.5 to 0.25, which the last loop turns into an opacity of 0.75.
    std::vector<float> clear ((size_t) std::max (0, columns), 1.0f);
    for (const float x : xs)
        if (std::isfinite (x))
            forColumnsOf (x - width * 0.5f, x + width * 0.5f, columns,
                          [&] (int c, float part) { clear[(size_t) c] *= 1.0f - alpha * part; });
    for (auto& v : clear)
        v = 1.0f - v;
    return clear;
}

BlockColumns overlappingBlocks (std::vector<float> lefts, float width, int columns)
{
    BlockColumns r;
    r.fill.assign ((size_t) std::max (0, columns), 0.0f);
    r.outline.assign ((size_t) std::max (0, columns), 0.0f);
    // A NaN would break the ordering that std::sort needs.
    lefts.erase (std::remove_if (lefts.begin(), lefts.end(), [] (float x) { return ! std::isfinite (x); }),
                 lefts.end());
    std::sort (lefts.begin(), lefts.end());
    for (size_t i = 0; i < lefts.size(); ++i)
    {
        const float x = lefts[i];
        // The next block hides the rest of this one. Lefts 0 and 2 with width 3 show 0-2 and 2-5,
        // so the parts can be added up without counting a pixel twice.
        const float shownTo = i + 1 < lefts.size() ? std::min (lefts[i + 1], x + width) : x + width;
        forColumnsOf (x, shownTo, columns, [&] (int c, float part) { r.fill[(size_t) c] += part; });
        forColumnsOf (x + 0.5f, std::min (shownTo, x + width - 0.5f), columns,
                      [&] (int c, float part) { r.outline[(size_t) c] += part; });
    }
    for (auto* v : { &r.fill, &r.outline })
        for (auto& x : *v)
            x = std::min (x, 1.0f);
    return r;
}
}
