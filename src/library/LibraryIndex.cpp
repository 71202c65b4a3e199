#include "library/LibraryIndex.h"
#include "core/SafeJson.h"
#include "core/AtomicFile.h"

namespace LibraryIndexFile
{
namespace
{
juce::int64 readInt64 (const juce::var& v)
{
    if (v.isInt() || v.isInt64() || v.isBool())
        return static_cast<juce::int64> (v);
    if (v.isDouble())
    {
        const auto d = static_cast<double> (v);
        return std::isfinite (d) && std::abs (d) < 9.0e18 ? static_cast<juce::int64> (d) : 0;
    }
    if (v.isString())
        return v.toString().getLargeIntValue();
    return 0;
}

juce::String readText (const juce::var& v)
{
    return v.isVoid() || v.isUndefined() ? juce::String() : v.toString();
}
}

juce::File getLibraryIndexFile (const juce::File& root)
{
    return root.getChildFile ("library_index.json");
}

LibraryIndex loadLibraryIndex (const juce::File& root)
{
    LibraryIndex index;
    const auto file = getLibraryIndexFile (root);
    if (! file.existsAsFile())
        return index;

    const auto parsed = SafeJson::parse (file.loadFileAsString());
    auto* object = parsed.getDynamicObject();
    if (object == nullptr || parsed.isArray() || ! object->hasProperty ("version"))
        return index;
    const auto version = object->getProperty ("version");
    if (! (version.isInt() || version.isInt64() || version.isDouble()) || static_cast<double> (version) != 1.0)
        return index;

    auto* songs = object->getProperty ("songs").getDynamicObject();
    if (songs == nullptr)
        return index;

    for (const auto& property : songs->getProperties())
    {
        const auto& song = property.value;
        LibraryIndexEntry entry;
        entry.size = readInt64 (song.getProperty ("size", {}));
        entry.mtime = readInt64 (song.getProperty ("mtime", {}));
        entry.bpm = readText (song.getProperty ("bpm", {}));
        entry.key = readText (song.getProperty ("key", {}));
        entry.time = readText (song.getProperty ("time", {}));
        entry.artist = readText (song.getProperty ("artist", {}));
        entry.album = readText (song.getProperty ("album", {}));
        index[property.name.toString()] = entry;
    }
    return index;
}

juce::String toJson (const LibraryIndex& index)
{
    auto* songs = new juce::DynamicObject();
    juce::var songsVar (songs);
    for (const auto& [path, entry] : index)
    {
        if (path.isEmpty())
            continue;
        auto* song = new juce::DynamicObject();
        song->setProperty ("size", entry.size);
        song->setProperty ("mtime", entry.mtime);
        song->setProperty ("bpm", entry.bpm);
        song->setProperty ("key", entry.key);
        song->setProperty ("time", entry.time);
        song->setProperty ("artist", entry.artist);
        song->setProperty ("album", entry.album);
        songs->setProperty (path, juce::var (song));
    }

    auto* object = new juce::DynamicObject();
    juce::var root (object);
    object->setProperty ("version", 1);
    object->setProperty ("songs", songsVar);
    return juce::JSON::toString (root, false, 15);
}

bool saveLibraryIndex (const juce::File& root, const LibraryIndex& index)
{
    return AtomicFile::writeText (getLibraryIndexFile (root), toJson (index));
}
}
