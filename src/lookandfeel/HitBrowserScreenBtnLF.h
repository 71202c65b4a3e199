/*
 * Declares a button look that holds a cache of bodies as a member, so unlike a look without fields
 * it carries state from one paint to the next.
 */
#pragma once

#include "ButtonBodyCache.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The hit browser's previous/next icon buttons.
class HitBrowserScreenBtnLF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    // Static, so nothing from the instance can affect the picture unless it is passed in.
    static void drawBody (juce::Graphics&, juce::Rectangle<float> bounds, bool highlighted, bool down);
    ButtonBodyCache bodies;
};
