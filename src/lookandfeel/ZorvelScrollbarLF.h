#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Thin rounded scroll bars with a cyan thumb (library tables, lane viewport). The editor uses it as its nested TessikAudioProcessorEditor::ZorvelScrollbarLF.
class ZorvelScrollbarLF : public juce::LookAndFeel_V4
{
public:
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;

    static void drawBar (juce::Graphics&, int x, int y, int width, int height, bool vertical, int thumbStart,
                         int thumbSize, bool hot);
};
