/*
 * Builds the addresses of the product's pages. Some are paths added to site(), others come from
 * UpdateCheck::defaultPages(), and safeOr() picks between an address from elsewhere and a
 * fallback.
 */
#include "editor/commands/WebPages.h"
#include "cloud/AddressPolicy.h"
#include "cloud/UpdateCheck.h"

#ifndef ZORVEL_WEBSITE_URL
#define ZORVEL_WEBSITE_URL "https://zorvel.example"
#endif

namespace WebPages
{
juce::String site()
{
    // The callers add paths that begin with "/", so an address ending in "/" would otherwise give
    // "//support".
    return juce::String (ZORVEL_WEBSITE_URL).trimCharactersAtEnd ("/");
}

juce::String home()
{
    return site();
}
juce::String support()
{
    return site() + "/support";
}

juce::String support (const juce::String& errorCode)
{
    if (errorCode.trim().isEmpty())
        return support();
    // withParameter() escapes the code for use in a query, and toString (true) keeps the query in
    // the text.
    return juce::URL (support()).withParameter ("code", errorCode.trim()).toString (true);
}

juce::String updates()
{
    return UpdateCheck::defaultPages().releaseNotesUrl;
}
juce::String downloads()
{
    return UpdateCheck::defaultPages().downloadUrl;
}
juce::String offers()
{
    return UpdateCheck::defaultPages().offerUrl;
}
juce::String howToUse()
{
    return site() + "/how-to-use";
}
juce::String tutorials()
{
    return site() + "/how-to-use#tutorials";
}

juce::String safeOr (const juce::String& address, const juce::String& fallback)
{
    const auto trimmed = address.trim();
    if (trimmed.isNotEmpty() && AddressPolicy::isSafeBrowserLink (trimmed)
        && AddressPolicy::hostOf (trimmed).isNotEmpty())
        return trimmed;
    return fallback;
}
}
