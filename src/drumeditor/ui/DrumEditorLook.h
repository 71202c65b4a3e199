#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The colours and small fonts of the drum editor's own controls (lane headers, toolbar and
// the summary page), on top of the framework's dark scheme. The typefaces come from the
// program's default look-and-feel, which maps the font names to the embedded faces.
class DrumEditorLook : public juce::LookAndFeel_V4
{
public:
    DrumEditorLook();

    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getSliderPopupFont (juce::Slider& slider) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;
};
