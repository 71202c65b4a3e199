/*
 * Converts the library index between its JSON text and a map of songs. Loading does a size-limited
 * read, then a streaming parse whose events IndexReader turns into map entries; the map reaches
 * the caller only after the parse succeeded and version 1 was seen. Saving builds the text
 * straight from the map and passes it to an atomic write.
 */
#include "library/LibraryIndex.h"
#include "core/JsonEventReader.h"
#include "core/OutsideFile.h"
#include "core/AtomicFile.h"

namespace LibraryIndexFile
{
namespace
{
    // Reads numbers leniently: strings are parsed, booleans become 0 or 1, and other kinds give 0.
    juce::int64 readInt64 (const juce::var& v)
    {
        if (v.isInt() || v.isInt64() || v.isBool())
            return static_cast<juce::int64> (v);
        if (v.isDouble())
        {
            const auto d = static_cast<double> (v);
            // Converting a double outside the int64 range is undefined behaviour, so the bound
            // stays below the limit of about 9.22e18. NaN, infinity and larger values become 0;
            // 1.9 is cut to 1.
            return std::isfinite (d) && std::abs (d) < 9.0e18 ? static_cast<juce::int64> (d) : 0;
        }
        if (v.isString())
            return v.toString().getLargeIntValue();
        return 0;
    }

    juce::String readText (const juce::var& v)
    {
        // Without this test an undefined var would come out as the word "undefined".
        return v.isVoid() || v.isUndefined() ? juce::String() : v.toString();
    }

    // Takes the songs straight from the text into the map: the index has one key per track, and
    // the framework's objects would take time in the square of that count.
    struct IndexReader : JsonEventReader::Handler
    {
        LibraryIndex songs;
        bool versionOne = false;

        // Counts the open objects and arrays: 1 inside the root, 2 inside "songs", 3 inside one
        // song. The keys below hold the last name seen at each of these levels and so tell where a
        // value belongs.
        int depth = 0;
        juce::String rootKey, songKey, fieldKey;
        // Set only while a song's object is open. It points into the map, whose elements keep
        // their address when others are added.
        LibraryIndexEntry* entry = nullptr;

        bool beginObject() override
        {
            // Raised first, so the tests below see the depth inside the new object: for {"songs":
            // {"A/B": { the three braces give 1, 2 and 3.
            ++depth;
            if (depth == 2 && rootKey == "songs")
                songs.clear();   // a repeated key: the last one counts, as it would in an object
            else if (depth == 3 && rootKey == "songs")
            {
                entry = &songs[songKey];
                *entry = {};   // a repeated song: the last one counts whole
            }
            return true;
        }

        bool endObject() override
        {
            // Only the end of the song itself clears the pointer; an object nested in a field
            // closes at depth 4 or more and leaves it set.
            if (depth == 3)
                entry = nullptr;
            --depth;
            return true;
        }

        bool beginArray() override
        {
            if (depth == 0)
                return stop ("the library index is not a JSON object");
            if (depth == 1 && rootKey == "songs")
                songs.clear();
            ++depth;
            // A song given as an array instead of an object still gets an entry, with default
            // fields. Its elements are ignored because entry stays null.
            if (depth == 3 && rootKey == "songs")
                songs[songKey] = {};
            return true;
        }

        bool endArray() override
        {
            --depth;
            return true;
        }

        bool key (const juce::String& name) override
        {
            if (depth == 1)
                rootKey = name;
            else if (depth == 2 && rootKey == "songs")
            {
                // A name already in the map passes even at the limit, since it does not make the
                // map grow. With 200000 songs held, only a further new name is refused.
                if ((int) songs.size() >= LibraryIndexFile::maxSongs && songs.count (name) == 0)
                    return stop ("the library index lists more than " + juce::String (LibraryIndexFile::maxSongs)
                                 + " songs");
                songKey = name;
            }
            else if (depth == 3)
                fieldKey = name;
            return true;
        }

        bool value (const juce::var& v) override
        {
            if (depth == 1)
            {
                // Both 1 and 1.0 are accepted, but the string "1" and true are not.
                if (rootKey == "version")
                    versionOne = (v.isInt() || v.isInt64() || v.isDouble()) && static_cast<double> (v) == 1.0;
                else if (rootKey == "songs")
                    songs.clear();
            }
            else if (depth == 2 && rootKey == "songs")
                songs[songKey] = {};
            else if (depth == 3 && entry != nullptr)
                setField (*entry, fieldKey, v);
            return true;
        }

