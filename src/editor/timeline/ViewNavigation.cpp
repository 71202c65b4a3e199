/*
 * Computes the visible range that follows from zooming, centring, seeking and dragging, with the
 * track's length as the limit. The functions return new ranges and leave applying them to the
 * caller; an empty optional means the gesture changes nothing. A ruler gesture runs from
 * pressRuler through dragRuler to rulerReleaseTime, sharing one RulerDrag. TabViews separately
 * remembers a view and a selected hit for two tabs.
 */
#include "ViewNavigation.h"
#include <cmath>

namespace ViewNavigation
{
namespace
{
    Range keepInside (double start, double length, double trackLength)
    {
        Range r{ start, start + length };
        if (r.start < 0.0)
            r = { 0.0, length };
        // Checked after the start, so a length greater than the track ends up as the whole track.
        // A track length of zero or less sets no upper limit.
        if (trackLength > 0.0 && r.end > trackLength)
            r = { juce::jmax (0.0, trackLength - length), trackLength };
        return r;
    }
}

std::optional<Range> zoomWaveform (Range view, float pointerX, juce::Rectangle<int> waveform, float deltaY,
                                   double trackLength, bool onExtractorTab)
{
    if (deltaY == 0.0f || waveform.getWidth() <= 0)
        return std::nullopt;

    double span = view.length();
    if (! (span > 0.0))
        span = 0.1;
    // Only the sign of the wheel movement counts: 10 s becomes 8.5 or 11.5.
    const double zoomed = span * (deltaY > 0.0f ? 0.85 : 1.15);
    const double limit = (onExtractorTab && trackLength >= 5.0) ? 5.0 : trackLength;
    // The 0.1 s minimum wins even when the track is shorter.
    const double r = zoomed < 0.1 ? 0.1 : juce::jmin (zoomed, juce::jmax (0.1, limit));

    const double f = (pointerX - waveform.getX()) / (double) waveform.getWidth();
    // Keeps the time under the pointer in place. Zooming 10 to 20 s in to 8.5 s with the pointer
    // halfway gives 10.75 to 19.25, and 15 stays in the middle.
    double start = f * span + view.start - f * r;
    if (start < 0.0)
        start = 0.0;
    if (start + r > trackLength)
        start = juce::jmax (0.0, trackLength - r);
    return Range{ start, start + r };
}

std::optional<Range> zoomExtractor (Range view, juce::Point<float> pointer, juce::Rectangle<int> area, float deltaY,
                                    double trackLength, std::optional<double> selectedHitTime)
{
    if (! (trackLength > 0.0) || deltaY == 0.0f || area.getWidth() <= 0)
        return std::nullopt;
    // The top 28 px of the area do not zoom.
    if (pointer.y < area.getY() + juce::jmin (area.getHeight(), 28) || pointer.y > area.getBottom())
        return std::nullopt;

    double d = view.length();
    if (! (d > 0.0))
        d = 0.1;
    const double f = juce::jlimit (0.0, 1.0, (pointer.x - area.getX()) / (double) area.getWidth());
    double n = d * (deltaY > 0.0f ? 0.85 : 1.15);
    n = n < 0.1 ? 0.1 : juce::jmin (n, trackLength, 30.0);

    double c = view.start + f * d;
    // The new view is centred on this time instead of holding it under the pointer, and a selected
    // hit inside the view takes precedence over the pointer.
    if (selectedHitTime && *selectedHitTime >= view.start && *selectedHitTime <= view.end)
        c = *selectedHitTime;
    return keepInside (c - n / 2.0, n, trackLength);
}

Range centreOn (Range view, double t, double trackLength)
{
    const double d = view.length();
    Range r{ t - d / 2.0, t + d / 2.0 };
    if (r.start < 0.0)
        r = { 0.0, d };
    if (trackLength > 0.0 && trackLength < r.end)
        r = { juce::jmax (0.0, trackLength - d), trackLength };
    return r;
}

Follow seekAndFollow (Range view, double t, double trackLength)
{
    Follow f;
    f.playhead = t < 0.0 ? 0.0 : juce::jmin (t, juce::jmax (0.0, trackLength));
    f.view = view;
    const double d = view.length();
    if ((f.playhead < view.start || f.playhead > view.end) && d > 0.0)
    {
        // Puts the playhead a quarter of the way into the new view: on a long track, a view of 0
        // to 8 s with the playhead at 10 becomes 8 to 16.
        f.view.start = juce::jmax (0.0, f.playhead - 0.25 * d);
        f.view.end = juce::jmin (f.view.start + d, trackLength);
    }
    return f;
}

Range dragExtractor (Range remembered, double dx, double width, double trackLength)
{
    const double d = remembered.length();
    if (! (d > 0.0) || width < 1.0)
        return remembered;
    // Dragging right shows earlier time: 80 px of 800 moves a view of 10 to 20 s to start at 9.
    // The distance counts from the remembered range, not from the last result.
    double start = juce::jmax (0.0, remembered.start - d * dx / width);
    if (start + d > trackLength)
        start = juce::jmax (0.0, trackLength - d);
    return { start, start + d };
}

RulerDrag pressRuler (Range view)
{
    return { view, false };
}

std::optional<Range> dragRuler (RulerDrag& drag, double dx, double areaWidth, double trackLength)
{
    if (! (trackLength > 0.0) || ! (areaWidth >= 1.0) || ! std::isfinite (dx))
        return std::nullopt;
    // Once set, the flag stays set, so bringing the pointer back to where it was pressed still
    // counts as a drag.
    if (std::abs (dx) > rulerClickSlop)
        drag.moved = true;
    if (! drag.moved)
        return std::nullopt;
    return dragExtractor (drag.remembered, dx, areaWidth, trackLength);
}

double rulerReleaseTime (const RulerDrag& drag, Range view, float pointerX, juce::Rectangle<int> area)
{
    // After a drag the time is the middle of the view; a plain click gives the time under the
    // pointer.
    if (drag.moved || area.getWidth() <= 0)
        return view.start + view.length() / 2.0;
    const double f = juce::jlimit (0.0, 1.0, (pointerX - area.getX()) / (double) area.getWidth());
    // A NaN pointer position falls back to the start of the view.
    return view.start + (std::isfinite (f) ? f : 0.0) * view.length();
}

void TabViews::save (int tab, Range view, int selectedHit)
{
    if (tab != 0 && tab != 2)
        return;
    // Tabs 0 and 2 use records 0 and 1; other tabs are turned away above, which keeps the index in
    // range.
    records[(size_t) (tab / 2)] = { view, selectedHit, true };
}

std::optional<TabViewState> TabViews::restore (int tab) const
{
    if (tab != 0 && tab != 2)
        return std::nullopt;
    const auto& r = records[(size_t) (tab / 2)];
    if (! r.valid)
        return std::nullopt;
    return r;
}

void TabViews::reset()
{
    records = {};
}
}
