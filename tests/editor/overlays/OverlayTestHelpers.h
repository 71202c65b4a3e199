#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Events for components that are not on screen: a press at a point and a key.
namespace OverlayTestHelpers
{
inline void pressAt (juce::Component& c, juce::Point<int> p)
{
    const auto pos = p.toFloat();
    const auto now = juce::Time::getCurrentTime();
    juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), pos, juce::ModifierKeys::leftButtonModifier,
                        juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, pos, now, 1,
                        false);
    c.mouseDown (e);
}

inline void click (juce::Button& b)
{
    if (b.onClick)
        b.onClick();
}

inline juce::Image paint (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}
}
