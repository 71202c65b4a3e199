#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Dark square tooltips, 24 px high, centred 36 px above the mouse and kept inside the area.
class CustomTooltipLF : public juce::LookAndFeel_V4
{
public:
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    static juce::Font tipFont();

    // The placement rule for a tip whose text is textWidth wide in tipFont().
    static juce::Rectangle<int> boundsFor (int textWidth, juce::Point<int> screenPos, juce::Rectangle<int> parentArea);
};
