/*
 * Builds a bar grid in two sweeps, forwards and backwards, from one shared anchor. Each step
 * predicts a bar from the smoothed recent lengths and looks for a hit near it; it then either
 * snaps to the hit or places the prediction and counts a miss. A hit after misses ends the gap
 * and, if an earlier hit was held and the average length is plausible, respaces the bars between
 * them evenly. One Pass object carries this state and must be reset before the second sweep.
 */
#include "BeatTracker.h"
#include "MeasureTempo.h"
#include <algorithm>
#include <cmath>

namespace BeatTracker
{
// Newer lengths weigh more, and the weights sum to 1, so a steady tempo passes through unchanged.
// Lengths 2.0, 2.1 and 2.0 give 0.2 x 2.0 + 0.3 x 2.1 + 0.5 x 2.0 = 2.03 s.
double smoothedLength (const std::vector<double>& history, double nominalBar)
{
    const size_t n = history.size();
    if (n == 0)
        return nominalBar;
    if (n == 1)
        return history[0];
    if (n == 2)
        return 0.6 * history[1] + 0.4 * history[0];
    return 0.5 * history[n - 1] + 0.3 * history[n - 2] + 0.2 * history[n - 3];
}

namespace
{
    constexpr size_t kHistoryLength = 3;

    struct Pass
    {
        const TempoHits& hits;
        const Input& in;
        double lo, hi;                 // the bar-length window
        std::vector<double> history;   // the last bar lengths, each inside the window
        int misses = 0;
        bool locked = false;

        double smoothed() const { return smoothedLength (history, in.bar); }

        std::vector<double> tempoHistory() const
        {
            std::vector<double> tempos;
            // Guards the division. A bar counts as four beats, so 2.0 s gives 240 / 2 = 120 beats
            // per minute.
            for (double x : history)
                if (x > 0.01)
                    tempos.push_back (240.0 / x);
            return tempos;
        }

        Bar bar (double start, const char* type) const { return { start, type, smoothed(), tempoHistory() }; }

        double tolerance (double p) const
        {
            if (misses == 0)
                return in.snapTolerance;
            // Widens with each miss, as a fraction of a beat. With p = 2 s, one miss allows 0.2 x
            // 0.5 = 0.1 s; from seven misses on, the cap holds it at 0.25 s.
            return std::min (0.1 + 0.05 * (misses + 1), 0.5) * p / 4.0;
        }

        void addLength (double length)
        {
            history.push_back (juce::jlimit (lo, hi, length));
            if (history.size() > kHistoryLength)
                history.erase (history.begin());
        }
    };

    void addSecondaryAnchor (juce::Array<double>& anchors, double h)
    {
        if (! anchors.contains (h))
            anchors.add (h);
    }

