#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The pattern grid's row buttons: an LED column at the left that lights with the toggle, a body that never lights.
class GridChannelButtonLF : public juce::LookAndFeel_V4
{
public:
    GridChannelButtonLF();
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
