/*
 * Turns a press and drag on a lane's label or button into a single drag start. Both controls clear
 * dragStarted on mouse down and set it at the first real movement, so later drag events of the
 * same press start nothing more.
 */
#include "drumeditor/ui/LaneDragControls.h"

void LaneNameLabel::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;
    juce::Label::mouseDown (e);
}

void LaneNameLabel::mouseDrag (const juce::MouseEvent& e)
{
    juce::Label::mouseDrag (e);
    if (dragStarted || ! e.mouseWasDraggedSinceMouseDown())
        return;
    // Set before filePath is asked, so an empty path also uses up the press and the question is
    // not repeated at each movement.
    dragStarted = true;
    const auto path = filePath ? filePath() : juce::String();
    if (path.isNotEmpty() && startDrag)
        startDrag (path);
}

void LaneNameLabel::mouseUp (const juce::MouseEvent& e)
{
    dragStarted = false;
    juce::Label::mouseUp (e);
}

void LaneDragButton::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;
    juce::DrawableButton::mouseDown (e);
}

void LaneDragButton::mouseDrag (const juce::MouseEvent& e)
{
    juce::DrawableButton::mouseDrag (e);
    if (dragStarted || ! e.mouseWasDraggedSinceMouseDown())
        return;
    dragStarted = true;
    if (onDragStart)
        onDragStart (e);
}
