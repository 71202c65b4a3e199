#pragma once

#include <juce_graphics/juce_graphics.h>
#include <optional>

// The overview bar's arithmetic: a track standing for the total time range and a thumb for
// the visible window, and what a press or a drag on it asks for.
struct OverviewBarGeometry
{
    double totalStart = 0.0, totalEnd = 10.0;
    double viewStart = 0.0, viewEnd = 10.0;

    double span() const noexcept { return totalEnd - totalStart; }
    double viewLength() const noexcept { return viewEnd - viewStart; }

    // The bounds less the label column (min(width, 160) px) when there is one.
    static juce::Rectangle<int> trackBounds (juce::Rectangle<int> bounds, bool withLabel);

    // Thumb x and width (at least 4 px) on the track; zero width when the span is empty.
    juce::Rectangle<int> thumbBounds (juce::Rectangle<int> track) const;

    // A view start kept inside the total range for the current view length.
    double clampStart (double start) const noexcept;

    // What a press at x does: nothing (outside the track, empty range, or a view that
    // already shows 99.9 % of the range); grab the thumb; or jump so the view centres there.
    struct Press
    {
        enum Kind
        {
            ignored,
            grabThumb,
            jump
        };
        Kind kind = ignored;
        double newStart = 0.0;   // the view start the drag starts from
    };
    Press press (juce::Point<int> position, juce::Rectangle<int> track) const;

    // The view start for a drag of dx pixels from a drag that began at dragStartView.
    double dragStart (double dragStartView, int dx, int trackWidth) const noexcept;

    // True when the stored values equal these within 1e-6.
    bool sameRange (double ts, double te, double vs, double ve) const noexcept;
};
