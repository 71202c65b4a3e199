#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's and drum editor's read-outs: a screen box whose text shrinks to fit (never
// below 0.45 of its height) and shows a beat fraction in smaller digits on the same baseline.
class DigitalScreenLF : public juce::LookAndFeel_V4
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};
