/*
 * Draws the bar and turns mouse gestures into requested view ranges. The geometry classifies a
 * press, a drag is measured from the state stored at that press, and the resulting start goes
 * through report to the owner. The stored range changes only in setRange, so the thumb moves once
 * the owner has answered. Drags and releases do nothing unless a press has first been accepted.
 */
#include "OverviewBar.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"

OverviewBar::OverviewBar() = default;

void OverviewBar::setRange (double totalStart, double totalEnd, double viewStart, double viewEnd)
{
    // An owner that echoes back the range it was just sent causes no further repaint.
    if (geometry.sameRange (totalStart, totalEnd, viewStart, viewEnd))
        return;
    geometry.totalStart = totalStart;
    geometry.totalEnd = totalEnd;
    geometry.viewStart = viewStart;
    geometry.viewEnd = viewEnd;
    ++repaintRequests;
    repaint();
}

void OverviewBar::paint (juce::Graphics& g)
{
    if (showLabel)
    {
        const auto label = getLocalBounds().withWidth (juce::jmin (getWidth(), 160));
        g.setColour (Palette::rulerBody);
        g.fillRect (label);
        g.setColour (Palette::rulerCaption);
        g.setFont (ZorvelFonts::sans (10.5f, true));
        g.drawText ("OVERVIEW", label, juce::Justification::centred, false);
        g.setColour (Palette::sheen.withAlpha (0.04f));
        g.drawRect (label, 1);
    }

    const auto t = track();
    if (showBackground)
    {
        g.setColour (Palette::overviewTrack);
        g.fillRect (t);
        g.setGradientFill (juce::ColourGradient (Palette::shade.withAlpha (0.6f), 0.0f, (float) t.getY(),
                                                 Palette::clear, 0.0f, (float) t.getY() + 8.0f, false));
        g.fillRect (t);
        g.setColour (Palette::sheen.withAlpha (0.08f));
        g.drawRect (t, 1);
    }

    if (geometry.span() > 0.0)
    {
        const auto thumb = geometry.thumbBounds (t);
        g.setColour (Palette::accent.withAlpha (0.25f));
        g.fillRect (thumb);
        g.setColour (Palette::accentBright.withAlpha (0.85f));
        g.drawRect (thumb, 1);
    }
}

void OverviewBar::report (double start)
{
    // The end follows from the current view length, so gestures here pan the view and leave its
    // length alone.
    if (onViewRangeChanged)
        onViewRangeChanged (start, start + geometry.viewLength());
}

void OverviewBar::mouseDown (const juce::MouseEvent& e)
{
    const auto p = geometry.press (e.getPosition(), track());
    if (p.kind == OverviewBarGeometry::Press::ignored)
        return;

    if (onDragStarted)
        onDragStarted();
    // For a jump this is the target start rather than the current one, so a drag that follows
    // continues from the target.
    dragStartView = p.newStart;
    dragging = true;
    dragStartX = e.x;
    if (p.kind == OverviewBarGeometry::Press::jump)
        report (p.newStart);
}

void OverviewBar::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || ! (geometry.span() > 0.0))
        return;
    // The offset is the whole distance since the press, so steps lost to clamping at an end do not
    // add up when the pointer comes back.
    report (geometry.dragStart (dragStartView, e.x - dragStartX, track().getWidth()));
}

void OverviewBar::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;
    // Cleared before the callback, so isDragging() is already false inside onDragEnded.
    dragging = false;
    if (onDragEnded)
        onDragEnded (geometry.viewStart + geometry.viewLength() / 2.0);
}

void OverviewBar::mouseMove (const juce::MouseEvent& e)
{
    if (! (geometry.span() > 0.0))
        return;
    const auto t = track();
    if (geometry.thumbBounds (t).contains (e.getPosition()))
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    else if (t.contains (e.getPosition()))
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);
}
