/*
 * Holds one lane's hits and turns them into what is shown, picked, dragged and exported. Analysis
 * hits pass a masking and threshold test and are rounded with the step of their cluster, while
 * user hits carry their own grid and skip the test. An edit runs from grabOrAddAt through dragTo
 * to dropGrabbed, linked by grabbedHit, an index into hits, and dragOffset. Whatever reorders or
 * replaces the hits must therefore reset that index.
 */
#include "drumeditor/LaneModel.h"
#include "drumeditor/LaneClusters.h"
#include "drumeditor/LaneMidiFile.h"
#include "drumeditor/LaneRenderKey.h"
#include "drumeditor/LaneTables.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr double fineStep = 1.0 / 24.0;
}

LaneModel::LaneModel (const juce::String& laneName)
    : name (laneName)
{
    const auto d = LaneTables::defaultsFor (laneName);
    colourArgb = d.colourArgb;
    threshold = d.threshold;
    snapId = d.snapId;
    beatTimesHash = LaneRenderKey::hashBeatTimes (beatGrid.beats);
}

void LaneModel::sortHits()
{
    // Stable, so hits with equal times keep their order.
    std::stable_sort (hits.begin(), hits.end(), [] (const LaneHit& a, const LaneHit& b) { return a.time < b.time; });
}

void LaneModel::setHits (const juce::Array<double>& times)
{
    hits.clearQuick();
    hits.ensureStorageAllocated (times.size());
    for (double t : times)
        if (std::isfinite (t))   // a time that is no number has no place on the grid
            hits.add ({ t, false, 0.0 });
    sortHits();
    // Copied after sorting and filtering, so the kept originals match the hits exactly.
    originalHits = hits;
    grabbedHit = -1;
}

void LaneModel::replaceHits (const juce::Array<LaneHit>& newHits)
{
    // Taken in the order given and not sorted here; the binary search in LaneMasking expects time
    // order. originalHits stays as it was.
    hits = newHits;
    grabbedHit = -1;
}

void LaneModel::setOnsetEnvelope (const juce::Array<double>& values)
{
    envelope.set (values);
    envelopeSeconds = envelope.seconds();
}

void LaneModel::setBeatGrid (const BeatGrid& grid)
{
    beatGrid = grid;
    // The hash has to follow every change of the grid, so set both here.
    beatTimesHash = LaneRenderKey::hashBeatTimes (grid.beats);
}

LaneHit* LaneModel::grabbed() noexcept
{
    // The pointer is good only until hits is next changed, since adding, removing or sorting moves
    // the elements.
    return grabbedHit >= 0 && grabbedHit < hits.size() ? &hits.getReference (grabbedHit) : nullptr;
}

double LaneModel::snapBeats() const
{
    return LaneTables::snapBeats (snapId);
}

bool LaneModel::isVisible (const LaneHit& hit) const
{
    if (hit.user)
        return true;
    // Masking comes before the threshold, so a louder lane hides a hit however strong its own
    // envelope is.
    if (isHitMasked (hit.time))
        return false;
    if (! envelope.isEmpty() && envelopeSeconds > 0.0)
        return envelope.strengthAt (hit.time, envelope.scale(), envelopeSeconds) >= threshold;
    // With no envelope there is nothing to hold against the threshold, so the hit shows.
    return true;
}

// Finds the grid place of each visible analysis hit. Hidden hits are dropped before clustering, so
// moving the threshold can change the clusters and with them the steps of the hits that remain.
// The from and to limits count only when windowed is set.
std::vector<LaneModel::PlacedHit> LaneModel::placeAnalysisHits (bool windowed, double from, double to) const
{
    std::vector<int> index;
    std::vector<double> times;
    index.reserve ((size_t) hits.size());
    times.reserve ((size_t) hits.size());
    for (int i = 0; i < hits.size(); ++i)
    {
        const auto& h = hits.getReference (i);
        if (h.user || (windowed && ! (h.time >= from && h.time <= to)) || ! isVisible (h))
            continue;
        index.push_back (i);
        times.push_back (h.time);
    }
    // Drawing sorts what it shows; the hits are sorted anyway except during a drag.
    std::vector<size_t> order (times.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (! std::is_sorted (times.begin(), times.end()))
    {
        // Sorts positions rather than times, so that each time keeps its index into hits.
        std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return times[a] < times[b]; });
        std::vector<double> t2;
        std::vector<int> i2;
        for (auto o : order)
        {
            t2.push_back (times[o]);
            i2.push_back (index[o]);
        }
        times.swap (t2);
        index.swap (i2);
    }

    std::vector<PlacedHit> placed;
    placed.reserve (times.size());
    int clusterNumber = 0;
    for (const auto& c : LaneClusters::cluster (times, bpm, isHiHats(), beatGrid))
    {
        // The cluster number lets grabOrAddAt find the hits that belong together.
        for (int k = c.begin; k < c.end; ++k)
            placed.push_back ({ index[(size_t) k], c.step, LaneClusters::quantise (beatGrid, times[(size_t) k], c.step),
                                clusterNumber });
        ++clusterNumber;
    }
    return placed;
}

