/*
 * Checks the list of recent tracks, a text file with one folder path on each line and the newest
 * first, against real folders in a sandbox. Tests add folders with addToRecent, then look either
 * at the stored lines or at the menu getRecentTracks makes from them. The two can differ: the menu
 * leaves out folders that are no longer usable and fills a short list from the library rows. The
 * order in which folders are added is itself what many of the tests check.
 */
#include "library/RecentTracks.h"
#include "core/AudioFileHelpers.h"
#include "support/FifoFixture.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// Gives full paths in the order listed, the same form lines() returns, so that a comparison covers
// the order too.
juce::StringArray paths (std::initializer_list<juce::File> folders)
{
    juce::StringArray result;
    for (const auto& f : folders)
        result.add (f.getFullPathName());
    return result;
}

class RecentTracksTest : public testing::Test
{
protected:
    TestSandbox sandbox;
    juce::File recent = sandbox.file ("ZORVEL_Recent.txt");

    // A folder is usable once it holds an analysis file, for which an empty object is enough. With
    // usable set to false the folder exists without one.
    juce::File track (const juce::String& name, bool usable = true)
    {
        const auto folder = sandbox.file ("lib/" + name);
        folder.createDirectory();
        if (usable)
            folder.getChildFile ("analysis_data.json").replaceWithText ("{}");
        return folder;
    }

    // Splits at either line-end character and drops blank lines, so it hides how the lines are
    // separated. The test of the line ends reads the raw text for that reason.
    juce::StringArray lines() const
    {
        juce::StringArray result;
        result.addTokens (recent.loadFileAsString(), "\r\n", "");
        result.removeEmptyStrings();
        return result;
    }

    // Sets nothing but the folder; the other fields keep their defaults.
    static LibraryRows rowsOf (const juce::Array<juce::File>& folders)
    {
        LibraryRows rows;
        for (const auto& f : folders)
        {
            LibraryEntry e;
            e.trackFolder = f;
            rows.push_back (e);
        }
        return rows;
    }
};

TEST_F (RecentTracksTest, NewestFirstWithoutRepeats)
{
    const auto a = track ("a"), b = track ("b"), c = track ("c");
    for (const auto& f : { a, b, c })
        ASSERT_TRUE (RecentTracks::addToRecent (recent, f));
    EXPECT_EQ (lines(), paths ({ c, b, a }));

    ASSERT_TRUE (RecentTracks::addToRecent (recent, a));   // third moves to the top
    EXPECT_EQ (lines(), paths ({ a, c, b }));
}

TEST_F (RecentTracksTest, FileIsCrLfSeparatedWithoutTrailingLineEnd)
{
    const auto a = track ("a"), b = track ("b");
    RecentTracks::addToRecent (recent, a);
    RecentTracks::addToRecent (recent, b);
    EXPECT_EQ (recent.loadFileAsString(), b.getFullPathName() + "\r\n" + a.getFullPathName());
}

TEST_F (RecentTracksTest, KeepsAtMostEight)
{
    juce::Array<juce::File> folders;
    // Nine folders for eight places: t0, the oldest, falls out, which leaves t8 at the top and t1
    // at the bottom.
    for (int i = 0; i < 9; ++i)
    {
        folders.add (track ("t" + juce::String (i)));
        RecentTracks::addToRecent (recent, folders.getLast());
    }
    const auto stored = lines();
    ASSERT_EQ (stored.size(), 8);
    EXPECT_EQ (stored[0], folders[8].getFullPathName());
    EXPECT_EQ (stored[7], folders[1].getFullPathName());
    EXPECT_FALSE (stored.contains (folders[0].getFullPathName()));
}

TEST_F (RecentTracksTest, UnusableFolderLeavesTheFileUnchanged)
{
    const auto a = track ("a");
    RecentTracks::addToRecent (recent, a);
    const auto before = recent.loadFileAsString();
    // A folder without an analysis file and one that does not exist are both refused, and neither
    // costs the list an entry.
    EXPECT_FALSE (RecentTracks::addToRecent (recent, track ("empty", false)));
    EXPECT_FALSE (RecentTracks::addToRecent (recent, sandbox.file ("missing")));
    EXPECT_EQ (recent.loadFileAsString(), before);
}

TEST_F (RecentTracksTest, BlankLinesGoAndPaddedDuplicatesCountAsTheSame)
{
    const auto a = track ("a"), b = track ("b");
    // Holds a padded path, an empty line and a line of spaces. If the padding counted, adding the
    // folder again would leave it in the list twice.
    recent.replaceWithText ("  " + a.getFullPathName() + "  \r\n\r\n   \r\n" + b.getFullPathName());
    ASSERT_TRUE (RecentTracks::addToRecent (recent, a));
    EXPECT_EQ (lines(), paths ({ a, b }));
}

TEST_F (RecentTracksTest, StaleEntriesStayInTheFileButNotInTheMenu)
{
    const auto gone = track ("gone"), kept = track ("kept");
    RecentTracks::addToRecent (recent, gone);
    RecentTracks::addToRecent (recent, kept);
    // Removed only after it was added, because addToRecent would have refused a folder that is not
    // there.
    gone.deleteRecursively();

    const auto menu = RecentTracks::getRecentTracks (recent, {}, {});
    EXPECT_EQ (menu, juce::Array<juce::File> ({ kept }));

    RecentTracks::addToRecent (recent, track ("new"));
    EXPECT_TRUE (lines().contains (gone.getFullPathName()));   // pushed out only by newer entries
}

