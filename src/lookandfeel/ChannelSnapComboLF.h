#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The lanes' snap combo: a screen box showing a short form of the chosen text. Lanes use it as their nested TrackLaneComponent::ChannelSnapComboLF.
class ChannelSnapComboLF : public juce::LookAndFeel_V4
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;

    // "(none)" reads "Off"; a text with "  (" shows only what stands before it.
    static juce::String shownText (const juce::String& comboText);
    // The shown text's font and the area it is centred in (left of the arrow), for a box of that size.
    static juce::Font textFont();
    static juce::Rectangle<int> textArea (int width, int height);
};
