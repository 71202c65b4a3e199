/*
 * Supplies made-up mouse events, prefilled images and pixel checks, so widgets can be driven and
 * drawing judged without a real mouse or window. Tests pass an event straight to a component's
 * handler, or draw on an image from blank and then ask drewOutside whether paint left its bounds.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Small helpers the look-and-feel tests share.
namespace LookAndFeelTestHelpers
{
// A mouse event on the component at the position, as the framework would deliver it.
inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> pos, juce::ModifierKeys mods, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    // The position also serves as the mouse-down position, and the drag flag is false. A handler
    // therefore sees no drag distance in the event and has to remember where the press was.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, pos, now, clicks, false);
}

inline juce::ModifierKeys left()
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
}
inline juce::ModifierKeys right()
{
    return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
}

inline juce::Image blank (int w, int h, juce::Colour background = juce::Colour (0xff030406))
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.fillAll (background);
    return image;
}

// True when any pixel outside the rectangle differs from the background.
inline bool drewOutside (const juce::Image& image, juce::Rectangle<int> inside, juce::Colour background)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // Rectangle::contains leaves out the right and bottom edges, so a 2 wide body at x = 10 covers
    // columns 10 and 11, and paint in column 12 counts as outside.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! inside.contains (x, y) && data.getPixelColour (x, y) != background)
                return true;
    return false;
}

inline bool hasDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    // A DISPLAY that is set but empty counts as no display.
    return display != nullptr && *display != 0;
}
}
