#pragma once

#include "library/LibraryEntry.h"

// The recent-tracks file: absolute track-folder paths, newest first, at most eight.
namespace RecentTracks
{
inline constexpr const char* fileName = "ZORVEL_Recent.txt";
inline constexpr const char* legacyFileName = "Tessik_Recent.txt";
inline constexpr int maxEntries = 8;
inline constexpr int menuTopUpCount = 5;

// The recent file in the application-data folder, after moving a legacy file to the name.
juce::File getRecentFile (const juce::File& appDataFolder);
juce::File getRecentFile();   // in the user's application-data folder

// An existing folder holding `analysis_data.json` as a file.
bool isUsableTrackFolder (const juce::File& folder);

// Records a usable folder as the newest entry (an earlier line with the same trimmed
// text is removed, blank lines dropped, the oldest lines beyond eight pushed out).
// Lines naming folders that no longer exist are kept until pushed out. Returns false,
// leaving the file unchanged, when the folder is not usable or the write failed.
bool addToRecent (const juce::File& recentFile, const juce::File& folder);

// The File menu's list: the file's usable folders in order, without repeats; when the
// file gives none, Full_Mixes rows first; then, while fewer than five, Isolated_Drums rows.
juce::Array<juce::File> getRecentTracks (const juce::File& recentFile, const LibraryRows& fullMixesRows,
                                         const LibraryRows& isolatedDrumsRows);
}
