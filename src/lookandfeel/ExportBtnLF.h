#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sample extractor's analysis button: the framework's drawing in "Arial" 16 bold.
class ExportBtnLF : public juce::LookAndFeel_V4
{
public:
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
};
