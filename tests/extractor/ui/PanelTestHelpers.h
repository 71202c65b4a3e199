/*
 * Builds synthetic mouse events and off-screen pictures, so that a test can call a component's
 * handlers and compare what it paints.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events for driving a component's handlers directly, without a window.
namespace PanelTestHelpers
{
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                 juce::Point<float> downAt = { -1.0f, -1.0f })
{
    // A negative x in downAt means no separate press point, so the event counts as a press or
    // hover at p. Otherwise a position other than downAt marks the event as dragged.
    if (downAt.x < 0.0f)
        downAt = p;
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, downAt, now, 1, p != downAt);
}

// Press at `from`, drag through `to`, release there.
inline void dragOn (juce::Component& c, juce::Point<float> from, juce::Point<float> to,
                    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    c.mouseDown (mouseAt (c, from, mods));
    // Two drag events are sent, at the midpoint and at the end, so a handler that reports each
    // move reports twice.
    c.mouseDrag (mouseAt (c, (from + to) / 2.0f, mods, from));
    c.mouseDrag (mouseAt (c, to, mods, from));
    c.mouseUp (mouseAt (c, to, juce::ModifierKeys(), from));
}

inline juce::Image paintOf (juce::Component& c)
{
    // An image needs at least one pixel per side, so a component without size still gets a 1 x 1
    // picture.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xFF0B0C10));   // the editor's background behind the panel
    c.paintEntireComponent (g, true);
    return image;
}
}