// Builds the notes of the view or of the whole track. Unlike placeAnalysisHits it clusters user
// and analysis hits together, so a user hit can affect the step of its neighbours, though its own
// place comes from its own grid.
std::vector<LaneMidiNote> LaneModel::collectMidiNotes (bool wholeTrack) const
{
    std::vector<LaneMidiNote> notes;
    const bool hasEnvelope = ! envelope.isEmpty();
    const double envSeconds = envelope.seconds();
    // The whole track is measured against the envelope's own scale, the view against the maximum
    // in sight.
    const double scale = (wholeTrack && hasEnvelope) ? envelope.scale() : visibleEnvelopeMax;

    std::vector<const LaneHit*> passed;
    std::vector<double> times;
    passed.reserve ((size_t) hits.size());
    times.reserve ((size_t) hits.size());
    for (const auto& h : hits)
    {
        if (! std::isfinite (h.time))
            continue;
        // The 0.2 s margin keeps hits that rounding may carry into the view; the test on the
        // rounded time below decides.
        if (! wholeTrack && (h.time < viewStart - 0.2 || h.time > viewEnd + 0.2))
            continue;
        if (! h.user)
        {
            if (isHitMasked (h.time))
                continue;
            if (hasEnvelope && envelope.strengthAt (h.time, scale, envSeconds) < threshold)
                continue;
        }
        passed.push_back (&h);
        times.push_back (h.time);
    }

    std::vector<juce::int64> emitted;
    for (const auto& c : LaneClusters::cluster (times, bpm, isHiHats(), beatGrid))
    {
        for (int k = c.begin; k < c.end; ++k)
        {
            const auto& h = *passed[(size_t) k];
            const double step = h.user ? h.grid : c.step;
            double b = beatGrid.secondsToBeat (h.time);
            double time = h.time;
            if (step > 0.0)
            {
                b = std::round (b / step) * step;
                time = beatGrid.beatToSeconds (b);
            }
            if (! wholeTrack)
            {
                // Both edges sit 2 ms early, so a note on the border of two adjoining views
                // belongs to the later one and is not exported twice.
                if (! (time >= viewStart - 0.002 && time < viewEnd - 0.002))
                    continue;
                time -= viewStart;
            }
            // The early edge can leave a time just below zero, which is set to the start.
            if (time > -0.01 && time < 0.0)
                time = 0.0;
            if (! std::isfinite (b))
                continue;
            const auto tick = (juce::int64) std::llround (b * 960.0);
            // Of several hits on one tick the first wins, and ticks before the track start are
            // dropped.
            if (tick < 0 || std::find (emitted.begin(), emitted.end(), tick) != emitted.end())
                continue;
            emitted.push_back (tick);

            LaneMidiNote n;
            n.instrument = name;
            // 3840 ticks make a bar of four beats: beat 5.25 is tick 5040, so bar 2, tick 1200,
            // beat 1.25. Bars count from the start of the track, even though time is relative to
            // the view.
            n.bar = (int) (tick / 3840 + 1);
            n.time = time;
            n.tickInBar = (double) (tick % 3840);
            n.beatInBar = n.tickInBar / 960.0;
            n.user = h.user;
            notes.push_back (n);
        }
    }
    return notes;
}

juce::String LaneModel::writeDragMidiFile (const juce::File& folder) const
{
    if (isShaker())
        return {};
    // False limits the file to the notes in view.
    return LaneMidiFile::writeDragMidiFile (collectMidiNotes (false), name, projectName, folder);
}

