#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The drum editor's range combo: a screen box with the short range name, and the shared dark popup.
class RangeComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    // The first of "4/4", "8/4", "16/4", "32/4", "Free" the text begins with, else the text.
    static juce::String shownText (const juce::String& comboText);
    // The shown text's font and the area it is centred in, for a box of that size.
    static juce::Font textFont();
    static juce::Rectangle<int> textArea (int width, int height);
};
