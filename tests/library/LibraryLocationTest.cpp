/*
 * Checks how the library root is chosen: from a saved path file if its folder is usable, otherwise
 * from the music folder, with files and folders under the older names moved to the new ones on
 * lookup. It also covers choosing a folder, which saves the path and creates the subfolders, and
 * resetting to the default. Each test first creates a SandboxFolders, which redirects the
 * process-wide base folder into a sandbox, then prepares files there and compares the answers with
 * paths it builds itself.
 */
#include <gtest/gtest.h>
#include "core/AppFolders.h"
#include "core/LibraryLocation.h"
#include "support/TestSandbox.h"

namespace
{
// The sandbox exists before the constructor body sets the override, and the destructor body clears
// the override before the sandbox goes. Create it ahead of any call that looks up a folder, and
// keep one alive at a time, since the override is shared by the process.
struct SandboxFolders
{
    TestSandbox box;
    SandboxFolders() { AppFolders::setBaseOverride (box.root()); }
    ~SandboxFolders() { AppFolders::setBaseOverride ({}); }
    // Built from the sandbox root and not by asking AppFolders, so expected values stay
    // independent of the code under test.
    juce::File appData() const { return box.root().getChildFile (".config"); }
    juce::File music() const { return box.root().getChildFile ("Music"); }
};
}

TEST (AppFolders, AllFoldersFollowTheInjectedBase)
{
    SandboxFolders s;
    EXPECT_EQ (AppFolders::applicationData(), s.appData());
    EXPECT_EQ (AppFolders::music(), s.music());
    EXPECT_EQ (AppFolders::desktop(), s.box.root().getChildFile ("Desktop"));
    EXPECT_TRUE (AppFolders::temp().isAChildOf (s.box.root()));
}

TEST (AppFolders, LegacyFileIsMovedOnlyWhenTheNewOneIsMissing)
{
    SandboxFolders s;
    s.appData().createDirectory();
    s.appData().getChildFile ("Tessik_Recent.txt").replaceWithText ("old");

    // The lookup itself does the move, so merely asking for the path changes the disk.
    const auto f = AppFolders::appDataFile ("ZORVEL_Recent.txt", "Tessik_Recent.txt");
    EXPECT_EQ (f, s.appData().getChildFile ("ZORVEL_Recent.txt"));
    EXPECT_EQ (f.loadFileAsString(), "old");
    EXPECT_FALSE (s.appData().getChildFile ("Tessik_Recent.txt").exists());

    // Both names now exist. The lookup must leave the new file alone, so its content stays "old"
    // and not "older".
    s.appData().getChildFile ("Tessik_Recent.txt").replaceWithText ("older");
    AppFolders::appDataFile ("ZORVEL_Recent.txt", "Tessik_Recent.txt");
    EXPECT_EQ (f.loadFileAsString(), "old") << "an existing file is never overwritten by the legacy one";
}

TEST (LibraryLocation, DefaultRootIsInTheMusicFolderAndNotCreated)
{
    SandboxFolders s;
    // Asking for the root has no side effect on an empty disk; the folders appear only after
    // ensureLibraryFolders().
    const auto root = LibraryLocation::getLibraryFolder();
    EXPECT_EQ (root, s.music().getChildFile ("ZORVEL_Library"));
    EXPECT_FALSE (root.exists());

    LibraryLocation::ensureLibraryFolders();
    for (auto* name : { "Full_Mixes", "Isolated_Drums", "Metronome" })
        EXPECT_TRUE (root.getChildFile (name).isDirectory()) << name;
}

TEST (LibraryLocation, PathFileIsTrimmedAndFallsBackWhenItsFolderIsGone)
{
    SandboxFolders s;
    const auto custom = s.box.file ("Elsewhere/ZORVEL_Library");
    custom.createDirectory();
    s.appData().createDirectory();
    const auto pathFile = s.appData().getChildFile ("ZORVEL_LibraryPath.txt");
    // Spaces and a Windows line ending around the path must not become part of the folder name.
    pathFile.replaceWithText ("  " + custom.getFullPathName() + "\r\n");
    EXPECT_EQ (LibraryLocation::getLibraryFolder(), custom);

    custom.deleteRecursively();
    EXPECT_EQ (LibraryLocation::getLibraryFolder(), s.music().getChildFile ("ZORVEL_Library"));
    EXPECT_TRUE (pathFile.existsAsFile()) << "the path file is kept for when the folder comes back";

    // A relative path would depend on the working directory, so it is passed over in favour of the
    // default root.
    pathFile.replaceWithText ("relative/path");
    EXPECT_EQ (LibraryLocation::getLibraryFolder(), s.music().getChildFile ("ZORVEL_Library"));
}

