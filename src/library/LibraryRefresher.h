#pragma once

#include "library/LibraryCache.h"
#include "library/LibraryScan.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>

// Starts background library scans and hands their rows back on the message thread. Each
// refresh advances the generation; a result whose generation is no longer current (a newer
// refresh started, or the owner went away) is dropped. Scans are never joined: a scan that
// ends late still writes the index and the cache.
class LibraryRefresher
{
public:
    explicit LibraryRefresher (LibraryCache& cache = getLibraryCache());
    ~LibraryRefresher();

    // Message thread. Advances the generation, fills the two lists with the cache's rows for
    // this root (empty when the cache belongs to another root or no scan has finished) so the
    // tables can show them at once, and starts the scan. Returns the scan's generation.
    juce::uint64 refreshLibrary (const juce::File& root, bool fullRescan,
                                 LibraryRows& fullMixesNow, LibraryRows& isolatedDrumsNow);

    // Makes every running scan's result stale.
    void invalidate() { ++generation; }
    juce::uint64 currentGeneration() const { return generation.load(); }

    // Called on the message thread with the rows of the current scan.
    std::function<void (LibraryRows fullMixes, LibraryRows isolatedDrums)> onScanResult;

private:
    friend class LibraryScanResultMessage;
    void applyLibraryScan (juce::uint64 scanGeneration, LibraryRows fullMixes, LibraryRows isolatedDrums);

    LibraryCache& cache;
    std::atomic<juce::uint64> generation { 0 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (LibraryRefresher)
    JUCE_DECLARE_NON_COPYABLE (LibraryRefresher)
};

// Posted by a scan worker to the message thread.
class LibraryScanResultMessage : public juce::CallbackMessage
{
public:
    LibraryScanResultMessage (juce::WeakReference<LibraryRefresher> owner, juce::uint64 generation,
                              LibraryRows fullMixes, LibraryRows isolatedDrums);
    void messageCallback() override;

private:
    juce::WeakReference<LibraryRefresher> owner;
    juce::uint64 generation;
    LibraryRows fullMixesRows, isolatedDrumsRows;
};
