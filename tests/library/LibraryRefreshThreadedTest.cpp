/*
 * Runs the library refresher with real worker threads over small libraries on disk. A refresh
 * hands back whatever rows the cache has for that root, starts a scan, and later delivers progress
 * and a result on the message thread, so nothing arrives until the test pumps messages. Tests
 * therefore set their callbacks first, refresh, then wait with pumpUntil. Each refresh or
 * invalidate makes earlier scans stale, and several tests check what a stale, orphaned or
 * interrupted scan may still do to the callbacks and the cache.
 */
#include "core/WorkerRegistry.h"
#include "engine/TessikAudioProcessor.h"
#include "library/LibraryRefresher.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
class LibraryRefreshThreaded : public testing::Test
{
protected:
    // The root is derived from the sandbox, so their order matters. The cache belongs to the
    // fixture and outlives a refresher made inside a test.
    TestSandbox sandbox;
    juce::File root = sandbox.file ("ZORVEL_Library");
    LibraryCache cache;

    // A folder with this small JSON file is enough to be listed as a track; the bpm of 100 later
    // shows as "100.0".
    void addTrack (const juce::String& relativeFolder)
    {
        const auto folder = root.getChildFile (relativeFolder);
        folder.createDirectory();
        folder.getChildFile ("analysis_data.json").replaceWithText (R"({"bpm": 100})");
    }

