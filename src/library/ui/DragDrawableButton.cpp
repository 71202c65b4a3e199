/*
 * Passes a drag to onDragStart at most once per press: mouseDrag sets dragStarted, and mouseUp
 * clears it for the next.
 */
#include "library/ui/DragDrawableButton.h"

void DragDrawableButton::mouseDrag (const juce::MouseEvent& e)
{
    if (onDragStart && e.mouseWasDraggedSinceMouseDown() && ! dragStarted)
    {
        dragStarted = true;
        onDragStart (e);
    }
    juce::DrawableButton::mouseDrag (e);
}

void DragDrawableButton::mouseUp (const juce::MouseEvent& e)
{
    dragStarted = false;
    juce::DrawableButton::mouseUp (e);
}
