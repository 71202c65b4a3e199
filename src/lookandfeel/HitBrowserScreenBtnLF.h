#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The hit browser's previous/next icon buttons.
class HitBrowserScreenBtnLF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
