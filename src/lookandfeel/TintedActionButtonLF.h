#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A silicone button tinted in one warning colour, filled with it while held: the shared drawing
// of the reset buttons (red, moving 1 px down while held) and of the re-analysis button
// (yellow, not moving).
class TintedActionButtonLF : public juce::LookAndFeel_V4
{
public:
    TintedActionButtonLF (juce::Colour tint, bool movesWhenHeld);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::Colour tint;
    bool moves;
};
