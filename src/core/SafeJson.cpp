/*
 * Lets text reach juce::JSON::parse only after isWellFormedJson has accepted it under both limits;
 * the forms that return a var turn a failure into a void value and drop its reason.
 */
#include "core/SafeJson.h"
#include "core/AnalysisJson.h"
#include "core/OutsideFile.h"

juce::var SafeJson::parse (const juce::String& text)
{
    juce::var result;
    if (parse (text, result).failed())
        return {};
    return result;
}

juce::Result SafeJson::parse (const juce::String& text, juce::var& result)
{
    result = juce::var();
    // The check only answers yes or no, so one message has to name all three possible causes.
    if (! isWellFormedJson (text, maxDepth, maxKeysPerObject))
        return juce::Result::fail ("not well-formed JSON, nested deeper than " + juce::String (maxDepth)
                                   + " levels, or with more than " + juce::String (maxKeysPerObject)
                                   + " keys in an object");
    return juce::JSON::parse (text, result);
}

juce::var SafeJson::parseFile (const juce::File& file, juce::int64 maxBytes)
{
    juce::var value;
    if (OutsideFile::readJson (file, maxBytes, value).failed())
        return {};
    return value;
}
