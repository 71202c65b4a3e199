#pragma once

#include "SquareButtonLookAndFeel.h"

// The stem mixer's on/off toggles: a radial shade instead of the silicone body, the channel
// LED lit while on; disabled ones draw as square buttons.
class StemButtonLookAndFeel : public SquareButtonLookAndFeel
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
