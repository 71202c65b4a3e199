/*
 * Builds a JUCE mouse event from a position, modifiers and a drag flag, with the given component
 * as both its target and its originator.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events for calling a component's handlers directly, without a window.
namespace TestMouse
{
inline juce::MouseEvent at (juce::Component& c, float x, float y,
                            juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, bool dragged = false)
{
    const juce::Point<float> p (x, y);
    const auto now = juce::Time::getCurrentTime();
    // A drag gets a press position at x = 0 on the same y, so its horizontal distance from the
    // press equals x.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, dragged ? juce::Point<float> (0.0f, y) : p, now, 1, dragged);
}
}
