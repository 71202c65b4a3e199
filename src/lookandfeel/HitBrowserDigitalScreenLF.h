#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The hit browser's read-out labels: a screen box outlined in the label's outline colour.
class HitBrowserDigitalScreenLF : public juce::LookAndFeel_V4
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};
