#include "library/LibraryRefresher.h"
#include "core/MessagePoster.h"
#include "core/WorkerRegistry.h"
#include <memory>

LibraryRefresher::LibraryRefresher (LibraryCache& c) : cache (c) {}

LibraryRefresher::~LibraryRefresher()
{
    token->markGone();
}

juce::uint64 LibraryRefresher::refreshLibrary (const juce::File& root, bool fullRescan,
                                               LibraryRows& fullMixesNow, LibraryRows& isolatedDrumsNow)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto scanGeneration = token->advance();
    cache.copyRowsFor (root, fullMixesNow, isolatedDrumsNow);

    LibraryScanRequest request;
    request.root = root;
    request.fullRescan = fullRescan;
    request.fullMixesRows = fullMixesNow;
    request.isolatedDrumsRows = isolatedDrumsNow;

    // A scan is short and leaves the index whole only when it runs to its end, so it is
    // waited for rather than cancelled.
    auto* targetCache = &cache;
    WorkerRegistry::instance().launch ([this, scanGeneration, targetCache, owner = token,
                                        request = std::move (request)] (const std::atomic<bool>&)
    {
        auto result = std::make_shared<LibraryScanResult> (LibraryScan::scanLibrary (request));
        targetCache->store (request.root, result->fullMixesRows, result->isolatedDrumsRows);
        // The message runs only while this refresher exists and the scan is its newest.
        MessagePoster::post (owner, scanGeneration, [this, scanGeneration, result]
        {
            applyLibraryScan ((juce::uint64) scanGeneration, std::move (result->fullMixesRows),
                              std::move (result->isolatedDrumsRows));
            if (result->indexReadError.isNotEmpty() && (juce::uint64) scanGeneration == currentGeneration()
                && onIndexUnreadable)
                onIndexUnreadable (result->indexReadError);
        });
    });

    return (juce::uint64) scanGeneration;
}

void LibraryRefresher::applyLibraryScan (juce::uint64 scanGeneration, LibraryRows fullMixes, LibraryRows isolatedDrums)
{
    if (scanGeneration != currentGeneration())
        return;
    if (onScanResult)
        onScanResult (std::move (fullMixes), std::move (isolatedDrums));
}
