#include "core/AtomicFile.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

TEST (AtomicFile, ReplacesTargetAndLeavesNoTemporary)
{
    TestSandbox sandbox;
    const auto target = sandbox.file ("a.json");
    ASSERT_TRUE (target.replaceWithText ("old"));
    ASSERT_TRUE (AtomicFile::writeText (target, "new text"));
    EXPECT_EQ (target.loadFileAsString(), "new text");
    EXPECT_EQ (sandbox.root().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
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
