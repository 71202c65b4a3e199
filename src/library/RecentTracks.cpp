/*
 * Keeps the list of recently used track folders in a text file, one path per line, and builds the
 * menu's list from it. addToRecent reads the whole file, changes the lines in memory and writes
 * them back through AtomicFile. getRecentTracks reads the same lines, passes over unusable folders
 * without removing them from the file, and tops the list up from the library rows.
 */
#include "library/RecentTracks.h"
#include "core/AtomicFile.h"
#include "core/AppFolders.h"
#include "core/OutsideFile.h"
#include "library/LegacyFileMove.h"

namespace RecentTracks
{
namespace
{
    // The list's lines; false (and no lines) when the file exists but cannot be read.
    bool readLines (const juce::File& recentFile, juce::StringArray& lines)
    {
        lines.clear();
        // A missing file counts as an empty list, so the first track can be added. A link whose
        // target is gone goes on to the read instead.
        if (! recentFile.exists() && ! recentFile.isSymbolicLink())
            return true;
        juce::String text;
        if (const auto read = OutsideFile::readText (recentFile, OutsideFile::textListMaxBytes, text); read.failed())
        {
            juce::Logger::writeToLog ("Error: " + read.getErrorMessage());
            return false;
        }
        lines.addLines (text);
        return true;
    }

    juce::StringArray readLines (const juce::File& recentFile)
    {
        juce::StringArray lines;
        // The result can be ignored because a failed read leaves no lines, and the menu then falls
        // back on the library rows.
        readLines (recentFile, lines);
        return lines;
    }

    void topUpFrom (juce::Array<juce::File>& result, const LibraryRows& rows)
    {
        for (const auto& row : rows)
        {
            if (result.size() >= menuTopUpCount)
                return;
            if (isUsableTrackFolder (row.trackFolder) && ! result.contains (row.trackFolder))
                result.add (row.trackFolder);
        }
    }
}

juce::File getRecentFile (const juce::File& appDataFolder)
{
    return LegacyFileMove::locate (appDataFolder, fileName, legacyFileName);
}

juce::File getRecentFile()
{
    return getRecentFile (AppFolders::applicationData());
}

bool isUsableTrackFolder (const juce::File& folder)
{
    return folder.isDirectory() && folder.getChildFile ("analysis_data.json").existsAsFile();
}

bool addToRecent (const juce::File& recentFile, const juce::File& folder)
{
    if (! isUsableTrackFolder (folder))
        return false;

    const auto path = folder.getFullPathName();
    juce::StringArray lines;
    if (! readLines (recentFile, lines))
        return false;   // a list that cannot be read is left as it is

    // The old line goes before the new one is inserted, so using a track again moves it to the top
    // without pushing another out.
    for (int i = lines.size(); --i >= 0;)
        if (lines[i].trim() == path)
            lines.remove (i);

    for (int i = lines.size(); --i >= 0;)
        if (lines[i].trim().isEmpty())
            lines.remove (i);

    lines.insert (0, path);
    while (lines.size() > maxEntries)
        lines.remove (lines.size() - 1);

    return AtomicFile::writeText (recentFile, lines.joinIntoString ("\r\n"));
}

juce::Array<juce::File> getRecentTracks (const juce::File& recentFile, const LibraryRows& fullMixesRows,
                                         const LibraryRows& isolatedDrumsRows)
{
    juce::Array<juce::File> result;

    for (const auto& line : readLines (recentFile))
    {
        const auto path = line.trim();
        // Blank lines and relative paths end here, before a juce::File is made, which expects an
        // absolute path.
        if (! juce::File::isAbsolutePath (path))
            continue;
        const juce::File folder (path);
        if (isUsableTrackFolder (folder) && ! result.contains (folder))
            result.add (folder);
    }

    if (result.isEmpty())
        topUpFrom (result, fullMixesRows);
    // topUpFrom counts what is already in the list: two folders from the file leave room for three
    // rows, and five or more leave none.
    topUpFrom (result, isolatedDrumsRows);
    return result;
}
}
