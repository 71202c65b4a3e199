#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Square toggles ("SMART SNAP", "DYNAMIC GRID"): LED column at the left, teal well while on.
class SquareButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    SquareButtonLookAndFeel();
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
