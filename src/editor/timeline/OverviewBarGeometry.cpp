/*
 * Converts between pixels on the track and seconds in the total range. The thumb is the view
 * scaled down to the track, and presses and drags are scaled back up to a view start, which
 * clampStart then limits. Nothing here changes the stored range.
 */
#include "OverviewBarGeometry.h"
#include <cmath>

juce::Rectangle<int> OverviewBarGeometry::trackBounds (juce::Rectangle<int> bounds, bool withLabel)
{
    if (withLabel)
        bounds.removeFromLeft (juce::jmin (bounds.getWidth(), 160));
    return bounds;
}

juce::Rectangle<int> OverviewBarGeometry::thumbBounds (juce::Rectangle<int> track) const
{
    const double s = span();
    // The negated comparison also catches a NaN span.
    if (! (s > 0.0))
        return { track.getX(), track.getY() + 1, 0, juce::jmax (0, track.getHeight() - 2) };
    const double a = (viewStart - totalStart) / s;
    const double b = (viewEnd - totalStart) / s;
    const int x = track.getX() + (int) (track.getWidth() * a);
    // With a total of 0 to 100 s on a 400 px track, a view of 25 to 50 s gives a thumb 100 px wide
    // at offset 100; a 0.5 s view would give 2 px and is widened to 4.
    const int w = juce::jmax (4, (int) (track.getWidth() * (b - a)));
    return { x, track.getY() + 1, w, juce::jmax (0, track.getHeight() - 2) };
}

double OverviewBarGeometry::clampStart (double start) const noexcept
{
    const double length = viewLength();
    start = juce::jmax (totalStart, start);
    if (start + length > totalEnd)
        start = totalEnd - length;
    return start;
}

OverviewBarGeometry::Press OverviewBarGeometry::press (juce::Point<int> position, juce::Rectangle<int> track) const
{
    const double s = span();
    if (! track.contains (position) || ! (s > 0.0) || viewLength() >= 0.999 * s || track.getWidth() <= 0)
        return {};

    if (thumbBounds (track).contains (position))
        return { Press::grabThumb, viewStart };

    // In a 0 to 100 s total, pixel 300 of 400 is 75 s, so a 20 s view starts at 65.
    const double centre = totalStart + (double) (position.x - track.getX()) / track.getWidth() * s;
    return { Press::jump, clampStart (centre - viewLength() / 2.0) };
}

double OverviewBarGeometry::dragStart (double dragStartView, int dx, int trackWidth) const noexcept
{
    if (trackWidth <= 0)
        return dragStartView;
    return clampStart (dragStartView + (double) dx / trackWidth * span());
}

bool OverviewBarGeometry::sameRange (double ts, double te, double vs, double ve) const noexcept
{
    return std::abs (ts - totalStart) < 1e-6 && std::abs (te - totalEnd) < 1e-6 && std::abs (vs - viewStart) < 1e-6
        && std::abs (ve - viewEnd) < 1e-6;
}
