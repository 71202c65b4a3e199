#pragma once

#include "ButtonBodyCache.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The sample extractor's action pads: a silicone or lit body with a red LED column at the right.
class ActionPadButtonLF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    // Width of the LED column at the right and diameter of the LED, for a button height.
    static float ledColumnWidth (float buttonHeight) { return juce::jlimit (18.0f, 32.0f, buttonHeight * 0.52f); }
    static float ledDiameter (float buttonHeight) { return juce::jlimit (8.0f, 13.0f, buttonHeight * 0.23f); }

private:
    static void drawBody (juce::Graphics&, float w, float h, bool lit, bool highlighted, bool down);
    ButtonBodyCache bodies;
};
