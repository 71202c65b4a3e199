/*
 * Keeps the rows of one library root behind a single lock, so a scan's worker can store while an
 * editor copies. Rows are handed out only when ready is set and the stored path equals the
 * requested root; storing for another root replaces the former rows, since there is room for one
 * library only.
 */
#include "library/LibraryCache.h"

bool LibraryCache::copyRowsFor (const juce::File& root, LibraryRows& fullMixesRows,
                                LibraryRows& isolatedDrumsRows) const
{
    const juce::ScopedLock sl (lock);
    if (! ready || rootPath != root.getFullPathName())
    {
        fullMixesRows.clear();
        isolatedDrumsRows.clear();
        return false;
    }
    fullMixesRows = fullMixes;
    isolatedDrumsRows = isolatedDrums;
    return true;
}

void LibraryCache::store (const juce::File& root, LibraryRows fullMixesRows, LibraryRows isolatedDrumsRows)
{
    const juce::ScopedLock sl (lock);
    rootPath = root.getFullPathName();
    fullMixes = std::move (fullMixesRows);
    isolatedDrums = std::move (isolatedDrumsRows);
    ready = true;
}

bool LibraryCache::isReady() const
{
    const juce::ScopedLock sl (lock);
    return ready;
}

void LibraryCache::clear()
{
    const juce::ScopedLock sl (lock);
    rootPath.clear();
    fullMixes.clear();
    isolatedDrums.clear();
    ready = false;
}

LibraryCache& getLibraryCache()
{
    static LibraryCache cache;
    return cache;
}
