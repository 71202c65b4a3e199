/*
 * Adds up the files of a library folder and words the result for display. measureLibraryStorage
 * starts a zeroed report, which walk fills while it goes down through the sub-folders. A root that
 * is not a folder leaves both totals at zero.
 */
#include "library/LibraryStorage.h"

namespace LibraryStorage
{
namespace
{
    void walk (const juce::File& folder, LibraryStorageReport& report)
    {
        for (const auto& child :
             folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        {
            if (child.isSymbolicLink())
                continue;
            if (child.isDirectory())
                walk (child, report);
            else if (child.existsAsFile())
            {
                ++report.fileCount;
                report.totalBytes += child.getSize();
            }
        }
    }
}

LibraryStorageReport measureLibraryStorage (const juce::File& root)
{
    LibraryStorageReport report;
    if (root.isDirectory())
        walk (root, report);
    return report;
}

juce::String formatSize (juce::int64 bytes)
{
    // The units are powers of 1024: 1572864 bytes give "1.5 MB" and 1610612736 bytes give "1.50
    // GB".
    const auto mb = (double) bytes / 1048576.0;
    if (mb >= 1024.0)
        return juce::String ((double) bytes / 1073741824.0, 2) + " GB";
    return juce::String (mb, 1) + " MB";
}

juce::String reportText (const juce::File& root, const LibraryStorageReport& report)
{
    return "Location: " + root.getFullPathName() + "\nTotal Files: " + juce::String (report.fileCount)
        + "\nTotal Size on Disk: " + formatSize (report.totalBytes);
}
}
