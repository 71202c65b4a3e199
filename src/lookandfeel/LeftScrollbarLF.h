#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sample tree's scroll bar: the same look, always drawn vertical.
class LeftScrollbarLF : public juce::LookAndFeel_V4
{
public:
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;
};
