#pragma once

#include <juce_core/juce_core.h>

// Opens web pages in the user's browser. Only https:// addresses are opened; anything else
// is refused and false returned.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open (const juce::String& address) = 0;

    static bool isAllowed (const juce::String& address)
    {
        return address.trim().startsWithIgnoreCase ("https://") && address.trim().length() > 8;
    }
};