// Compares W with the rounded block positions, not the raw hit times. Each block is widened by px4
// on both sides and the nearest centre wins; on a tie the one considered first stays, so an
// analysis hit goes before a user hit.
LaneModel::Pick LaneModel::findHitAt (double W, double px4) const
{
    Pick best;
    double bestDistance = 999.0;
    const double bw = blockWidthSeconds();
    auto consider = [&] (int index, double q, double step)
    {
        if (W >= q - px4 && W <= q + bw + px4)
        {
            const double d = std::abs (W - (q + bw / 2.0));
            if (d < bestDistance)
            {
                bestDistance = d;
                best = { index, step };
            }
        }
    };
    for (const auto& p : placeAnalysisHits (false, 0.0, 0.0))
        consider (p.index, p.quantised, p.step);
    for (int i = 0; i < hits.size(); ++i)
    {
        const auto& h = hits.getReference (i);
        if (h.user)
            consider (i, LaneClusters::quantise (beatGrid, h.time, h.grid), h.grid);
    }
    return best;
}

bool LaneModel::removeHitAt (double W, double px4, const std::function<void()>& beforeEdit)
{
    const auto pick = findHitAt (W, px4);
    if (pick.index < 0)
        return false;
    // Called once a hit is found but before it goes, so the callback sees the list unchanged. It
    // must not alter hits, or the picked index would point elsewhere.
    if (beforeEdit)
        beforeEdit();
    hits.remove (pick.index);
    grabbedHit = -1;
    return true;
}

void LaneModel::grabOrAddAt (double W, double px4, const std::function<void()>& beforeEdit)
{
    const auto pick = findHitAt (W, px4);
    if (beforeEdit)
        beforeEdit();
    if (pick.index >= 0 && pick.index < hits.size())
    {
        auto& h = hits.getReference (pick.index);
        grabbedHit = pick.index;
        // Remembers where inside the hit it was grabbed, so that it does not jump to the mouse
        // when the drag starts.
        dragOffset = W - h.time;
        // From here on it is a user hit: masking and threshold no longer hide it, and it keeps a
        // fine cluster step or else takes the lane's snap.
        h.user = true;
        h.grid = pick.step < 0.25 ? pick.step : snapBeats();
        return;
    }

    double step = snapBeats();
    // A click in or near a finely stepped cluster takes that cluster's step, so the new hit fits
    // its neighbours. The margin is an eighth of a beat, 0.0625 s at 120 bpm.
    if (isHiHats())
    {
        const double margin = 60.0 / bpm * 0.125;
        const auto placed = placeAnalysisHits (false, 0.0, 0.0);
        for (size_t k = 0; k < placed.size();)
        {
            size_t e = k + 1;
            // Moves e one past the last hit of this cluster; equal numbers stand next to each
            // other.
            while (e < placed.size() && placed[e].cluster == placed[k].cluster)
                ++e;
            const double first = hits.getReference (placed[k].index).time;
            const double last = hits.getReference (placed[e - 1].index).time;
            if (placed[k].step < 0.25 && W >= first - margin && W <= last + margin)
            {
                step = placed[k].step;
                break;
            }
            k = e;
        }
    }
    double t = W;
    // Rounds down, not to the nearest, so the hit lands at the start of the clicked cell: beat 1.2
    // with step 0.25 goes to 1.0.
    if (step > 0.0)
        t = beatGrid.beatToSeconds (std::floor (beatGrid.secondsToBeat (W) / step) * step);
    t = juce::jmax (0.0, t);
    hits.add ({ t, true, step });
    sortHits();
    grabbedHit = -1;
    // Sorting has moved the new hit, so its index is looked up. Comparing times exactly works
    // because t is the very value stored.
    for (int i = 0; i < hits.size(); ++i)
        if (hits.getReference (i).time == t && hits.getReference (i).user)
        {
            grabbedHit = i;
            break;
        }
    dragOffset = W - t;
}