        // Unknown names are ignored, so additional fields in a song do no harm to the load.
        static void setField (LibraryIndexEntry& e, const juce::String& name, const juce::var& v)
        {
            if (name == "size")
                e.size = readInt64 (v);
            else if (name == "mtime")
                e.mtime = readInt64 (v);
            else if (name == "bpm")
                e.bpm = readText (v);
            else if (name == "key")
                e.key = readText (v);
            else if (name == "time")
                e.time = readText (v);
            else if (name == "artist")
                e.artist = readText (v);
            else if (name == "album")
                e.album = readText (v);
        }

        // Returns false so that a handler can record the reason and refuse the event in one
        // statement.
        bool stop (const juce::String& reason)
        {
            stopReason = reason;
            return false;
        }
    };
}

juce::File getLibraryIndexFile (const juce::File& root)
{
    return root.getChildFile ("library_index.json");
}

juce::Result readLibraryIndex (const juce::File& file, LibraryIndex& index)
{
    // Cleared before anything can fail; the songs are moved in only at the end, so each early
    // return leaves the index empty.
    index.clear();
    juce::String text;
    const auto read = OutsideFile::readText (file, OutsideFile::libraryIndexMaxBytes, text);
    if (read.failed())
        return read;

    IndexReader reader;
    const auto parsed = JsonEventReader::read (text, reader);
    if (parsed.failed())
        return juce::Result::fail (file.getFullPathName() + " cannot be read: " + parsed.getErrorMessage());
    // Also refuses a file without a "version" key, because the flag starts out false.
    if (! reader.versionOne)
        return juce::Result::fail (file.getFullPathName() + " is not a version 1 library index");
    index = std::move (reader.songs);
    return juce::Result::ok();
}

LibraryIndex loadLibraryIndex (const juce::File& root, juce::String* error)
{
    LibraryIndex index;
    const auto file = getLibraryIndexFile (root);
    // Nothing to read: no file, or a folder in its place (writing the index then fails, and
    // the scan reports that).
    if ((! file.exists() && ! file.isSymbolicLink()) || file.isDirectory())
        return index;
    // A dangling link gets this far too, instead of passing for a missing file. Without an `error`
    // pointer a failure looks the same as an empty index.
    const auto result = readLibraryIndex (file, index);
    if (result.failed() && error != nullptr)
        *error = result.getErrorMessage();
    return index;
}

juce::String toJson (const LibraryIndex& index)
{
    // Written song by song, in the framework's JSON layout: an object with one key per track
    // would take time in the square of the library's size to build.
    juce::MemoryOutputStream out;
    out << "{" << juce::newLine << "  \"version\": 1," << juce::newLine << "  \"songs\": {" << juce::newLine;
    // Keys and texts go through the JSON writer for their quotes and escapes; sizes and times are
    // written bare.
    const auto text = [] (const juce::String& value) { return juce::JSON::toString (juce::var (value)); };
    bool first = true;
    for (const auto& [path, entry] : index)
    {
        // Skipped before `first` changes, so a left-out entry cannot cause a stray comma.
        if (path.isEmpty())
            continue;
        // The comma precedes each song but the first, since JSON allows none after the last.
        if (! first)
            out << "," << juce::newLine;
        first = false;
        out << "    " << text (path) << ": {" << juce::newLine << "      \"size\": " << entry.size << ","
            << juce::newLine << "      \"mtime\": " << entry.mtime << "," << juce::newLine
            << "      \"bpm\": " << text (entry.bpm) << "," << juce::newLine << "      \"key\": " << text (entry.key)
            << "," << juce::newLine << "      \"time\": " << text (entry.time) << "," << juce::newLine
            << "      \"artist\": " << text (entry.artist) << "," << juce::newLine
            << "      \"album\": " << text (entry.album) << juce::newLine << "    }";
    }
    // Ends the last song's line. With no songs the line was already ended after "songs": {, so
    // nothing is added.
    if (! first)
        out << juce::newLine;
    out << "  }" << juce::newLine << "}";
    return out.toString();
}

bool saveLibraryIndex (const juce::File& root, const LibraryIndex& index)
{
    return AtomicFile::writeText (getLibraryIndexFile (root), toJson (index));
}
}
