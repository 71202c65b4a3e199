#pragma once

#include <juce_core/juce_core.h>

// How much disk space the library takes.
struct LibraryStorageReport
{
    juce::int64 fileCount = 0;
    juce::int64 totalBytes = 0;
};

namespace LibraryStorage
{
// Counts every file under the root. Symbolic links are not followed (neither to folders
// nor to files), so a link loop or a link to "/" ends at once and nothing outside the
// library is counted.
LibraryStorageReport measureLibraryStorage (const juce::File& root);

// "0.0 MB" .. "1023.9 MB", then "1.00 GB" and up.
juce::String formatSize (juce::int64 bytes);

// "Location: <root>\nTotal Files: <n>\nTotal Size on Disk: <size>".
juce::String reportText (const juce::File& root, const LibraryStorageReport& report);
}
