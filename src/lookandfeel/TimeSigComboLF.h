/*
 * Declares a combo look split between box, label and popup, each drawn through its own JUCE
 * callback. It holds no data beyond the popup colours set in the constructor.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The pattern page's time-signature combo: drawn as the hit browser combo, with the shared popup.
class TimeSigComboLF : public juce::LookAndFeel_V4
{
public:
    TimeSigComboLF();
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    // The right margin left here must stay wide enough for the arrow that drawComboBox paints.
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
};
