/*
 * Runs the cache clearer on folders built in a sandbox and checks both what it reports and what is
 * left on disk. One test clears twice to tell a real clearing from an empty one, another passes
 * its own deletion function so that a folder survives, and the last puts a link where a cache
 * folder would be.
 */
#include "editor/commands/TempCacheCleaner.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

TEST (TempCache, ClearsThenReportsClean)
{
    TestSandbox sandbox;
    sandbox.file ("ZORVEL_Cache/a.flac").create();
    sandbox.file ("AI_Best_Samples/Kick/x.wav").create();
    sandbox.file ("unrelated/keep.txt").create();

    auto result = TempCacheCleaner::clear ({ sandbox.root() });
    EXPECT_EQ (result.cleared, 2);
    EXPECT_EQ (result.failed, 0);
    EXPECT_EQ (result.statusText(), "Temporary cache cleared");
    EXPECT_FALSE (sandbox.file ("ZORVEL_Cache").exists());
    EXPECT_TRUE (sandbox.file ("unrelated/keep.txt").existsAsFile());

    // The second pass finds neither cache folder, so it counts 0 and changes its text instead of
    // claiming another clearing.
    result = TempCacheCleaner::clear ({ sandbox.root() });
    EXPECT_EQ (result.cleared, 0);
    EXPECT_EQ (result.statusText(), "Cache already clean");
}

TEST (TempCache, AFolderStillThereIsAFailure)
{
    TestSandbox sandbox;
    sandbox.file ("ZORVEL_Cache/a.flac").create();
    sandbox.file ("Hit_Inspector_Export/b.wav").create();

    // A deletion that removes nothing (as a busy or protected folder would).
    const auto result = TempCacheCleaner::clear ({ sandbox.root() },
                                                 [&] (const juce::File& f)
                                                 {
                                                     // The spared folder still exists afterwards and so
                                                     // counts as failed; the other one really goes, which
                                                     // gives 1 and 1.
                                                     if (f.getFileName() != "ZORVEL_Cache")
                                                         f.deleteRecursively();
                                                 });
    EXPECT_EQ (result.cleared, 1);
    EXPECT_EQ (result.failed, 1);
    EXPECT_TRUE (result.isFailure());
    EXPECT_EQ (result.statusText(), "Could not clear 1 folder");
    EXPECT_EQ (result.failedPaths, juce::StringArray (sandbox.file ("ZORVEL_Cache").getFullPathName()));
}

TEST (TempCache, ALinkIsRemovedButNotFollowed)
{
    TestSandbox sandbox;
    const auto outside = sandbox.file ("outside");
    outside.getChildFile ("precious.txt").create();
    const auto root = sandbox.file ("root");
    root.createDirectory();
    // The argument becomes the link and outside its target. Clearing must remove the link itself
    // and leave the target's content.
    ASSERT_TRUE (outside.createSymbolicLink (root.getChildFile ("AI_Frequent_Patterns"), true));

    const auto result = TempCacheCleaner::clear ({ root });
    EXPECT_EQ (result.cleared, 1);
    EXPECT_TRUE (outside.getChildFile ("precious.txt").existsAsFile());
}
