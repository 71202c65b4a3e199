#include "editor/services/JuceUrlOpener.h"

bool JuceUrlOpener::open (const juce::String& address)
{
    if (! isAllowed (address))
        return false;
    // Sent as given: the framework would otherwise re-escape a query that is already escaped.
    return juce::URL::createWithoutParsing (address.trim()).launchInDefaultBrowser();
}
