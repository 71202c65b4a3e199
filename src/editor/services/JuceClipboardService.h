/*
 * Implements the clipboard interface over the framework's system clipboard, without state.
 */
#pragma once

#include "editor/services/ClipboardService.h"

class JuceClipboardService : public ClipboardService
{
public:
    void copyText (const juce::String& text) override;
    juce::String getText() override;
};