TEST (LibraryLocation, LegacyPathFileIsMovedToTheNewName)
{
    SandboxFolders s;
    s.appData().createDirectory();
    s.appData().getChildFile ("Tessik_LibraryPath.txt").replaceWithText ("/somewhere");
    const auto f = LibraryLocation::getLibraryPathFile();
    EXPECT_EQ (f.getFileName(), "ZORVEL_LibraryPath.txt");
    EXPECT_EQ (f.loadFileAsString(), "/somewhere");
    EXPECT_FALSE (s.appData().getChildFile ("Tessik_LibraryPath.txt").exists());
}

TEST (LibraryLocation, LegacyLibraryFolderIsRenamed)
{
    SandboxFolders s;
    const auto legacy = s.music().getChildFile ("Tessik_Library");
    // Making the subfolder creates its parents too. It then serves as proof that the whole tree
    // moved, not just that an empty folder was made under the new name.
    legacy.getChildFile ("Full_Mixes").createDirectory();
    const auto root = LibraryLocation::getLibraryFolder();
    EXPECT_EQ (root, s.music().getChildFile ("ZORVEL_Library"));
    EXPECT_TRUE (root.getChildFile ("Full_Mixes").isDirectory());
    EXPECT_FALSE (legacy.exists());
}

TEST (LibraryLocation, LegacyNameThatIsAFileIsIgnored)
{
    SandboxFolders s;
    s.music().createDirectory();
    s.music().getChildFile ("Tessik_Library").replaceWithText ("x");
    EXPECT_EQ (LibraryLocation::getLibraryFolder(), s.music().getChildFile ("ZORVEL_Library"));
}

namespace
{
// usedDirectly is true when the chosen folder becomes the root itself, and false when a
// ZORVEL_Library folder is made inside it.
struct ChosenCase
{
    const char* chosenName;
    bool usedDirectly;
};
}

class ChosenLibraryFolder : public ::testing::TestWithParam<ChosenCase>
{
};

TEST_P (ChosenLibraryFolder, BecomesTheRootOrItsParent)
{
    SandboxFolders s;
    // For "Music" the expected root is Drive/Music/ZORVEL_Library. For "Tessik_Library" it is
    // Drive/Tessik_Library, so a folder picked under the older name is used without being renamed.
    const auto chosen = s.box.file ("Drive").getChildFile (GetParam().chosenName);
    chosen.createDirectory();
    const auto root = LibraryLocation::setLibraryFolder (chosen);
    const auto expected = GetParam().usedDirectly ? chosen : chosen.getChildFile ("ZORVEL_Library");
    EXPECT_EQ (root, expected);
    for (auto* name : { "Full_Mixes", "Isolated_Drums", "Metronome" })
        EXPECT_TRUE (root.getChildFile (name).isDirectory()) << name;
    // An exact match: the saved path has no line ending, and it names the resulting root, which
    // may differ from the folder that was picked.
    EXPECT_EQ (LibraryLocation::getLibraryPathFile().loadFileAsString(), expected.getFullPathName());
    EXPECT_EQ (LibraryLocation::getLibraryFolder(), expected);
}

// The name match is case-sensitive, so "zorvel_library" counts as an ordinary folder and gets a
// library inside it.
INSTANTIATE_TEST_SUITE_P (Names, ChosenLibraryFolder,
                          ::testing::Values (ChosenCase{ "Music", false }, ChosenCase{ "ZORVEL_Library", true },
                                             ChosenCase{ "Tessik_Library", true },
                                             ChosenCase{ "zorvel_library", false }));

TEST (LibraryLocation, ChoosingSomethingThatIsNotAFolderChangesNothing)
{
    SandboxFolders s;
    const auto file = s.box.file ("a-file.txt");
    file.replaceWithText ("x");
    // Neither a plain file nor a missing path is accepted. An empty juce::File reports the
    // refusal, and no path file is written that would redirect later lookups.
    EXPECT_EQ (LibraryLocation::setLibraryFolder (file), juce::File());
    EXPECT_EQ (LibraryLocation::setLibraryFolder (s.box.file ("missing")), juce::File());
    EXPECT_FALSE (LibraryLocation::getLibraryPathFile().exists());
}

TEST (LibraryLocation, ResetRemovesBothPathFiles)
{
    SandboxFolders s;
    const auto chosen = s.box.file ("Custom");
    chosen.createDirectory();
    LibraryLocation::setLibraryFolder (chosen);
    // Plants the older path file next to the new one. If a reset removed only the new file, the
    // next lookup would move this one into its place and bring the custom folder back.
    s.appData().getChildFile ("Tessik_LibraryPath.txt").replaceWithText (chosen.getFullPathName());

    const auto root = LibraryLocation::resetLibraryFolder();
    EXPECT_EQ (root, s.music().getChildFile ("ZORVEL_Library"));
    EXPECT_TRUE (root.getChildFile ("Metronome").isDirectory());
    EXPECT_FALSE (s.appData().getChildFile ("ZORVEL_LibraryPath.txt").exists());
    EXPECT_FALSE (s.appData().getChildFile ("Tessik_LibraryPath.txt").exists());
    EXPECT_EQ (LibraryLocation::getLibraryFolder(), root);
}
