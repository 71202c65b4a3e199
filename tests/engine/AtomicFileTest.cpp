#include "core/AtomicFile.h"
#include "support/ChildProcesses.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

TEST (AtomicFile, ReplacesTargetAndLeavesNoTemporary)
{
    TestSandbox sandbox;
    const auto target = sandbox.file ("a.json");
    ASSERT_TRUE (target.replaceWithText ("old"));
    ASSERT_TRUE (AtomicFile::writeText (target, "new text"));
    EXPECT_EQ (target.loadFileAsString(), "new text");
    EXPECT_EQ (
        sandbox.root().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
        1);
    EXPECT_EQ (sandbox.root().getNumberOfChildFiles (juce::File::findFiles, ".*"), 0);
}

TEST (AtomicFile, FailureKeepsOldFile)
{
    TestSandbox sandbox;
    // The parent is a regular file: nothing can be written below it.
    const auto notAFolder = sandbox.file ("plain");
    ASSERT_TRUE (notAFolder.replaceWithText ("x"));
    EXPECT_FALSE (AtomicFile::writeText (notAFolder.getChildFile ("a.json"), "new"));

    // The target is a folder: it stays a folder.
    const auto folder = sandbox.file ("dir");
    ASSERT_TRUE (folder.createDirectory());
    EXPECT_FALSE (AtomicFile::writeText (folder, "new"));
    EXPECT_TRUE (folder.isDirectory());
}

// Writers in separate processes (plug-in instances, the standalone beside them) write the
// same file at once: each write either lands whole or reports failure, and none of them
// fails only because another one was writing.
TEST (AtomicFile, WritersInSeparateProcessesEachLandWhole)
{
    TestSandbox sandbox;
    const auto target = sandbox.file ("shared.json");
    ASSERT_TRUE (target.replaceWithText ("old"));

    constexpr int writers = 4, writesEach = 40;
    const auto contentOf = [] (int index)
    { return juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) ('a' + index)), 200000); };
    const auto codes = runInChildProcesses (
        writers,
        [&] (int index)
        {
            const auto text = contentOf (index);
            int failures = 0;
            for (int i = 0; i < writesEach; ++i)
                failures += AtomicFile::writeText (target, text) ? 0 : 1;
            return failures;
        },
        60000);

    for (int i = 0; i < writers; ++i)
        EXPECT_EQ (codes[(size_t) i], 0) << "writer " << i << ": writes that failed (-1 = did not finish)";

    const auto text = target.loadFileAsString();
    bool whole = false;
    for (int i = 0; i < writers; ++i)
        whole = whole || text == contentOf (i);
    EXPECT_TRUE (whole) << "length " << text.length();
    EXPECT_TRUE (sandbox.root().findChildFiles (juce::File::findFiles, false, ".shared.json.tmp*").isEmpty());
}