// Moves a time to a nearby envelope peak. It first looks for local peaks within 25 ms, then for
// the loudest frame within about half that distance, and returns c unchanged when neither rises
// above 2% of the visible maximum.
double LaneModel::smartSnapTime (double c) const
{
    const auto& v = envelope.values();
    const int n = v.size();
    if (n == 0 || ! (envelopeSeconds > 0.0))
        return c;
    // In frames: 1000 frames over 10 s give g = 2, so c = 5.004 is frame 500 and frames 498 to 502
    // are searched.
    const int g = (int) (0.025 / envelopeSeconds * n);
    const int l = (int) juce::jlimit (-1.0e9, 1.0e9, c / envelopeSeconds * n);
    const double floorLevel = 0.02 * visibleEnvelopeMax;
    // Frames outside the envelope read as 0, so the first and last frame can be peaks too.
    auto at = [&] (int f) { return f >= 0 && f < n ? v.getUnchecked (f) : 0.0; };

    int bestFrame = -1;
    for (int f = juce::jmax (l - g, 0); f <= juce::jmin (l + g, n - 1); ++f)
    {
        const double x = v.getUnchecked (f);
        if (! (x > floorLevel && x >= at (f - 1) && x >= at (f + 1)))
            continue;
        // The peak nearest to c wins, and of two equally near the higher one.
        if (bestFrame < 0 || std::abs (f - l) < std::abs (bestFrame - l)
            || (std::abs (f - l) == std::abs (bestFrame - l) && x > v.getUnchecked (bestFrame)))
            bestFrame = f;
    }
    if (bestFrame >= 0)
        return (double) bestFrame / n * envelopeSeconds;

    // At least one frame each way, even when the envelope is too coarse for 25 ms to span any.
    const int r = juce::jmax (g / 2, 1);
    int loudest = -1;
    for (int f = juce::jmax (l - r, 0); f <= juce::jmin (l + r, n - 1); ++f)
        if (loudest < 0 || v.getUnchecked (f) > v.getUnchecked (loudest))
            loudest = f;
    if (loudest >= 0 && v.getUnchecked (loudest) > floorLevel)
        return (double) loudest / n * envelopeSeconds;
    return c;
}

bool LaneModel::dragTo (double mouseTime)
{
    auto* h = grabbed();
    if (h == nullptr || ! std::isfinite (mouseTime))
        return false;
    double c = juce::jmax (0.0, mouseTime - dragOffset);
    if (smartSnap && ! envelope.isEmpty() && envelopeSeconds > 0.0)
        c = smartSnapTime (c);
    // The hits are not sorted here, because that would move the grabbed one away from its index;
    // dropGrabbed sorts at the end.
    h->time = c;
    return true;
}

// Ends a drag and settles collisions with other visible hits. If the dropped hit rounds to the
// same place as another, a finer grid is tried when their real times differ enough; otherwise the
// dropped hit is removed and the other stays.
bool LaneModel::dropGrabbed()
{
    auto* g = grabbed();
    if (g == nullptr)
    {
        grabbedHit = -1;
        return false;
    }
    double s = g->user ? g->grid : 0.25;
    const double d = g->time;
    double b = LaneClusters::quantise (beatGrid, d, s);
    const int gi = grabbedHit;
    for (int i = 0; i < hits.size(); ++i)
    {
        if (i == gi)
            continue;
        auto& other = hits.getReference (i);
        if (! isVisible (other))
            continue;
        const double si = other.user ? other.grid : 0.25;
        double f = LaneClusters::quantise (beatGrid, other.time, si);
        // Within 2 ms on the grid counts as the same place.
        if (! (std::abs (b - f) < 0.002))
            continue;
        // At a steady 120 bpm, hits at 1.00 s and 1.03 s (beats 2.0 and 2.06) both round to beat 2
        // on 1/4, but on 1/24 the second goes to about 1.021 s and both can stay.
        if (std::abs (d - other.time) >= 0.015 && s > fineStep + 0.001)
        {
            hits.getReference (gi).grid = fineStep;
            b = LaneClusters::quantise (beatGrid, d, fineStep);
            // Only a user hit carries a grid of its own to refine; an analysis hit keeps its
            // place.
            if (other.user && other.grid > fineStep + 0.001)
            {
                other.grid = fineStep;
                f = LaneClusters::quantise (beatGrid, other.time, fineStep);
            }
            if (std::abs (b - f) >= 0.002)
            {
                // The search goes on with the fine step, since the new place may meet a later hit;
                // no finer step is left then, so that collision removes the dropped hit.
                s = fineStep;
                continue;
            }
        }
        hits.remove (gi);
        // The removal shifts the indices behind gi, so the loop has to end here.
        break;
    }
    sortHits();
    grabbedHit = -1;
    return true;
}
