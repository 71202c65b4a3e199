#pragma once

#include "library/LibraryEntry.h"
#include "library/LibraryIndex.h"

// What one scan of the library gets: the root, whether to ignore the index, and the rows
// the tables showed before, whose decoded images are reused for unchanged tracks.
struct LibraryScanRequest
{
    juce::File root;
    bool fullRescan = false;
    LibraryRows fullMixesRows;
    LibraryRows isolatedDrumsRows;
};

struct LibraryScanResult
{
    LibraryRows fullMixesRows;
    LibraryRows isolatedDrumsRows;
    LibraryIndex index;
    bool indexChanged = false;   // the new index differs from the one read
    bool indexWriteFailed = false;  // it differed, and writing it failed (old file kept)
    juce::String indexReadError;    // the index file exists but could not be read (then it is not written)
};

namespace LibraryScan
{
    // The file names (lower case, no extension) of stems and drum parts, passed over when
    // looking for a track's source audio.
    bool isStemName (const juce::String& lowerBaseName);

    // The track's own audio: the first non-stem file whose reduced name contains the reduced
    // song name or is contained in it, else the first non-stem file, else the first file.
    juce::File findSourceAudio (const juce::File& trackFolder, const juce::String& songName);

    // Whole seconds as minutes (not padded), ":" and two-digit seconds.
    juce::String formatMinutesSeconds (juce::int64 seconds);

    // Scans `Full_Mixes` and `Isolated_Drums` under the root and writes the index when it
    // changed. Runs on a worker thread; touches only its request and the file system.
    // Symbolic links to song or track folders are not followed.
    LibraryScanResult scanLibrary (const LibraryScanRequest& request);

    // The rows of one type folder; fills `newIndex`. Used by scanLibrary.
    LibraryRows scanLibraryFolder (const juce::File& root, const juce::File& typeFolder,
                                   const LibraryIndex& oldIndex, const std::map<juce::String, const LibraryEntry*>& previousRows,
                                   LibraryIndex& newIndex);
}
