/*
 * Passes text straight to and from the framework's system clipboard, keeping no copy of its own.
 */
#include "editor/services/JuceClipboardService.h"
#include <juce_gui_basics/juce_gui_basics.h>

void JuceClipboardService::copyText (const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard (text);
}

juce::String JuceClipboardService::getText()
{
    return juce::SystemClipboard::getTextFromClipboard();
}
