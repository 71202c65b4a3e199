/*
 * Takes an address apart into scheme, host and port and answers yes-or-no questions about the
 * result. The checks that are given an address call split first and require its valid flag, so
 * text that does not parse is refused. Scheme and host are lower-cased once in split, which lets
 * everything after it compare with plain ==. No state is kept between calls.
 */
#include "AddressPolicy.h"

namespace AddressPolicy
{
namespace
{
    struct Parts
    {
        juce::String scheme, host;
        int port = -1;
        bool valid = false;
    };

    // Works from left to right and sets valid last, so each early return leaves it false.
    Parts split (const juce::String& address)
    {
        Parts parts;
        const auto text = address.trim();
        const int colon = text.indexOf ("://");
        if (colon <= 0)
            return parts;

        parts.scheme = text.substring (0, colon).toLowerCase();
        auto rest = text.substring (colon + 3);
        const int end = rest.indexOfAnyOf ("/?#");
        auto authority = end >= 0 ? rest.substring (0, end) : rest;

        // user:password@host is never something the service hands out.
        if (authority.containsChar ('@') || authority.isEmpty())
            return parts;

        juce::String portText;
        if (authority.startsWithChar ('['))
        {
            const int close = authority.indexOfChar (']');
            if (close < 0)
                return parts;
            parts.host = authority.substring (1, close).toLowerCase();
            auto after = authority.substring (close + 1);
            if (after.startsWithChar (':'))
                portText = after.substring (1);
            else if (after.isNotEmpty())
                return parts;
        }
        else
        {
            const int portColon = authority.lastIndexOfChar (':');
            parts.host = (portColon >= 0 ? authority.substring (0, portColon) : authority).toLowerCase();
            if (portColon >= 0)
                portText = authority.substring (portColon + 1);
        }

        if (portText.isNotEmpty())
        {
            // At most five digits, so getIntValue cannot overflow an int.
            if (! portText.containsOnly ("0123456789") || portText.length() > 5)
                return parts;
            parts.port = portText.getIntValue();
        }
        else
        {
            parts.port = parts.scheme == "https" ? 443 : parts.scheme == "http" ? 80 : -1;
        }

        parts.valid = parts.host.isNotEmpty();
        return parts;
    }
}

juce::String hostOf (const juce::String& address)
{
    return split (address).host;
}
juce::String schemeOf (const juce::String& address)
{
    return split (address).scheme;
}

bool isLoopbackHost (const juce::String& host)
{
    if (host == "localhost" || host == "::1")
        return true;
    return host.startsWith ("127.") && host.containsOnly ("0123456789.")
        && juce::StringArray::fromTokens (host, ".", {}).size() == 4;
}

bool isPermittedServiceAddress (const juce::String& address)
{
    const auto parts = split (address);
    // split trims its copy, so whitespace has to be looked for in the address as given.
    if (! parts.valid || address.containsAnyOf ("\r\n \t"))
        return false;
    if (parts.scheme == "https")
        return true;
    return parts.scheme == "http" && isLoopbackHost (parts.host);
}

bool isSameOrigin (const juce::String& a, const juce::String& b)
{
    const auto pa = split (a), pb = split (b);
    return pa.valid && pb.valid && pa.scheme == pb.scheme && pa.host == pb.host && pa.port == pb.port;
}

bool isSafeBrowserLink (const juce::String& address)
{
    const auto parts = split (address);
    return parts.valid && parts.scheme == "https" && ! address.containsAnyOf ("\r\n \t");
}
}
