#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sample extractor's menu buttons: the framework's drawing in "Arial" 14.
class ExtractorMenuLF : public juce::LookAndFeel_V4
{
public:
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
};
