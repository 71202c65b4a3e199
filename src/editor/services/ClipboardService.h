#pragma once

#include <juce_core/juce_core.h>

// The system clipboard, text only.
class ClipboardService
{
public:
    virtual ~ClipboardService() = default;
    virtual void copyText (const juce::String& text) = 0;
    virtual juce::String getText() = 0;
};
