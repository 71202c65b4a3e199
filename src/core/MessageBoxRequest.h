#pragma once

#include <juce_core/juce_core.h>

// A message box the extractor asks for: icon, title, text and buttons (the first confirms).
struct MessageBoxRequest
{
    enum class Icon
    {
        information,
        warning
    };

    Icon icon = Icon::information;
    juce::String title;
    juce::String message;
    juce::StringArray buttons;
};