    // Pumps in 10 ms steps for at most 500 rounds, about five seconds. The condition is asked once
    // more at the end, so one met in the last round still counts.
    static bool pumpUntil (const std::function<bool()>& done)
    {
        for (int i = 0; i < 500 && ! done(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        return done();
    }
};

TEST_F (LibraryRefreshThreaded, ResultArrivesOnTheMessageThreadAndFillsTheCache)
{
    addTrack ("Full_Mixes/A/t1");
    addTrack ("Isolated_Drums/B/t1");
    LibraryRefresher refresher (cache);
    int calls = 0;
    LibraryRows fullMixes, isolated;
    refresher.onScanResult = [&] (LibraryRows f, LibraryRows i)
    {
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        ++calls;
        fullMixes = std::move (f);
        isolated = std::move (i);
    };

    LibraryRows nowFull, nowIsolated;
    refresher.refreshLibrary (root, false, nowFull, nowIsolated);
    EXPECT_TRUE (nowFull.empty());   // nothing scanned yet
    ASSERT_TRUE (pumpUntil ([&] { return calls == 1; }));
    ASSERT_EQ (fullMixes.size(), 1u);
    ASSERT_EQ (isolated.size(), 1u);
    EXPECT_TRUE (cache.isReady());

    // The next refresh shows the cached rows at once; another root shows nothing.
    refresher.refreshLibrary (root, false, nowFull, nowIsolated);
    EXPECT_EQ (nowFull.size(), 1u);
    ASSERT_TRUE (pumpUntil ([&] { return calls == 2; }));
    // The cache holds rows for the first root only. The output rows still hold a track from the
    // previous call, so this also shows that they are cleared and not left as they were.
    refresher.refreshLibrary (sandbox.file ("Other"), false, nowFull, nowIsolated);
    EXPECT_TRUE (nowFull.empty() && nowIsolated.empty());
    // Waiting for the third result keeps the scan from running on past the locals that its
    // callback fills.
    ASSERT_TRUE (pumpUntil ([&] { return calls == 3; }));
}

TEST_F (LibraryRefreshThreaded, RowsSoFarArriveOnTheMessageThreadBeforeTheResult)
{
    addTrack ("Full_Mixes/A/t1");
    addTrack ("Full_Mixes/B/t1");
    LibraryRefresher refresher (cache);
    std::vector<std::vector<juce::String>> progress;
    bool done = false;
    refresher.onScanProgress = [&] (LibraryRows f, LibraryRows)
    {
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        // Progress must not arrive once the final result has been delivered, or older rows would
        // replace newer ones on screen.
        EXPECT_FALSE (done);
        std::vector<juce::String> names;
        for (const auto& row : f)
            names.push_back (row.name + " " + row.bpm);
        progress.push_back (names);
    };
    refresher.onScanResult = [&] (LibraryRows, LibraryRows) { done = true; };

    LibraryRows a, b;
    refresher.refreshLibrary (root, false, a, b);
    ASSERT_TRUE (pumpUntil ([&] { return done; }));
    // The listing (names only) comes first; the details follow.
    ASSERT_GE (progress.size(), 2u);
    EXPECT_EQ (progress.front(), (std::vector<juce::String>{ "A -", "B -" }));
    EXPECT_EQ (progress.back(), (std::vector<juce::String>{ "A 100.0", "B 100.0" }));
}

TEST_F (LibraryRefreshThreaded, OnlyTheNewestOfOverlappingScansIsApplied)
{
    addTrack ("Full_Mixes/A/t1");
    // Earlier scans may still be running when the test ends: they store into the
    // process-wide cache, which outlives them.
    LibraryRefresher refresher (getLibraryCache());
    std::vector<size_t> sizes;
    refresher.onScanResult = [&] (LibraryRows f, LibraryRows) { sizes.push_back (f.size()); };

    LibraryRows a, b;
    refresher.refreshLibrary (root, false, a, b);
    refresher.refreshLibrary (root, true, a, b);
    refresher.refreshLibrary (root, false, a, b);
    ASSERT_TRUE (pumpUntil ([&] { return ! sizes.empty(); }));
    // The first result may arrive long before the older scans end. The extra 300 ms gives their
    // results time to show up, and any that did would raise the count above one.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (sizes.size(), 1u);
}

TEST_F (LibraryRefreshThreaded, StaleGenerationIsDropped)
{
    // The refresher's results go through the program's message poster; a scan made stale
    // by invalidate() delivers nothing, the newest one does.
    addTrack ("Full_Mixes/A/t1");
    LibraryRefresher refresher (cache);
    int calls = 0;
    refresher.onScanResult = [&] (LibraryRows, LibraryRows) { ++calls; };
    LibraryRows a, b;
    const auto first = refresher.refreshLibrary (root, false, a, b);
    refresher.invalidate();
    EXPECT_GT (refresher.currentGeneration(), first);
    // Joining the workers ends the scan, but a message it posted could still be waiting in the
    // queue. Pumping afterwards shows that such a message is dropped.
    WorkerRegistry::instance().joinAll();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    EXPECT_EQ (calls, 0);

    // Invalidating affects only scans already started; the same refresher must still deliver a new
    // one.
    refresher.refreshLibrary (root, false, a, b);
    ASSERT_TRUE (pumpUntil ([&] { return calls == 1; }));
}

TEST_F (LibraryRefreshThreaded, ScanStartedJustBeforeTheLastProcessorGoesEndsBeforeIt)
{
    // Forty tracks make it likely that the scan is still busy when the processor is destroyed.
    for (int i = 0; i < 40; ++i)
        addTrack ("Full_Mixes/Song " + juce::String (i) + "/t1");

    auto processor = std::make_unique<TessikAudioProcessor>();
    LibraryRefresher refresher (cache);
    refresher.onScanResult = [] (LibraryRows, LibraryRows) {};
    LibraryRows a, b;
    refresher.refreshLibrary (root, true, a, b);
    // Destroying the last processor has to wait for the workers. Otherwise the scan would go on
    // after the program's shared parts are torn down.
    processor.reset();

    // No message was pumped: the scan must have run to its end inside the destructor.
    EXPECT_EQ (WorkerRegistry::instance().workerCount(), 0);
    LibraryRows full, isolated;
    // The cache is filled by the worker and not by the delivered message, so the rows are here
    // although no callback ran.
    ASSERT_TRUE (cache.copyRowsFor (root, full, isolated));
    EXPECT_EQ (full.size(), 40u);
    EXPECT_TRUE (getLibraryIndexFile (root).existsAsFile());
}

TEST_F (LibraryRefreshThreaded, ResultAfterTheOwnerIsGoneOnlyUpdatesTheCache)
{
    addTrack ("Full_Mixes/A/t1");
    {
        // The refresher dies at the end of this block while its scan may still be running. The
        // callback fails the test if it is ever called.
        LibraryRefresher refresher (cache);
        refresher.onScanResult = [] (LibraryRows, LibraryRows) { ADD_FAILURE() << "delivered to a destroyed owner"; };
        LibraryRows a, b;
        refresher.refreshLibrary (root, false, a, b);
    }
    // With no callback to wait for, the cache becoming ready is the sign that the scan got
    // through. The pump after it gives a wrongly posted result the chance to be seen.
    ASSERT_TRUE (pumpUntil ([&] { return cache.isReady(); }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    LibraryRows full, isolated;
    EXPECT_TRUE (cache.copyRowsFor (root, full, isolated));
    EXPECT_EQ (full.size(), 1u);
    EXPECT_TRUE (getLibraryIndexFile (root).existsAsFile());
}
}
