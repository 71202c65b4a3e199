#pragma once

#include "library/LibraryEntry.h"
#include "library/LibraryIndex.h"
#include <functional>

// What one scan of the library gets: the root, whether to ignore the index, and the rows
// the tables showed before, whose decoded images are reused for unchanged tracks.
struct LibraryScanRequest
{
    juce::File root;
    bool fullRescan = false;
    LibraryRows fullMixesRows;
    LibraryRows isolatedDrumsRows;

    // Called on the scan's thread with the rows so far: every track by name once the
    // folders are listed, then again as details and pictures are read (at most once per
    // interval) and when the index is written. The final rows are the result's.
    std::function<void (LibraryRows fullMixes, LibraryRows isolatedDrums)> onProgress{};
    double progressIntervalMs = 250.0;
    // Asked between tracks while the pictures are read; true ends that part early.
    std::function<bool()> shouldStop{};
};

struct LibraryScanResult
{
    LibraryRows fullMixesRows;
    LibraryRows isolatedDrumsRows;
    LibraryIndex index;
    bool indexChanged = false;       // the new index differs from the one read
    bool indexWriteFailed = false;   // it differed, and writing it failed (old file kept)
    juce::String indexReadError;     // the index file exists but could not be read (then it is not written)
    bool stopped = false;            // asked to stop: some rows lack their pictures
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
// Symbolic links to song or track folders are not followed. Three passes: the folders
// (and what the index holds of unchanged tracks), the details of the others (tempo,
// key, time, artist, album), then the pictures (a missing waveform picture is drawn
// from the audio, which is the slow part); the index is written after the details.
LibraryScanResult scanLibrary (const LibraryScanRequest& request);
}