TEST_F (RecentTracksTest, FailedWriteKeepsTheOldFileAndSaysSo)
{
    const auto a = track ("a");
    RecentTracks::addToRecent (recent, a);
    const auto before = recent.loadFileAsString();
    const auto blocked = sandbox.file ("notafolder/ZORVEL_Recent.txt");
    // A plain file stands where the parent folder would have to be, so the list cannot be written
    // there.
    sandbox.file ("notafolder").replaceWithText ("x");
    EXPECT_FALSE (RecentTracks::addToRecent (blocked, a));
    EXPECT_EQ (recent.loadFileAsString(), before);
}

TEST_F (RecentTracksTest, EightUsableFoldersFillTheMenuAlone)
{
    juce::Array<juce::File> folders;
    for (int i = 0; i < 8; ++i)
    {
        folders.add (track ("t" + juce::String (i)));
        RecentTracks::addToRecent (recent, folders.getLast());
    }
    // Both library tracks are usable, so they can be absent only because the file already fills
    // the menu.
    const auto menu = RecentTracks::getRecentTracks (recent, rowsOf ({ track ("fm") }), rowsOf ({ track ("iso") }));
    EXPECT_EQ (menu.size(), 8);
    EXPECT_FALSE (menu.contains (sandbox.file ("lib/fm")));
    EXPECT_FALSE (menu.contains (sandbox.file ("lib/iso")));
}

TEST_F (RecentTracksTest, TwoFromTheFileAreToppedUpFromIsolatedDrumsOnly)
{
    const auto a = track ("a"), b = track ("b");
    RecentTracks::addToRecent (recent, a);
    RecentTracks::addToRecent (recent, b);
    const auto fm = rowsOf ({ track ("fm1"), track ("fm2") });
    // One folder has no analysis file and b is already in the list, so both are passed over. The
    // menu is filled up to five and no further: b, a, i1, i2 and i3, while i4 is left out.
    const auto iso = rowsOf ({ track ("i1"), track ("bad", false), track ("i2"), b, track ("i3"), track ("i4") });

    const auto menu = RecentTracks::getRecentTracks (recent, fm, iso);
    EXPECT_EQ (
        menu,
        juce::Array<juce::File> ({ b, a, sandbox.file ("lib/i1"), sandbox.file ("lib/i2"), sandbox.file ("lib/i3") }));
}

TEST_F (RecentTracksTest, WithoutAFileFullMixesComeFirstThenIsolatedDrums)
{
    const auto fm = rowsOf ({ track ("fm1"), track ("fm2"), track ("fm3") });
    const auto iso = rowsOf ({ track ("i1"), track ("i2"), track ("i3") });
    // With no recent file both lists are used, again up to five: three full mixes, then two of the
    // three isolated drums.
    const auto menu = RecentTracks::getRecentTracks (recent, fm, iso);
    EXPECT_EQ (menu,
               juce::Array<juce::File> ({ sandbox.file ("lib/fm1"), sandbox.file ("lib/fm2"), sandbox.file ("lib/fm3"),
                                          sandbox.file ("lib/i1"), sandbox.file ("lib/i2") }));

    // Neither line names a usable folder, so this counts the same as having no file. Filling up
    // from the isolated drums alone would give three tracks, not five.
    recent.replaceWithText ("relative/path\r\n" + sandbox.file ("missing").getFullPathName());
    EXPECT_EQ (RecentTracks::getRecentTracks (recent, fm, iso).size(), 5);
}

TEST_F (RecentTracksTest, LegacyFileIsMovedToTheNewName)
{
    sandbox.file ("Tessik_Recent.txt").replaceWithText ("x");
    // Asking for the file is what moves the old one. The returned path has the new name, and the
    // content comes along unchanged.
    EXPECT_EQ (RecentTracks::getRecentFile (sandbox.root()), recent);
    EXPECT_EQ (recent.loadFileAsString(), "x");
}
}

// A recent-tracks file that is a FIFO gives no list at once, and adding a track leaves it
// as it is rather than writing over what cannot be read.
TEST_F (RecentTracksTest, FifoGivesNoListAndIsNotWrittenOver)
{
    FifoFixture fifo (recent);
    ASSERT_TRUE (fifo.ok());
    const auto a = track ("a");
    // Starts as true, so the false expected below can come only from the call.
    bool added = true;
    juce::Array<juce::File> shown;
    // Both calls run under one time limit, since adding has to read the old list too and could
    // wait on the FIFO just as well.
    ASSERT_TRUE (fifo.returnsWithin (std::chrono::seconds (10),
                                     [&]
                                     {
                                         added = RecentTracks::addToRecent (recent, a);
                                         shown = RecentTracks::getRecentTracks (recent, {}, {});
                                     }))
        << "reading the list blocked";
    EXPECT_FALSE (added);
    EXPECT_TRUE (shown.isEmpty());
    // Writing a new list over the path would have left a regular file here.
    EXPECT_FALSE (isRegularFile (recent));
}
