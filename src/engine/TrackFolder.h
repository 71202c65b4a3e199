#pragma once

#include "core/TrackAnalysis.h"
#include "engine/TrackEngine.h"
#include <juce_core/juce_core.h>
#include <optional>

// The drum-channel file of a channel in a folder: singular + ".flac", plural + ".flac",
// singular + ".wav", singular + ".mp3", plural + ".wav", plural + ".mp3", the first that
// exists. When none exists under its exact name, the same order is tried ignoring case.
// The full path, or empty when nothing matches.
juce::String findStemFile (const juce::File& folder, const juce::String& singular, const juce::String& plural);

// Reading a track folder of the library: analysis_data.json, the stems it names and the
// separated_drums channel files, and loading them into the session and the engine.
namespace TrackFolder
{
constexpr const char* analysisFileName = "analysis_data.json";
constexpr const char* drumFolderName = "separated_drums";

constexpr const char* errorTitle = "Cannot Load Track";
constexpr const char* missingFileMessage = "The selected folder does not contain a ZORVEL analysis file.";
constexpr const char* corruptFileMessage = "The analysis data file in this folder is corrupted or invalid.";
constexpr const char* audioFailedMessage = "The audio files of this track could not be decoded.";

// Tempo and time limits for values taken from the file.
constexpr double minBpm = 1.0;
constexpr double maxBpm = 999.0;
constexpr double maxTrackSeconds = 24.0 * 3600.0;
// The largest analysis_data.json read: a 24-hour track's envelopes and hit lists fit well below.
constexpr juce::int64 maxAnalysisFileBytes = 256LL * 1024 * 1024;

// A stem path from the file, joined to the library root. "\" counts as a separator.
// The result is accepted only when it lies inside the root (after resolving "..",
// absolute paths and symbolic links); otherwise the path is empty.
juce::String resolveLibraryPath (const juce::File& libraryRoot, const juce::String& relativePath);

// What the folder holds, parsed and resolved, before anything is applied.
struct Contents
{
    juce::File trackFolder;
    juce::var analysis;   // the parsed analysis object

    std::optional<double> bpm;   // finite and within minBpm..maxBpm
    double anchorTime = -1.0;    // -1 unless a sane non-negative value is given
    bool hasGrid = false;
    bool hasStems = false;
    juce::StringArray stemPaths;   // four entries once hasStems
    juce::String audioType;        // "FULL_MIX" or "DRUMS_ONLY" once hasStems
    juce::StringArray drumPaths;   // nine entries once hasStems

    // Grid edits taken before the first grid is built; each only when sane.
    std::optional<double> userBpm;
    std::optional<double> userGridShift;
    std::optional<double> userPivotTime;
};

struct ReadResult
{
    bool ok = false;
    juce::String errorTitle, errorMessage;   // set when not ok
    Contents contents;
};

// Reads and resolves a track folder; touches nothing else.
ReadResult read (const juce::File& trackFolder, const juce::File& libraryRoot);

// The same for the text of an analysis file that has already been read.
ReadResult parse (const juce::String& analysisText, const juce::File& trackFolder, const juce::File& libraryRoot);

struct LoadResult
{
    bool ok = false;
    juce::String errorTitle, errorMessage;   // set when not ok; then the analysis was not changed
    Contents contents;
    double trackLengthSeconds = 0.0;   // stem 0 length once the stems were loaded
};

// Reads the folder and, only when it parses, loads its audio into the engine and fills
// the analysis from it. A missing grid clears the analysis grid and missing stems
// unload the engine's audio, so nothing of the previous track stays behind. When a file
// cannot be decoded the load fails (audioFailedMessage) and the analysis is untouched.
LoadResult load (const juce::File& trackFolder, const juce::File& libraryRoot, TrackAnalysis& analysis,
                 TrackEngine& engine);

// Applies parsed contents (the part of load after reading). False when the audio could
// not be decoded: the analysis is then untouched and the engine holds either the whole
// previous track (the stems failed) or nothing at all (a drum channel failed after the
// stems were replaced), never a mixture labelled with the new folder.
bool apply (const Contents& contents, TrackAnalysis& analysis, TrackEngine& engine);

// Grid state of a freshly loaded track: the corrections are reset, then the file's
// user tempo, grid shift and pivot are taken so that the first grid is built with them.
void applyGridStart (const Contents& contents, TrackAnalysis& analysis, TrackEngine& engine);
}
