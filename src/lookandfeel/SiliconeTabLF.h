#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Tab and action buttons of the overlays: silicone body, teal well while on or held.
class SiliconeTabLF : public juce::LookAndFeel_V4
{
public:
    SiliconeTabLF();
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
