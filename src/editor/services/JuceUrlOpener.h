#pragma once

#include "editor/services/UrlOpener.h"

// Opens https:// pages in the desktop's browser (xdg-open on Linux).
class JuceUrlOpener : public UrlOpener
{
public:
    bool open (const juce::String& address) override;
};
