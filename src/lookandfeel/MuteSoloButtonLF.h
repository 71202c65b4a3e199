#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The lanes' rounded mute ("M", red) and solo (gold) toggles. Lanes use it as their nested TrackLaneComponent::MuteSoloButtonLF.
class MuteSoloButtonLF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    // Mute red for the text "M" exactly, solo gold for anything else.
    static juce::Colour tintFor (const juce::String& buttonText);
};
