#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// The title lettering: metallic letters studded with small jewels, a tinted gloss and, when
// enabled, sparkles that follow the clock. The label's text colour plays no part.
class DiamondLabelLF : public juce::LookAndFeel_V4
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;

    bool sparklesEnabled = true;

    // Milliseconds for the sparkles; the high-resolution counter unless a test freezes it.
    std::function<double()> clock = [] { return juce::Time::getMillisecondCounterHiRes(); };

private:
    void makeLettering (const juce::Label&, float scale);

    // The lettering last drawn, and what it was drawn for.
    juce::Image lettering;
    juce::Path letteringPath;
    juce::Rectangle<float> letteringBounds;
    juce::String letteringText;
    juce::Font letteringFont;
    juce::Rectangle<int> letteringArea;
    float letteringScale = 0.0f;
};
