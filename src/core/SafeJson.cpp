#include "core/SafeJson.h"
#include "core/AnalysisJson.h"
#include <sys/stat.h>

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
    if (! isWellFormedJson (text, maxDepth))
        return juce::Result::fail ("Not well-formed JSON, or nested deeper than " + juce::String (maxDepth) + " levels");
    return juce::JSON::parse (text, result);
}

juce::var SafeJson::parseFile (const juce::File& file, juce::int64 maxBytes)
{
    struct stat info {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return {};
    if ((juce::int64) info.st_size > maxBytes)
        return {};

    juce::MemoryBlock bytes;
    {
        juce::FileInputStream in (file);
        if (! in.openedOk())
            return {};
        // Read at most one byte more than allowed: a file that grew since stat is refused too.
        in.readIntoMemoryBlock (bytes, (ssize_t) (maxBytes + 1));
    }
    if ((juce::int64) bytes.getSize() > maxBytes)
        return {};
    return parse (jsonTextFromBytes (bytes.getData(), bytes.getSize()));
}
