/*
 * Maps mouse positions to times and edits a lane's hits with them. A gesture runs through LaneDrag
 * as press, any number of drag steps, then release; between calls it remembers the held hit's
 * index and time, so the list must not be reordered elsewhere meanwhile.
 */
#include "extractor/TimelineHitEdit.h"
#include <algorithm>
#include <cmath>

namespace TimelineHitEdit
{
double timeAt (float mouseX, float areaX, float areaWidth, double visibleStart, double visibleEnd) noexcept
{
    double span = visibleEnd - visibleStart;
    // The negated comparison also catches NaN, which would pass a plain span <= 0 test.
    if (! (span > 0.0) || ! std::isfinite (span))
        span = 0.1;
    // A mouse outside the area is held at its edge. With the area at 100, 400 wide, showing 10 s
    // to 14 s, a mouse at 200 gives a fraction of 0.25 and so 11 s.
    const double f = (areaWidth > 0.0f && std::isfinite (mouseX))
        ? juce::jlimit (0.0, 1.0, (double) (mouseX - areaX) / areaWidth)
        : 0.0;
    return (std::isfinite (visibleStart) ? visibleStart : 0.0) + f * span;
}

double snap (const std::vector<double>& list, double c, int excludeIndex) noexcept
{
    double best = c, bestDistance = snapDistance;
    bool found = false;
    for (int i = 0; i < (int) list.size(); ++i)
    {
        if (i == excludeIndex)
            continue;
        const double d = std::abs (list[(size_t) i] - c);
        // The found flag lets a first entry at exactly the snap distance count, and the strict
        // comparison keeps the earlier of two equals. For {1.00, 1.05}, 1.04 snaps to 1.05 and
        // 1.20 stays as it is.
        if (d <= snapDistance && (! found || d < bestDistance))
        {
            best = list[(size_t) i];
            bestDistance = d;
            found = true;
        }
    }
    return best;
}

int laneChannelForSampleName (const juce::String& name)
{
    if (name.isEmpty())
        return -1;
    // Only the part before the first underscore counts, so "Kick_V2" becomes "KICK" and gives lane
    // 0. The names below must match it whole.
    const auto key = name.upToFirstOccurrenceOf ("_", false, false).toUpperCase();
    const auto is = [&] (std::initializer_list<const char*> names)
    {
        for (auto* n : names)
            if (key == n)
                return true;
        return false;
    };
    if (is ({ "KICK" }))
        return 0;
    if (is ({ "SNARE" }))
        return 1;
    if (is ({ "HATS", "HI-HATS", "HI-HAT" }))
        return 2;
    if (is ({ "TOMS" }))
        return 3;
    if (is ({ "OPEN HAT", "OPEN_HAT", "O HAT", "O. HAT" }))
        return 4;
    if (is ({ "RIDE" }))
        return 5;
    if (is ({ "CLAP", "CLAPS" }))
        return 6;
    if (is ({ "CRASH" }))
        return 7;
    if (is ({ "SHAKER", "SHAKERS" }))
        return 8;
    return -1;
}

std::vector<double> timesOf (const LaneHits& hits)
{
    std::vector<double> times;
    times.reserve ((size_t) hits.size());
    for (const auto& h : hits)
        times.push_back (h.time);
    return times;
}

int LaneDrag::moveHit (LaneHits& hits, int index, double time)
{
    // A copy, not a reference, because removing the entry would invalidate a reference; the copy
    // also carries the hit's other fields along.
    auto hit = hits.getReference (index);
    hit.time = time;
    hit.user = true;
    hits.remove (index);
    // Searching after the removal gives an index that fits the shortened list, and a hit lands
    // behind others at the same time. Moving index 0 of {1, 2, 3} to 2 searches {2, 3} and returns
    // 1. The remaining hits must already be sorted.
    const auto at =
        std::upper_bound (hits.begin(), hits.end(), time, [] (double t, const LaneHit& h) { return t < h.time; });
    const int newIndex = (int) (at - hits.begin());
    hits.insert (newIndex, hit);
    return newIndex;
}

StepResult LaneDrag::press (LaneHits& hits, double c, const std::vector<double>& snapList, Button button,
                            double gridBeats, const std::function<void()>& beforeEdit)
{
    StepResult r;
    if (! std::isfinite (c))
        return r;
    r.snapped = snap (snapList, c);

    int grabbed = -1;
    // Takes the first hit in list order within reach, even if a later one is closer. Reach is
    // wider than the snap distance, so a press near enough to snap to a lane hit grabs that hit
    // instead of adding another.
    for (int i = 0; i < hits.size(); ++i)
        if (std::abs (hits.getReference (i).time - c) <= grabDistance)
        {
            grabbed = i;
            break;
        }

    if (button == Button::right)
    {
        if (grabbed >= 0)
        {
            // Runs only when a hit is really deleted; a right press on empty space leaves no
            // callback behind.
            if (beforeEdit)
                beforeEdit();
            hits.remove (grabbed);
            r.structural = true;
        }
        return r;
    }
    if (button != Button::left)
        return r;

    // Called for a grab as well, although press itself does not alter the list then, because the
    // drag steps that follow have no callback of their own.
    if (beforeEdit)
        beforeEdit();
    if (grabbed >= 0)
    {
        dragging = true;
        dragIndex = grabbed;
        dragTimeSeconds = hits.getReference (grabbed).time;
        r.snapped = dragTimeSeconds;
        r.moved = true;
        return r;
    }

    LaneHit hit;
    hit.time = r.snapped;
    hit.user = true;
    hit.grid = std::isfinite (gridBeats) ? gridBeats : 0.0;
    // Appended at the end first, then moved into its sorted place, which leaves the index of the
    // new hit in dragIndex.
    hits.add (hit);
    dragIndex = moveHit (hits, hits.size() - 1, r.snapped);
    hits.getReference (dragIndex).grid = hit.grid;
    dragging = true;
    dragTimeSeconds = r.snapped;
    r.structural = r.moved = true;
    return r;
}

StepResult LaneDrag::drag (LaneHits& hits, double c, const std::vector<double>& snapList)
{
    StepResult r;
    r.snapped = dragTimeSeconds;
    if (! dragging || ! std::isfinite (c) || dragIndex < 0 || dragIndex >= hits.size())
        return r;

    // The dragged hit is in the snap list too (the list mirrors the lane); leave it out so it
    // does not pull itself back to where it started.
    int self = -1;
    // Finds the held hit by the time it was last given, within 1 ms. The caller therefore has to
    // refresh the snap list after each step, or the old entry is no longer recognised.
    for (int i = 0; i < (int) snapList.size(); ++i)
        if (std::abs (snapList[(size_t) i] - dragTimeSeconds) <= 0.001)
        {
            self = i;
            break;
        }
    const double s = snap (snapList, c, self);
    // The hit may pass its neighbours, so both index and time are updated for the next step to
    // find it.
    dragIndex = moveHit (hits, dragIndex, s);
    dragTimeSeconds = s;
    r.snapped = s;
    r.moved = true;
    return r;
}

StepResult LaneDrag::release (LaneHits& hits)
{
    StepResult r;
    if (! dragging)
        return r;
    r.snapped = dragTimeSeconds;
    std::stable_sort (hits.begin(), hits.end(), [] (const LaneHit& a, const LaneHit& b) { return a.time < b.time; });
    dragging = false;
    dragIndex = -1;
    dragTimeSeconds = -1.0;
    // Reported even when the hit was pressed and let go without moving.
    r.structural = r.moved = true;
    return r;
}
}
