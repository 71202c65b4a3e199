#pragma once

#include "library/LibraryEntry.h"

// The rows of the last finished library scan, shared by every editor of the process so a
// reopened editor shows the library at once.
class LibraryCache
{
public:
    // Copies the rows when the cache is ready and belongs to `root`; otherwise leaves the
    // lists empty and returns false.
    bool copyRowsFor (const juce::File& root, LibraryRows& fullMixesRows, LibraryRows& isolatedDrumsRows) const;

    void store (const juce::File& root, LibraryRows fullMixesRows, LibraryRows isolatedDrumsRows);

    bool isReady() const;
    void clear();

private:
    mutable juce::CriticalSection lock;
    juce::String rootPath;
    LibraryRows fullMixes;
    LibraryRows isolatedDrums;
    bool ready = false;
};

// The process-wide cache, created on first use.
LibraryCache& getLibraryCache();
