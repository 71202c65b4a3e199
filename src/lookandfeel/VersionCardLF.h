#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The four version cards: pad body, a waveform mark, title and subtitle.
class VersionCardLF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    // Number of waveform bars on a card of that width.
    static int barCount (float width) { return juce::jmax (0, ((int) width - 2) / 5 - 2); }

    // The subtitle for a card's title.
    static juce::String subtitleFor (const juce::String& title);
};
