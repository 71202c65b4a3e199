/*
 * Declares a component that pairs the range arithmetic of OverviewBarGeometry with the little
 * state a drag needs between mouse events. Ranges come in through setRange and requests go out
 * through the callbacks, which may be left unset.
 */
#pragma once

#include "OverviewBarGeometry.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// A slim horizontal scroll bar for time. The bar never moves its own range: each move is
// reported through onViewRangeChanged and the owner answers with setRange.
class OverviewBar : public juce::Component
{
public:
    OverviewBar();

    bool showLabel = false;
    bool showBackground = true;

    void setRange (double totalStart, double totalEnd, double viewStart, double viewEnd);
    const OverviewBarGeometry& getGeometry() const noexcept { return geometry; }
    bool isDragging() const noexcept { return dragging; }
    // Counts the setRange calls that really changed the range, not the paints that followed.
    int getRepaintRequests() const noexcept { return repaintRequests; }

    std::function<void (double start, double end)> onViewRangeChanged;
    std::function<void()> onDragStarted;
    // Also follows a press that jumped without any drag, since such a press starts a drag too.
    std::function<void (double centreSeconds)> onDragEnded;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;

private:
    juce::Rectangle<int> track() const { return OverviewBarGeometry::trackBounds (getLocalBounds(), showLabel); }
    void report (double start);

    OverviewBarGeometry geometry;
    bool dragging = false;
    // The view start that the pointer's travel is added to, fixed for the length of a drag.
    double dragStartView = 0.0;
    int dragStartX = 0;
    int repaintRequests = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverviewBar)
};
