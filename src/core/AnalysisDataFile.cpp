#include "core/AnalysisDataFile.h"
#include "core/OutsideFile.h"
#include "core/SafeJson.h"
#include "core/AtomicFile.h"

namespace AnalysisDataFile
{
juce::File inFolder (const juce::File& trackFolder)
{
    return trackFolder.getChildFile (fileName);
}

ReadStatus read (const juce::File& file, juce::var& root)
{
    if (! file.existsAsFile())
        return ReadStatus::missing;

    // Only a regular file within the cap: a FIFO would block the open, a device be read for ever.
    juce::String text;
    if (OutsideFile::readText (file, OutsideFile::analysisMaxBytes, text).failed())
        return ReadStatus::unreadable;

    auto parsed = SafeJson::parse (text);
    if (parsed.getDynamicObject() == nullptr)   // isObject() is also true for arrays
        return ReadStatus::notAnObject;

    root = std::move (parsed);
    return ReadStatus::ok;
}

juce::String toText (const juce::var& root)
{
    // One linear pass (String::replace is quadratic on files with long arrays): every
    // line end becomes CR LF whatever the writer produced.
    const auto json = juce::JSON::toString (root, false, 15);
    juce::MemoryOutputStream out ((size_t) json.getNumBytesAsUTF8() + 1024);
    const char* p = json.toRawUTF8();
    for (; *p != 0; ++p)
    {
        if (*p == '\r')
        {
            if (p[1] == '\n')
                ++p;
            out << "\r\n";
        }
        else if (*p == '\n')
            out << "\r\n";
        else
            out.writeByte (*p);
    }
    return out.toUTF8();
}

bool write (const juce::File& file, const juce::var& root)
{
    return AtomicFile::writeText (file, toText (root));
}
}
