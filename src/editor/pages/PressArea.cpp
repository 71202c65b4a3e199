/*
 * Forwards a mouse press to onPress at once, if one is set.
 */
#include "editor/pages/PressArea.h"

PressArea::PressArea (const juce::String& name)
    : juce::Component (name)
{
    setOpaque (false);
}

void PressArea::mouseDown (const juce::MouseEvent&)
{
    if (onPress != nullptr)
        onPress();
}
