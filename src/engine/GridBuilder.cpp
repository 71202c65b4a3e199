/*
 * Turns a tempo, an anchor and detected drum hits into beat times and measure records, all in
 * seconds. rebuildBeatGrid bounds the request, lays the fixed grid, and in dynamic mode runs the
 * beat tracker and spreads its bars into beats, tracking a second time when downbeatCorrection
 * returns a new start. The beat arrays built here begin on a bar start and hold four beats per
 * bar, so indices 0, 4, 8 are downbeats; fixedMeasures and firstBarTime depend on that. Nothing is
 * kept between calls.
 */
#include "GridBuilder.h"
#include <algorithm>
#include <cmath>

namespace GridBuilder
{
double boundedTime (double seconds, double fallback)
{
    if (! std::isfinite (seconds))
        return fallback;
    return juce::jlimit (-kMaxTimeMagnitude, kMaxTimeMagnitude, seconds);
}

double gridTempo (double baseGridBpm, double tempoBoxValue)
{
    double m = (std::isfinite (baseGridBpm) && baseGridBpm > 0.0) ? baseGridBpm : tempoBoxValue;
    if (! std::isfinite (m) || m <= 0.0)
        m = 120.0;
    return juce::jlimit (kMinTempo, kMaxTempo, m);
}

double gridAnchor (double anchorTime, const juce::Array<double>& analysisGrid, const juce::Array<double>& rawPeaks)
{
    // A negative anchor counts as not set. The lists are then tried in order, and a non-finite
    // first entry gives 0 rather than passing on to the next list.
    if (std::isfinite (anchorTime) && anchorTime >= 0.0)
        return anchorTime;
    if (! analysisGrid.isEmpty())
        return boundedTime (analysisGrid.getFirst(), 0.0);
    if (! rawPeaks.isEmpty())
        return boundedTime (rawPeaks.getFirst(), 0.0);
    return 0.0;
}

juce::Array<double> fixedBeats (double tempo, double anchorPosition, double trackLength)
{
    const double beat = 60.0 / tempo;
    const double bar = 4.0 * beat;

    // Back by whole bars until below 0, done in one step; a start already below 0 stays,
    // except that one more than a bar below is brought up by whole bars (the beats before
    // the bar that contains 0 s are never shown, counted or played).
    double t = anchorPosition;
    // At 120 BPM a bar is 2 s: an anchor of 5 leaves a remainder of 1, so t = -1; an anchor of -5
    // gains floor (2.5) * 2 = 4 and also lands on -1. An anchor of 4 gives -2, a full bar below 0.
    if (t >= 0.0)
        t = std::fmod (t, bar) - bar;
    else if (t < -bar)
        t += std::floor (-t / bar) * bar;
    if (t >= 0.0)   // rounding at a whole number of bars
        t -= bar;

    juce::Array<double> beats;
    const double last = trackLength + bar;
    const int count = (int) std::floor ((last - t) / beat) + 2;
    beats.ensureStorageAllocated (juce::jmax (count, 0));
    // Each beat is computed from t instead of added to the previous one, so rounding errors do not
    // build up over a long track. The loop ends only because beat is positive: callers must pass a
    // positive, finite tempo.
    for (int i = 0;; ++i)
    {
        const double v = t + i * beat;
        if (v > last)
            break;
        beats.add (v);
    }
    return beats;
}

namespace
{
    int firstBarIndexAtOrAfterZero (const juce::Array<double>& barStarts)
    {
        for (int i = 0; i < barStarts.size(); ++i)
            if (barStarts.getUnchecked (i) >= 0.0)
                return i;
        return 0;
    }
}

std::vector<MeasureTempo> fixedMeasures (const juce::Array<double>& beats, double tempo, double trackLength)
{
    juce::Array<double> barStarts;
    for (int j = 0; j < beats.size(); j += 4)
        barStarts.add (beats.getUnchecked (j));

    // Bar 1 is the first bar start at 0 s or later: starts of -1, 1 and 3 s give first = 1, so the
    // bar at 1 s gets number 1.
    const int first = firstBarIndexAtOrAfterZero (barStarts);
    const double bar = 240.0 / tempo;
    std::vector<MeasureTempo> measures;
    for (int i = 0; i < barStarts.size(); ++i)
    {
        const double v = barStarts.getUnchecked (i);
        if (v < -0.001 || v > trackLength)
            continue;
        MeasureTempo m;
        m.bar = i - first + 1;
        m.start = v;
        m.end = v + bar;
        m.barBpm = m.dynamicBpm = tempo;
        m.bpmHistory = { tempo };
        m.type = MeasureTempo::typeStatic;
        measures.push_back (std::move (m));
    }
    return measures;
}

void dynamicBeatsAndMeasures (const BeatTracker::Result& tracked, double tempo, double trackLength,
                              juce::Array<double>& beats, std::vector<MeasureTempo>& measures)
{
    const double nominalBar = 240.0 / tempo;
    const auto& bars = tracked.bars;

    int first = 0;
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i].start >= 0.0)
        {
            first = (int) i;
            break;
        }

    beats.ensureStorageAllocated (beats.size() + 4 * (int) bars.size());
    double C = nominalBar;
    for (size_t i = 0; i < bars.size(); ++i)
    {
        const double s = bars[i].start;
        // C holds the last believable bar length. A distance outside 0.5 to 1.5 times C is
        // ignored: with C = 2, a gap of 4 s still puts the beats 0, 0.5, 1 and 1.5 s after s. The
        // last bar has no successor and reuses C.
        const double d = i + 1 < bars.size() ? bars[i + 1].start - s : C;
        if (d > 0.5 * C && d < 1.5 * C)
            C = d;
        beats.add (s);
        beats.add (s + C / 4.0);
        beats.add (s + C / 2.0);
        beats.add (s + 3.0 * C / 4.0);

        if (s >= -0.001 && s < trackLength)
        {
            MeasureTempo m;
            m.bar = (int) i - first + 1;
            m.start = s;
            m.end = s + C;
            m.barBpm = C > 0.01 ? 240.0 / C : tempo;
            const double smoothed = bars[i].smoothedLength;
            m.dynamicBpm = 240.0 / (smoothed > 0.01 ? smoothed : nominalBar);
            m.bpmHistory = bars[i].tempoHistory;
            m.type = bars[i].type;
            // Done before push_back, while back() is still the previous measure kept; the first
            // one has nothing to compare with.
            m.setChangesFrom (measures.empty() ? nullptr : &measures.back());
            measures.push_back (std::move (m));
        }
    }
}

