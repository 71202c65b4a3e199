/*
 * Declares the two paint steps of a text button, background first and caption over it; it has no
 * fields, so one instance can serve several buttons.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The menu bar's flat text buttons.
class MenuBarButtonStyleLF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
