#pragma once

#include <juce_core/juce_core.h>

// The maker's web pages that the editor opens in the browser, and the rule for addresses
// that come from outside (the update document): only https:// addresses are opened, any
// other falls back to the build's own page.
namespace WebPages
{
juce::String site();   // the build's web site, no trailing "/"
juce::String home();
juce::String support();
juce::String support (const juce::String& errorCode);   // ?code=<code> when not empty
juce::String updates();
juce::String downloads();
juce::String offers();
juce::String howToUse();
juce::String tutorials();

// A secure link (https with a host) as given, trimmed; anything else gives fallback.
juce::String safeOr (const juce::String& address, const juce::String& fallback);
}