double downbeatCorrection (const BeatTracker::Result& tracked, const TempoHits& hits, double tempo, double trackLength)
{
    const double beat = 60.0 / tempo;
    const double bar = 4.0 * beat;
    // The hit window is 15 % of a beat, capped at 55 ms: 45 ms at 200 BPM, 55 ms at 120 BPM.
    const double h = std::min (0.15 * beat, 0.055);
    const auto& bars = tracked.bars;

    std::vector<double> snaresAndClaps (hits.snares());
    snaresAndClaps.insert (snaresAndClaps.end(), hits.claps().begin(), hits.claps().end());
    std::sort (snaresAndClaps.begin(), snaresAndClaps.end());

    int K[4] = {}, S[4] = {};
    int counted = 0;
    for (size_t b = 0; b < bars.size(); ++b)
    {
        const double F = bars[b].start;
        if (F < -0.001 || F > trackLength)
            continue;
        double G = b + 1 < bars.size() ? bars[b + 1].start - F : bar;
        if (G <= 0.5 * bar || G >= 1.5 * bar)
            G = bar;

        bool k[4], s[4], any = false;
        for (int i = 0; i < 4; ++i)
        {
            const double pos = F + i * G / 4.0;
            k[i] = TempoHits::anyWithin (hits.kicks(), pos, h);
            s[i] = TempoHits::anyWithin (snaresAndClaps, pos, h);
            any = any || k[i] || s[i];
        }
        // Bars with no hit near any beat are not counted, so breaks do not thin out the fractions
        // below.
        if (! any)
            continue;
        ++counted;
        for (int i = 0; i < 4; ++i)
        {
            K[i] += k[i] ? 1 : 0;
            S[i] += s[i] ? 1 : 0;
        }
    }
    if (counted < 6)
        return -1.0;

    double kf[4], sf[4];
    for (int i = 0; i < 4; ++i)
    {
        kf[i] = K[i] / (double) counted;
        sf[i] = S[i] / (double) counted;
    }
    // Rates beat p as the downbeat: kicks on p and p + 2 and snares on the other two beats add,
    // snares on p and p + 2 subtract. With snares on beats 1 and 3 and kicks on 2 and 4 of every
    // bar, score (1) is 4 and score (0) is -2, a gain of 6.
    auto score = [&] (int p)
    { return kf[p % 4] + kf[(p + 2) % 4] - sf[p % 4] - sf[(p + 2) % 4] + sf[(p + 1) % 4] + sf[(p + 3) % 4]; };
    const double gain = score (1) - score (0);
    if (! (gain > 0.0))
        return -1.0;
    // The fractions alone could pass on very few bars: with 6 counted bars, 3 snares on beat 1
    // make 0.5 but fail the minimum of 4.
    if (! (sf[0] >= 0.4 && S[0] >= 4 && (sf[0] + sf[2]) - (sf[1] + sf[3]) >= 0.4 && gain >= 0.5))
        return -1.0;

    // One beat earlier when that stays at or after 0 s, else one beat later.
    double start = tracked.primaryAnchor - beat;
    if (start < 0.0)
        start = tracked.primaryAnchor + beat;
    double snapped = start;
    if (hits.snapToNearestHit (start, 0.05, false, snapped))
        start = snapped;
    return start;
}

