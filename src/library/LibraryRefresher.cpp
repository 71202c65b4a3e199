#include "library/LibraryRefresher.h"
#include <thread>

LibraryRefresher::LibraryRefresher (LibraryCache& c) : cache (c) {}

LibraryRefresher::~LibraryRefresher()
{
    invalidate();
    masterReference.clear();
}

juce::uint64 LibraryRefresher::refreshLibrary (const juce::File& root, bool fullRescan,
                                               LibraryRows& fullMixesNow, LibraryRows& isolatedDrumsNow)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto scanGeneration = ++generation;
    cache.copyRowsFor (root, fullMixesNow, isolatedDrumsNow);

    LibraryScanRequest request;
    request.root = root;
    request.fullRescan = fullRescan;
    request.fullMixesRows = fullMixesNow;
    request.isolatedDrumsRows = isolatedDrumsNow;

    juce::WeakReference<LibraryRefresher> owner (this);
    auto* targetCache = &cache;
    std::thread ([owner, scanGeneration, targetCache, request = std::move (request)]
    {
        auto result = LibraryScan::scanLibrary (request);
        targetCache->store (request.root, result.fullMixesRows, result.isolatedDrumsRows);
        (new LibraryScanResultMessage (owner, scanGeneration, std::move (result.fullMixesRows),
                                       std::move (result.isolatedDrumsRows)))->post();
    }).detach();

    return scanGeneration;
}

void LibraryRefresher::applyLibraryScan (juce::uint64 scanGeneration, LibraryRows fullMixes, LibraryRows isolatedDrums)
{
    if (scanGeneration != generation.load())
        return;
    if (onScanResult)
        onScanResult (std::move (fullMixes), std::move (isolatedDrums));
}

LibraryScanResultMessage::LibraryScanResultMessage (juce::WeakReference<LibraryRefresher> o, juce::uint64 g,
                                                    LibraryRows fullMixes, LibraryRows isolatedDrums)
    : owner (std::move (o)), generation (g), fullMixesRows (std::move (fullMixes)), isolatedDrumsRows (std::move (isolatedDrums))
{
}

void LibraryScanResultMessage::messageCallback()
{
    if (auto* refresher = owner.get())
        refresher->applyLibraryScan (generation, std::move (fullMixesRows), std::move (isolatedDrumsRows));
}
