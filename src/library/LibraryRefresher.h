#pragma once

#include "core/GenerationToken.h"
#include "library/LibraryCache.h"
#include "library/LibraryScan.h"
#include <juce_events/juce_events.h>
#include <functional>

// Starts background library scans and hands their rows back on the message thread. Each
// refresh advances the generation; a result whose generation is no longer current (a newer
// refresh started, or the owner went away) is dropped. A scan that ends after its owner
// went still writes the index and the cache. Scans run in the program's worker registry,
// so the last processor to go waits for them.
class LibraryRefresher
{
public:
    explicit LibraryRefresher (LibraryCache& cache = getLibraryCache());
    ~LibraryRefresher();

    // Message thread. Advances the generation, fills the two lists with the cache's rows for
    // this root (empty when the cache belongs to another root or no scan has finished) so the
    // tables can show them at once, and starts the scan. Returns the scan's generation.
    juce::uint64 refreshLibrary (const juce::File& root, bool fullRescan, LibraryRows& fullMixesNow,
                                 LibraryRows& isolatedDrumsNow);

    // Makes every running scan's result stale.
    void invalidate() { token->advance(); }
    juce::uint64 currentGeneration() const { return (juce::uint64) token->current(); }

    // Called on the message thread with the rows of the current scan.
    std::function<void (LibraryRows fullMixes, LibraryRows isolatedDrums)> onScanResult;
    // Called on the message thread with the rows of the current scan so far, while it runs
    // (every track by name first, then with its details and pictures as they are read).
    std::function<void (LibraryRows fullMixes, LibraryRows isolatedDrums)> onScanProgress;

    // Called on the message thread, after onScanResult, when the current scan found an index
    // file it could not read (it was left as it is); the text says which file and why.
    std::function<void (const juce::String& message)> onIndexUnreadable;

private:
    void applyLibraryScan (juce::uint64 scanGeneration, LibraryRows fullMixes, LibraryRows isolatedDrums);
    void applyScanProgress (juce::uint64 scanGeneration, LibraryRows fullMixes, LibraryRows isolatedDrums);

    LibraryCache& cache;
    GenerationTokenPtr token = std::make_shared<GenerationToken>();

    JUCE_DECLARE_NON_COPYABLE (LibraryRefresher)
};