double firstBarTime (const juce::Array<double>& beats)
{
    for (int i = 0; i < beats.size(); i += 4)
        if (beats.getUnchecked (i) >= 0.0)
            return beats.getUnchecked (i);
    return 0.0;
}

Result rebuildBeatGrid (const Request& request, const TempoHits& hits)
{
    Result result;
    const double L = request.trackLength;
    if (! std::isfinite (L) || ! (L > 0.0))
        return result;

    const double m = juce::jlimit (kMinTempo, kMaxTempo, std::isfinite (request.tempo) ? request.tempo : 120.0);
    const double beat = 60.0 / m;
    const double bar = 4.0 * beat;
    // Each part is bounded on its own, so the sum stays finite and within three times
    // kMaxTimeMagnitude.
    const double V = boundedTime (request.anchor, 0.0) + boundedTime (request.gridOffset, 0.0)
        + boundedTime (request.gridShift, 0.0);

    result.built = true;
    result.tempo = m;
    result.staticBeatTimes = fixedBeats (m, V, L);

    if (request.dynamicMode)
    {
        const double pivot = boundedTime (request.pivotTime, -1.0);
        BeatTracker::Input in;
        // A pivot replaces the whole of V, so the offset and the shift do not move it.
        in.start = pivot >= 0.0 ? pivot : V;
        in.startIsPivot = pivot >= 0.0;
        in.beat = beat;
        in.bar = bar;
        in.trackLength = L;
        auto tracked = BeatTracker::runBeatTracker (hits, in);

        // A start placed by the user is never corrected. The check runs once: the second tracking
        // replaces the first result and is not checked again.
        if (! in.startIsPivot && hits.hasKickSnareOrClap())
        {
            const double corrected = downbeatCorrection (tracked, hits, m, L);
            if (corrected >= 0.0)
            {
                in.start = corrected;
                tracked = BeatTracker::runBeatTracker (hits, in);
                result.downbeatCorrected = true;
            }
        }

        result.primaryAnchor = tracked.primaryAnchor;
        result.secondaryAnchors = tracked.secondaryAnchors;
        dynamicBeatsAndMeasures (tracked, m, L, result.beatTimes, result.measureTempos);
    }
    else
    {
        result.beatTimes = result.staticBeatTimes;
        result.primaryAnchor = -1.0;
        result.measureTempos = fixedMeasures (result.staticBeatTimes, m, L);
    }
    return result;
}

Result applyDragShift (const Result& snapshot, double gridShift)
{
    const double shift = boundedTime (gridShift, 0.0);
    // Works on a copy, so a drag passes the total shift with the same snapshot each time, not the
    // step since the last move. Bar numbers and tempos stay as they were.
    Result r = snapshot;
    for (auto& b : r.beatTimes)
        b += shift;
    for (auto& b : r.staticBeatTimes)
        b += shift;
    if (r.primaryAnchor >= 0.0)
        r.primaryAnchor += shift;
    for (auto& a : r.secondaryAnchors)
        a += shift;
    for (auto& m : r.measureTempos)
    {
        m.start += shift;
        m.end += shift;
    }
    return r;
}
}
