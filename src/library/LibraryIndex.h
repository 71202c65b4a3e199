#pragma once

#include <juce_core/juce_core.h>
#include <map>

// One song of the library index: the displayed texts of a track, trusted while its
// `analysis_data.json` keeps this size and modification time.
struct LibraryIndexEntry
{
    juce::int64 size = 0;
    juce::int64 mtime = 0;   // milliseconds since 1970-01-01 UTC
    juce::String bpm, key, time, artist, album;

    bool operator== (const LibraryIndexEntry& o) const
    {
        return size == o.size && mtime == o.mtime && bpm == o.bpm && key == o.key && time == o.time
            && artist == o.artist && album == o.album;
    }
    bool operator!= (const LibraryIndexEntry& o) const { return ! operator== (o); }
};

// Keyed by the track folder's path relative to the library root.
using LibraryIndex = std::map<juce::String, LibraryIndexEntry>;

namespace LibraryIndexFile
{
juce::File getLibraryIndexFile (const juce::File& root);

// More songs than any library holds; an index listing more is refused.
constexpr int maxSongs = 200000;

// Reads an index file: a regular file within OutsideFile::libraryIndexMaxBytes holding a
// version 1 index. On failure the index is empty and the result says why.
juce::Result readLibraryIndex (const juce::File& file, LibraryIndex& index);

// The root's index; empty when the file is missing or cannot be read (then `error`, when
// given, says why: such a file is left as it is).
LibraryIndex loadLibraryIndex (const juce::File& root, juce::String* error = nullptr);

juce::String toJson (const LibraryIndex& index);

// Replaces the index through a temporary sibling; false (old file kept) on failure.
bool saveLibraryIndex (const juce::File& root, const LibraryIndex& index);
}

using LibraryIndexFile::getLibraryIndexFile;
using LibraryIndexFile::loadLibraryIndex;
using LibraryIndexFile::saveLibraryIndex;
