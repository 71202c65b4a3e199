/*
 * Loads a whole outside file through three layers: readJson calls readText, which calls readBytes,
 * and a failure in a lower layer is returned as it is. Each layer clears its output before doing
 * anything else, so a failed read never leaves the caller's old content in place. The byte layer
 * settles existence, file kind, size and memory; the layers above only convert what it delivers.
 */
#include "core/OutsideFile.h"
#include "core/AnalysisJson.h"
#include "core/RegularFileInputStream.h"
#include "core/SafeJson.h"

namespace OutsideFile
{
// Division rounds down, so 1572864 bytes reads "1 MB", while 1023 stays "1023 bytes".
juce::String describeSize (juce::int64 bytes)
{
    if (bytes >= megabyte)
        return juce::String (bytes / megabyte) + " MB";
    if (bytes >= kilobyte)
        return juce::String (bytes / kilobyte) + " KB";
    return juce::String (bytes) + " bytes";
}

juce::Result readBytes (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    RegularFileInputStream in (file);
    if (! in.openedOk())
        return juce::Result::fail (in.getError());

    const auto length = in.getTotalLength();
    // The int limit holds whatever maxBytes says, because read() takes an int count and the casts
    // below must not overflow.
    if (length > maxBytes || length > (juce::int64) std::numeric_limits<int>::max())
        return juce::Result::fail (file.getFullPathName() + " is too large (" + describeSize (length) + ", at most "
                                   + describeSize (maxBytes) + " are read)");
    try
    {
        bytes.setSize ((size_t) length);
    }
    catch (const std::bad_alloc&)
    {
        bytes.reset();
        return juce::Result::fail ("not enough memory to read " + file.getFullPathName());
    }
    // An empty file skips the read and succeeds with an empty block. A short read, as when the
    // file shrank after it was opened, counts as failure, so partial content is not passed on.
    if (length > 0 && in.read (bytes.getData(), (int) length) != (int) length)
    {
        bytes.reset();
        return juce::Result::fail ("cannot read " + file.getFullPathName());
    }
    return juce::Result::ok();
}

juce::Result readText (const juce::File& file, juce::int64 maxBytes, juce::String& text)
{
    text = {};
    juce::MemoryBlock bytes;
    const auto read = readBytes (file, maxBytes, bytes);
    if (read.failed())
        return read;
    text = jsonTextFromBytes (bytes.getData(), bytes.getSize());
    return juce::Result::ok();
}

juce::Result readJson (const juce::File& file, juce::int64 maxBytes, juce::var& value)
{
    value = juce::var();
    juce::String text;
    const auto read = readText (file, maxBytes, text);
    if (read.failed())
        return read;
    const auto parsed = SafeJson::parse (text, value);
    // The parser sees only text, so the file's name is added here.
    if (parsed.failed())
        return juce::Result::fail (file.getFullPathName() + " is not valid JSON: " + parsed.getErrorMessage());
    return juce::Result::ok();
}
}
