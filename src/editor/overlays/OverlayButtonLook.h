#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dark, flat look of the overlays' tab and action buttons, and of their combo boxes,
// check boxes and sliders on the card.
class OverlayButtonLook : public juce::LookAndFeel_V4
{
public:
    OverlayButtonLook();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getLabelFont (juce::Label&) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
};
