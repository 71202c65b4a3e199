/*
 * Turns a range id and a start beat into the seconds, label and step-button flags of the edited
 * range, then moves a visible span about inside such a range. Both functions are stateless:
 * compute fills a local Range and copies it out at the end, so a refused call changes nothing,
 * while zoomOrScroll edits the caller's View in place.
 */
#include "drumeditor/EditorRange.h"
#include "drumeditor/LaneTables.h"
#include "drumeditor/LaneValueText.h"
#include <cmath>

namespace EditorRange
{
bool compute (int rangeId, int startBeat, double bpm, double duration, const BeatGrid& grid, Range& out)
{
    // Written as a negated comparison so that a NaN is refused too.
    if (! (bpm > 0.0) || ! (duration > 0.0))
        return false;
    const int bars = LaneTables::rangeBars (rangeId);
    Range r;
    if (bars >= 101)
    {
        r.startBeat = 0;
        r.start = 0.0;
        r.end = duration;
        r.label = "All Bars (0:00 - " + LaneValueText::formatMinSec (duration) + ")";
        out = r;
        return true;
    }
    const double beatsInTrack = std::ceil (grid.secondsToBeat (duration));
    // The limits keep the cast inside int, and a beat count that is not finite becomes 0, which
    // sends the start back to beat 0.
    const int totalBeats = std::isfinite (beatsInTrack) ? (int) juce::jlimit (-1.0e9, 1.0e9, beatsInTrack) : 0;
    const int maxBeats = juce::jmax (1, totalBeats);
    r.startBeat = juce::jmax (0, startBeat);
    // A start past the end falls back to the last beat of the track.
    if (r.startBeat >= maxBeats)
        r.startBeat = totalBeats < 2 ? 0 : totalBeats - 1;
    const int endBeat = r.startBeat + 4 * bars;
    r.start = juce::jmax (0.0, grid.beatToSeconds (r.startBeat));
    r.end = grid.beatToSeconds (endBeat);
    // Bars and beats count from 1: beat 6 with 4 bars ends at beat 22 and reads "Bars 2.3-6.3".
    r.label = "Bars " + juce::String (r.startBeat / 4 + 1) + "." + juce::String (r.startBeat % 4 + 1) + "-"
        + juce::String (endBeat / 4 + 1) + "." + juce::String (endBeat % 4 + 1) + " ("
        + LaneValueText::formatMinSec (r.start) + " - " + LaneValueText::formatMinSec (r.end) + ")";
    r.prev = r.startBeat >= 4 * bars;
    r.next = r.startBeat + 4 * bars < maxBeats;
    r.shiftLeft = r.startBeat > 0;
    r.shiftRight = r.startBeat + 1 < maxBeats;
    out = r;
    return true;
}

bool zoomOrScroll (View& view, double rangeStart, double rangeEnd, double t, double dx, double dy)
{
    const double span = view.end - view.start;
    if (! (span > 0.0))
        return false;
    if (std::abs (dy) > 0.001)
    {
        // A large dy makes this negative; the 0.3 floor below catches that as well.
        double newSpan = (1.0 - 1.5 * dy) * span;
        if (newSpan < 0.3)
            newSpan = 0.3;
        else
            newSpan = juce::jmin (newSpan, rangeEnd - rangeStart);
        // Keeps t at the same fraction of the view: 0 to 10 with t = 4 and a new span of 7 becomes
        // 1.2 to 8.2.
        view.start = t - (t - view.start) / span * newSpan;
        view.end = view.start + newSpan;
    }
    if (std::abs (dx) > 0.001)
    {
        const double shift = -(dx * span * 0.5);
        view.start += shift;
        view.end += shift;
    }
    // Pushes the view back whole, first from the left edge, then from the right; the last two
    // lines cut a view longer than the range.
    if (view.start < rangeStart)
    {
        view.end += rangeStart - view.start;
        view.start = rangeStart;
    }
    if (view.end > rangeEnd)
    {
        view.start -= view.end - rangeEnd;
        view.end = rangeEnd;
    }
    view.start = juce::jmax (view.start, rangeStart);
    view.end = juce::jmin (view.end, rangeEnd);
    return true;
}
}
