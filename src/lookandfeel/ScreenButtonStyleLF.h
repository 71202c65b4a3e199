#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Navigation icon buttons on a panel-coloured silicone body; teal well while held.
class ScreenButtonStyleLF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
