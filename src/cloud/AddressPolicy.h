#pragma once

#include <juce_core/juce_core.h>

// Which addresses the cloud client may talk to. Outside the loopback interface only
// https is accepted; file: and every other scheme is refused.
namespace AddressPolicy
{
// Lower-case host of an http(s) address ("" when there is none); IPv6 brackets removed.
juce::String hostOf (const juce::String& address);
juce::String schemeOf (const juce::String& address);

bool isLoopbackHost (const juce::String& host);

// https with a host, or http to a loopback host.
bool isPermittedServiceAddress (const juce::String& address);

// Scheme, host and port agree (the port defaults to that of the scheme).
bool isSameOrigin (const juce::String& a, const juce::String& b);

// Links from the update document open in the browser only when they are https.
bool isSafeBrowserLink (const juce::String& address);
}
