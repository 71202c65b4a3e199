#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sample tree: no scroll-bar width and no plus/minus boxes.
class NoArrowTreeViewLF : public juce::LookAndFeel_V4
{
public:
    int getDefaultScrollbarWidth() override { return 0; }
    void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>&, juce::Colour, bool, bool) override {}
};
