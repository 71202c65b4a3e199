#include "drumeditor/LaneDrawingRules.h"
#include <cmath>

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
}
