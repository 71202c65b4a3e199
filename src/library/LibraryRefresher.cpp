/*
 * Refreshes the library rows in the background. A refresh advances the token's generation, fills
 * the caller's rows from the cache and starts a scan on a registry worker; progress and final rows
 * return as posted messages carrying that generation, and the apply methods drop those of a
 * superseded scan. The worker shares ownership of the token, so it can still ask whether it is
 * stale after the refresher is gone.
 */
#include "library/LibraryRefresher.h"
#include "core/MessagePoster.h"
#include "core/WorkerRegistry.h"
#include <memory>

LibraryRefresher::LibraryRefresher (LibraryCache& c)
    : cache (c)
{
}

LibraryRefresher::~LibraryRefresher()
{
    // Workers hold a plain `this` beside the shared token. Marking the token gone keeps their
    // messages from reaching the destroyed object.
    token->markGone();
}

juce::uint64 LibraryRefresher::refreshLibrary (const juce::File& root, bool fullRescan, LibraryRows& fullMixesNow,
                                               LibraryRows& isolatedDrumsNow)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto scanGeneration = token->advance();
    // When the cache is empty or holds another root, both lists come back empty and the scan
    // starts without known rows.
    cache.copyRowsFor (root, fullMixesNow, isolatedDrumsNow);

    LibraryScanRequest request;
    request.root = root;
    request.fullRescan = fullRescan;
    request.fullMixesRows = fullMixesNow;
    request.isolatedDrumsRows = isolatedDrumsNow;

    // The listing and the details are short and leave the index whole only when they run to
    // their end, so they are waited for; the pictures stop once the program quits or the
    // scan is stale. The rows so far reach the tables as the scan goes.
    auto* targetCache = &cache;
    // The cache is captured as its own pointer because `this` may be gone when the scan ends; the
    // cache must therefore outlive the worker.
    WorkerRegistry::instance().launch (
        [this, scanGeneration, targetCache, owner = token,
         request = std::move (request)] (const std::atomic<bool>& cancelled) mutable
        {
            // Refers to the registry's flag, so it may be called only while this job runs.
            request.shouldStop = [&cancelled, owner, scanGeneration]
            { return cancelled.load() || owner->isStale (scanGeneration); };
            request.onProgress = [this, owner, scanGeneration] (LibraryRows fullMixes, LibraryRows isolatedDrums)
            {
                // Held by a shared pointer so the message can move the rows out, however often its
                // lambda is copied on the way.
                auto rows = std::make_shared<std::pair<LibraryRows, LibraryRows>> (std::move (fullMixes),
                                                                                   std::move (isolatedDrums));
                MessagePoster::post (owner, scanGeneration,
                                     [this, scanGeneration, rows] {
                                         applyScanProgress ((juce::uint64) scanGeneration, std::move (rows->first),
                                                            std::move (rows->second));
                                     });
            };
            auto result = std::make_shared<LibraryScanResult> (LibraryScan::scanLibrary (request));
            // Must come before the post: the message moves the rows out of the shared result,
            // possibly while this worker is still running.
            targetCache->store (request.root, result->fullMixesRows, result->isolatedDrumsRows);
            // The message runs only while this refresher exists and the scan is its newest.
            MessagePoster::post (owner, scanGeneration,
                                 [this, scanGeneration, result]
                                 {
                                     applyLibraryScan ((juce::uint64) scanGeneration, std::move (result->fullMixesRows),
                                                       std::move (result->isolatedDrumsRows));
                                     // The generation is compared again because onScanResult has
                                     // just run and may have started another refresh.
                                     if (result->indexReadError.isNotEmpty()
                                         && (juce::uint64) scanGeneration == currentGeneration() && onIndexUnreadable)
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

void LibraryRefresher::applyScanProgress (juce::uint64 scanGeneration, LibraryRows fullMixes, LibraryRows isolatedDrums)
{
    // The same test as for the final rows, so late progress cannot replace what a newer refresh
    // shows.
    if (scanGeneration != currentGeneration())
        return;
    if (onScanProgress)
        onScanProgress (std::move (fullMixes), std::move (isolatedDrums));
}