    // Bars that can be placed between two extremes of the run, with generous slack; the passes
    // never place more (each step moves by at least 0.875 x 0.94 of a nominal bar).
    size_t barBudget (double from, double to, double bar)
    {
        return (size_t) std::ceil (std::abs (to - from) / (0.5 * bar)) + 8;
    }
}

Result runBeatTracker (const TempoHits& hits, const Input& input)
{
    Result result;
    const double bar = input.bar;
    const double L = input.trackLength;
    if (! std::isfinite (bar) || ! (bar > 0.0) || ! std::isfinite (L) || ! std::isfinite (input.start)
        || ! std::isfinite (input.beat) || ! (input.beat > 0.0))
        return result;

    const double end = L + 2.0 * bar;
    // Bounds the number of bars before any list grows or a budget is cast to size_t.
    if (! ((std::max (std::abs (L), 1.0) + 20.0 * bar) / bar < 1.0e7))   // more bars than any song has
        return result;

    // A start far outside the track moves by whole bars to within kStartWindowBars of it:
    // every bar out there is a miss at the nominal length, and the count of misses no
    // longer widens the tolerance, so the bars inside the track come out the same.
    double start = input.start;
    // Whole-bar moves keep the grid's phase. With 2 s bars the lower limit is -16 s, so a start at
    // -21 s moves ceil(2.5) = 3 bars to -15 s.
    const double windowLow = -kStartWindowBars * bar;
    const double windowHigh = std::max (L, 0.0) + kStartWindowBars * bar;
    if (start < windowLow)
        start += std::ceil ((windowLow - start) / bar) * bar;
    else if (start > windowHigh)
        start -= std::ceil ((start - windowHigh) / bar) * bar;

    Pass pass{ hits, input, input.minBarFactor * bar, input.maxBarFactor * bar, {}, 0, false };

    // 1. The anchor: the nearest hit, else (without a pivot) a wider search among all hits.
    double anchor = start;
    bool found = hits.snapToNearestHit (start, input.snapTolerance, false, anchor);
    if (! found && ! input.startIsPivot)
        found = hits.snapToNearestHit (start, 0.3 * input.beat, true, anchor);
    if (! found)
        anchor = start;
    result.primaryAnchor = anchor;
    // Without a hit at the anchor the sweeps begin as if one bar was missed: the tolerance is
    // already widened, and the first hit becomes a re-lock. Being unlocked, they do not respace
    // bars back to an anchor that no hit supports.
    const int initialMisses = found ? 0 : 1;
    const bool initialLocked = found;

    // 2. Forward pass.
    std::vector<Bar> forward;
    pass.history = { bar };
    pass.misses = initialMisses;
    pass.locked = initialLocked;
    forward.push_back (pass.bar (anchor, MeasureTempo::typeAnchor));
    {
        double g = anchor;
        double lastUsed = bar;
        size_t lastHit = 0;
        const size_t budget = barBudget (anchor, end, bar);
        while (g + lastUsed <= end && forward.size() < budget)
        {
            const double p = pass.smoothed();
            lastUsed = p;
            const double target = g + p;
            const bool hadMisses = pass.misses > 0;
            double h = 0.0;
            // Requiring h > g makes every step move forward, even if the nearest hit is the
            // current bar or an earlier one.
            if (pass.hits.snapToNearestHit (target, pass.tolerance (p), hadMisses, h) && h > g)
            {
                if (hadMisses)
                {
                    addSecondaryAnchor (result.secondaryAnchors, h);
                    if (pass.locked)
                    {
                        // K is the last bar that sat on a hit and n the number of bar steps from
                        // it to h. With K = 10.0 s, two misses and h = 16.3 s, n is 3 and E is 2.1
                        // s, so the missed bars move to 12.1 and 14.2 s.
                        const double K = forward[lastHit].start;
                        const size_t n = forward.size() - lastHit;
                        const double E = (h - K) / (double) n;
                        if (E > 0.5 * bar && E < 1.5 * bar)
                        {
                            // Replaced before the loop, because pass.bar stamps the gap bars with
                            // the length and tempo taken from this history.
                            pass.history = { juce::jlimit (pass.lo, pass.hi, E) };
                            for (size_t i = 1; i < n; ++i)
                                forward[lastHit + i] = pass.bar (K + (double) i * E, MeasureTempo::typeGap);
                        }
                    }
                    pass.misses = 0;
                }
                else
                {
                    pass.addLength (h - g);
                }
                // The previous bar's length is known only now that its successor is found, so its
                // stored values are refreshed before the new bar is added.
                forward.back().smoothedLength = pass.smoothed();
                forward.back().tempoHistory = pass.tempoHistory();
                forward.push_back (pass.bar (h, hadMisses ? MeasureTempo::typeRelock : MeasureTempo::typeSnap));
                g = h;
                lastHit = forward.size() - 1;
                pass.locked = true;
            }
            else
            {
                forward.back().smoothedLength = pass.smoothed();
                forward.back().tempoHistory = pass.tempoHistory();
                forward.push_back (pass.bar (target, MeasureTempo::typeMiss));
                ++pass.misses;
                g = target;
            }
        }
    }

    // 3. Backward pass, ending after the first bar placed before 0 s.
    std::vector<Bar> backward;
    // Starts again from the nominal bar, since the history now describes the far end of the track
    // rather than the music around the anchor.
    pass.history = { bar };
    pass.misses = initialMisses;
    pass.locked = initialLocked;
    {
        double t = anchor;
        long lastHit = -1;   // -1: the anchor
        const size_t budget = barBudget (anchor, -bar, bar);
        while (t >= 0.0 && backward.size() < budget)
        {
            const double p = pass.smoothed();
            const double target = t - p;
            const bool hadMisses = pass.misses > 0;
            double h = 0.0;
            if (pass.hits.snapToNearestHit (target, pass.tolerance (p), hadMisses, h) && h < t)
            {
                if (hadMisses)
                {
                    addSecondaryAnchor (result.secondaryAnchors, h);
                    if (pass.locked)
                    {
                        const double U = lastHit < 0 ? anchor : backward[(size_t) lastHit].start;
                        // The -1 start makes the count work for the anchor too: two missed bars at
                        // indices 0 and 1 give n = 2 + 1 = 3, and the loop below rewrites exactly
                        // those two.
                        const long n = (long) backward.size() - lastHit;
                        const double E = (U - h) / (double) n;
                        if (E > 0.5 * bar && E < 1.5 * bar)
                        {
                            pass.history = { juce::jlimit (pass.lo, pass.hi, E) };
                            for (long i = 1; i < n; ++i)
                                backward[(size_t) (lastHit + i)] = pass.bar (U - (double) i * E, MeasureTempo::typeGap);
                        }
                    }
                    pass.misses = 0;
                }
                else
                {
                    // Going backwards, t - h is the length of the bar that starts at h, so it
                    // enters the history before that bar is pushed and no earlier entry needs
                    // refreshing.
                    pass.addLength (t - h);
                }
                backward.push_back (pass.bar (h, hadMisses ? MeasureTempo::typeRelock : MeasureTempo::typeSnap));
                t = h;
                lastHit = (long) backward.size() - 1;
                pass.locked = true;
            }
            else
            {
                backward.push_back (pass.bar (target, MeasureTempo::typeMiss));
                ++pass.misses;
                t = target;
            }
        }
    }

    // 4. Earliest first.
    result.bars.reserve (backward.size() + forward.size());
    // The backward list runs latest first and leaves out the anchor, so reversing it and appending
    // the forward list gives ascending starts with the anchor present once.
    result.bars.insert (result.bars.end(), backward.rbegin(), backward.rend());
    result.bars.insert (result.bars.end(), forward.begin(), forward.end());
    return result;
}
}
