/*
 * Reads and writes the analysis JSON, reporting each kind of read failure separately and giving
 * text one fixed line-ending form before it is written.
 */
#include "engine/AnalysisDataFile.h"
#include "engine/AtomicFile.h"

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

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return ReadStatus::unreadable;

    const auto text = in.readEntireStreamAsString();
    if (in.getStatus().failed())
        return ReadStatus::unreadable;

    auto parsed = juce::JSON::parse (text);
    if (parsed.getDynamicObject() == nullptr)   // isObject() is also true for arrays
        return ReadStatus::notAnObject;

    // Assigned only on success, so the caller's root is untouched by every failure above.
    root = std::move (parsed);
    return ReadStatus::ok;
}

juce::String toText (const juce::var& root)
{
    // Reducing to bare line feeds first keeps an existing CRLF from becoming CR CR LF.
    return juce::JSON::toString (root, false, 15)
        .replace ("\r\n", "\n")
        .replace ("\n", "\r\n");
}

bool write (const juce::File& file, const juce::var& root)
{
    return AtomicFile::writeText (file, toText (root));
}
}
