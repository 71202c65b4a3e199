/*
 * Declares a look that sets default button colours once and then reads each button's state afresh
 * at every paint. Since it stores nothing about a button, one instance can serve many, but it must
 * outlive the buttons using it.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's tabs and silicone toggles; an unavailable toggle never lights.
class SiliconeToggleLF : public juce::LookAndFeel_V4
{
public:
    SiliconeToggleLF();
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
