/*
 * Exercises three linked pieces: moving a track folder into a freedesktop-style trash, the
 * confirm-then-delete flow that uses it, and the preview controller whose file search can answer
 * late. The folders and WAV files are real but live in a TestSandbox, apart from one check that
 * needs a second file system, while dialogs and player are replaced by fakes and lambdas. Starting
 * a preview queues a search in ManualRunner, the test runs it when it likes, and the outcome is
 * read after pump() has let the message loop run. Deletion tests follow the same rhythm: queue the
 * dialog answer, request the delete, pump, then look at disk and counters.
 */
#include "support/FakeEditorServices.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include "library/FreedesktopTrash.h"
#include "library/ui/LibraryTrackDeletion.h"
#include <gtest/gtest.h>
#include <deque>
#include <sys/stat.h>

namespace
{
// Runs the message loop for a fixed time, so anything posted to the message thread is delivered
// before the caller asserts. It must be called on the message thread itself.
void pump (int ms = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// Builds lib/<type>/<song>/track_01 with a WAV named after the song and a competing drums.wav, so
// a preview has a real choice to make. The last folder is track_01 whatever the song, which is why
// trashing two of them gives a name clash.
juce::File makeTrack (const TestSandbox& box, const juce::String& song, const juce::String& type = "Full_Mixes")
{
    const auto folder = box.file ("lib/" + type + "/" + song + "/track_01");
    folder.createDirectory();
    TestAudio::write (folder.getChildFile (song + ".wav"), TestAudio::sine (220, 0.1, 44100), 44100);
    TestAudio::write (folder.getChildFile ("drums.wav"), TestAudio::sine (110, 0.1, 44100), 44100);
    return folder;
}

// Runs the preview searches when the test says so, in the order it chooses.
struct ManualRunner
{
    // Oldest search at the front. The lambda from runner() captures this object by pointer, so a
    // ManualRunner must stay in place for as long as the controller may start searches.
    std::deque<std::function<void()>> jobs;
    LibraryPreviewController::BackgroundRunner runner()
    {
        return [this] (std::function<void()> j) { jobs.push_back (std::move (j)); };
    }
    // Takes the newest job off the queue before calling it, so a job that queues another one
    // leaves the deque consistent. The queue must not be empty, as back() on an empty deque is
    // undefined; the same goes for front() in runFirst().
    void runLast()
    {
        auto j = jobs.back();
        jobs.pop_back();
        j();
    }
    void runFirst()
    {
        auto j = jobs.front();
        jobs.pop_front();
        j();
    }
};

// Joins a controller to a pretend player. The controller is declared last because its initialiser
// uses the states and the manual runner, and because it is then destroyed first, before what its
// callbacks touch.
struct PreviewFixture
{
    LibraryPreviewState fullMixes, drums;
    juce::Array<juce::File> played;
    int stops = 0;
    bool playing = false;
    int repaints = 0;
    ManualRunner manual;
    LibraryPreviewController controller{ fullMixes,
                                         drums,
                                         { [this] (const juce::File& f)
                                           {
                                               // Records the file and flips the flag that the third
                                               // callback reports, so the controller sees a player
                                               // that agrees with its own commands.
                                               played.add (f);
                                               playing = true;
                                           },
                                           [this]
                                           {
                                               ++stops;
                                               playing = false;
                                           },
                                           [this] { return playing; } },
                                         [this] { ++repaints; },
                                         manual.runner() };
};
}

//==============================================================================
TEST (FreedesktopTrash, MovesAFolderWithItsTrashInfo)
{
    TestSandbox box;
    const auto track = makeTrack (box, "Song A");
    const auto trash = box.file ("home/.local/share/Trash");
    const auto r = FreedesktopTrash::moveToTrash (track, trash);
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_FALSE (track.exists());
    EXPECT_TRUE (trash.getChildFile ("files/track_01/Song A.wav").existsAsFile());
    const auto info = trash.getChildFile ("info/track_01.trashinfo");
    ASSERT_EQ (r.infoFile, info);
    const auto lines = juce::StringArray::fromLines (info.loadFileAsString());
    EXPECT_EQ (lines[0], "[Trash Info]");
    // Spaces are percent-encoded while slashes stay, so ".../Song A/track_01" is written as
    // ".../Song%20A/track_01".
    EXPECT_EQ (lines[1], "Path=" + track.getFullPathName().replace (" ", "%20"));
    EXPECT_TRUE (lines[2].startsWith ("DeletionDate=20"));
    // Only the shape of the date is checked, as the time itself varies: 13 characters of
    // "DeletionDate=" plus 19 of date and time make 32.
    EXPECT_EQ (lines[2].length(), juce::String ("DeletionDate=2026-01-01T00:00:00").length());

    // A second item of the same name gets its own name in the trash.
    const auto again = makeTrack (box, "Song A");
    const auto r2 = FreedesktopTrash::moveToTrash (again, trash);
    ASSERT_TRUE (r2.ok);
    // The suffix goes on both the trashed item and its info file, since the two are paired by
    // name.
    EXPECT_EQ (r2.trashedItem.getFileName(), "track_01.2");
    EXPECT_TRUE (trash.getChildFile ("info/track_01.2.trashinfo").existsAsFile());
}

TEST (FreedesktopTrash, RefusesWhenTheTrashCannotBeUsedAndKeepsTheItem)
{
    TestSandbox box;
    const auto track = makeTrack (box, "Song B");
    // With a plain file at the trash root, neither files/ nor info/ can be created below it.
    const auto blocked = box.file ("blocked-trash");
    blocked.replaceWithText ("a file where the trash should be");
    const auto r = FreedesktopTrash::moveToTrash (track, blocked);
    EXPECT_FALSE (r.ok);
    EXPECT_TRUE (track.getChildFile ("Song B.wav").existsAsFile());

    // info/ cannot be made: nothing moves and no info file is left behind.
    const auto half = box.file ("half-trash");
    // Here files/ is usable and only info/ is blocked. A mover that shifted the folder first and
    // wrote the info afterwards would leave an entry in files/, which the last check would catch.
    half.getChildFile ("files").createDirectory();
    half.getChildFile ("info").replaceWithText ("not a folder");
    EXPECT_FALSE (FreedesktopTrash::moveToTrash (track, half).ok);
    EXPECT_TRUE (track.isDirectory());
    EXPECT_EQ (half.getChildFile ("files").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (FreedesktopTrash, AnotherFileSystemIsRefusedNotCopied)
{
    TestSandbox box;
    const auto shm = juce::File ("/dev/shm");
    struct stat a
    {
    }, b{};
    // Both stat calls must succeed before the device numbers are compared. Equal numbers mean one
    // file system, where a plain rename would work and the refusal could not be seen.
    if (::stat ("/dev/shm", &a) != 0 || ::stat (box.root().getFullPathName().toRawUTF8(), &b) != 0
        || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to try";
    // This folder lies outside the sandbox, so the test picks an unused name and deletes it itself
    // at the end. The checks in between are EXPECTs, which do not return early and so let that
    // clean-up run.
    const auto item = shm.getNonexistentChildFile ("zorvel-trash-test", "", false);
    item.getChildFile ("track_01").createDirectory();
    item.getChildFile ("track_01/a.wav").replaceWithText ("audio");
    const auto r = FreedesktopTrash::moveToTrash (item.getChildFile ("track_01"), box.file ("trash"), false);
    EXPECT_FALSE (r.ok);
    EXPECT_TRUE (item.getChildFile ("track_01/a.wav").existsAsFile());
    EXPECT_FALSE (box.file ("trash/files/track_01").exists());
    // The info folder must hold no entry for an item that never arrived.
    EXPECT_EQ (box.file ("trash/info").getNumberOfChildFiles (juce::File::findFiles), 0);
    item.deleteRecursively();
}

TEST (FreedesktopTrash, DeletingThroughALinkMovesOnlyTheLink)
{
    TestSandbox box;
    const auto real = makeTrack (box, "Song C");
    // The link sits beside the real track folder. Following it would move the audio, so the checks
    // look at both ends: the target keeps its WAV and the trashed item is still a link.
    const auto link = box.file ("lib/Full_Mixes/Song C/linked_track");
    ASSERT_TRUE (real.createSymbolicLink (link, true));
    const auto trash = box.file ("trash");
    const auto r = FreedesktopTrash::moveToTrash (link, trash);
    ASSERT_TRUE (r.ok) << r.error;
    EXPECT_FALSE (link.exists());
    EXPECT_TRUE (real.getChildFile ("Song C.wav").existsAsFile());
    EXPECT_TRUE (r.trashedItem.isSymbolicLink());
}

TEST (FreedesktopTrash, HomeTrashFollowsXdgDataHome)
{
    TestSandbox box;
    box.useAsHome();
    // Environment variables belong to the whole process, so the old value is kept and put back
    // below. An empty value and an unset one look the same here, and both end as unset.
    const auto previous = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    unsetenv ("XDG_DATA_HOME");
    EXPECT_EQ (FreedesktopTrash::homeTrash(), box.file ("home/.local/share/Trash"));
    setenv ("XDG_DATA_HOME", box.file ("data").getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ (FreedesktopTrash::homeTrash(), box.file ("data/Trash"));
    if (previous.isNotEmpty())
        setenv ("XDG_DATA_HOME", previous.toRawUTF8(), 1);
    else
        unsetenv ("XDG_DATA_HOME");
    // Escaping works on UTF-8 bytes: é is the two bytes C3 A9 and becomes %C3%A9, and a literal %
    // becomes %25 so that it can't be read as the start of an escape.
    EXPECT_EQ (FreedesktopTrash::escapePath (juce::String::fromUTF8 (u8"/a b/é%")), "/a%20b/%C3%A9%25");
}

//==============================================================================
namespace
{
// Wires the deletion flow to a fake dialog, the preview fixture and a real move into the sandbox.
// The members that deletion refers to are declared before it, so they exist when it is built and
// outlive it.
struct DeletionFixture : testing::Test
{
    TestSandbox box;
    FakeEditorServices fake;
    PreviewFixture preview;
    int deselects = 0, refreshes = 0;
    juce::File trashRoot = box.file ("home/.local/share/Trash");
    // The mover reads trashRoot when it is called, not when it is built, so a test can point it at
    // an unusable place after construction.
    LibraryTrackDeletion deletion{ fake.dialogs, preview.controller, [this] { ++deselects; }, [this] { ++refreshes; },
                                   [this] (const juce::File& f)
                                   { return FreedesktopTrash::moveToTrash (f, trashRoot); } };
    LibraryEntry row;

    void SetUp() override
    {
        row.name = "Song D";
        row.trackFolder = makeTrack (box, "Song D");
    }
};
}

TEST_F (DeletionFixture, CancelLeavesTheFolder)
{
    // Answers are button indexes in the order shown: 0 is "Yes, Delete" and 1 is "Cancel". They
    // are queued before the request so that the dialog finds one waiting.
    fake.dialogs.queueAnswer (1);
    deletion.requestDelete (row);
    pump();
    ASSERT_EQ (fake.dialogs.shown.size(), 1u);
    EXPECT_EQ (fake.dialogs.shown[0].title, "Delete Song D?");
    EXPECT_EQ (fake.dialogs.shown[0].buttons, (juce::StringArray{ "Yes, Delete", "Cancel" }));
    EXPECT_TRUE (row.trackFolder.isDirectory());
    EXPECT_EQ (refreshes, 0);
}

TEST_F (DeletionFixture, YesMovesTheFolderToTheTrashStopsThePreviewAndRescans)
{
    // Puts the state as if row 0 were already playing, without going through a search, so that the
    // single stop counted below comes from the deletion.
    preview.fullMixes.previewing = true;
    preview.fullMixes.previewRow = 0;
    preview.playing = true;
    fake.dialogs.queueAnswer (0);
    deletion.requestDelete (row);
    pump();
    EXPECT_FALSE (row.trackFolder.exists());
    EXPECT_TRUE (row.trackFolder.getParentDirectory().isDirectory());   // the song folder stays
    EXPECT_TRUE (trashRoot.getChildFile ("files/track_01/Song D.wav").existsAsFile());
    EXPECT_TRUE (trashRoot.getChildFile ("info/track_01.trashinfo").existsAsFile());
    EXPECT_EQ (preview.stops, 1);
    EXPECT_FALSE (preview.fullMixes.previewing);
    EXPECT_EQ (deselects, 1);
    EXPECT_EQ (refreshes, 1);
}

TEST_F (DeletionFixture, NoTrashGivesDeleteFailedAndNoRescan)
{
    trashRoot = box.file ("no-trash");
    trashRoot.replaceWithText ("x");
    fake.dialogs.queueAnswer (0);
    deletion.requestDelete (row);
    pump();
    // The first dialog is the question and the second reports the failure. Because the move
    // failed, the selection is kept and no rescan is asked for.
    ASSERT_EQ (fake.dialogs.shown.size(), 2u);
    EXPECT_EQ (fake.dialogs.shown[1].title, "Delete Failed");
    EXPECT_EQ (fake.dialogs.shown[1].message,
               "Could not move 'Song D' to Trash. Please close any files open inside the folder and try again.");
    EXPECT_TRUE (row.trackFolder.isDirectory());
    EXPECT_EQ (refreshes, 0);
    EXPECT_EQ (deselects, 0);
}

//==============================================================================
TEST (LibraryPreview, AStopBeforeTheSearchAnswersPlaysNothing)
{
    TestSandbox box;
    PreviewFixture p;
    const auto track = makeTrack (box, "Song E");
    // Set by hand so that the stop has a row to clear; -1 means no row is being previewed.
    p.fullMixes.previewRow = 2;
    p.controller.setLibraryPreview (track, "Song E", true);
    EXPECT_TRUE (p.controller.isSearching());
    EXPECT_TRUE (p.fullMixes.previewing && p.drums.previewing);
    // The stop comes while the search is still queued. The job is run afterwards all the same, and
    // its late answer must be ignored.
    p.controller.setLibraryPreview ({}, {}, false);
    p.manual.runFirst();
    pump();
    EXPECT_TRUE (p.played.isEmpty());
    EXPECT_FALSE (p.controller.isSearching());
    EXPECT_EQ (p.fullMixes.previewRow, -1);
    EXPECT_GE (p.stops, 1);
}

TEST (LibraryPreview, TheLaterOfTwoQuickPreviewsPlaysWhicheverSearchEndsFirst)
{
    TestSandbox box;
    const auto first = makeTrack (box, "First");
    const auto second = makeTrack (box, "Second", "Isolated_Drums");
    // Two jobs are waiting each time. Calling runLast() twice runs the second search and then the
    // first; calling runFirst() twice runs them in the order they were started. A new fixture per
    // round keeps the played list from carrying over.
    for (bool laterAnswersFirst : { true, false })
    {
        SCOPED_TRACE (laterAnswersFirst);
        PreviewFixture p;
        p.controller.setLibraryPreview (first, "First", true);
        p.controller.setLibraryPreview (second, "Second", true);
        if (laterAnswersFirst)
        {
            p.manual.runLast();
            p.manual.runLast();
        }
        else
        {
            p.manual.runFirst();
            p.manual.runFirst();
        }
        pump();
        ASSERT_EQ (p.played.size(), 1);
        EXPECT_EQ (p.played[0], second.getChildFile ("Second.wav"));
        EXPECT_EQ (p.fullMixes.previewRow, -1);   // the track is in the other table
        EXPECT_FALSE (p.controller.isSearching());
    }
}

TEST (LibraryPreview, EndsWhenThePlayerStopsOrNoAudioIsFound)
{
    TestSandbox box;
    PreviewFixture p;
    // No S.wav exists here, so the search has to fall back to another file. bass.wav is expected
    // although drums.wav was written first, so creation order does not decide.
    const auto stemsOnly = box.file ("lib/Full_Mixes/S/track_01");
    stemsOnly.createDirectory();
    TestAudio::write (stemsOnly.getChildFile ("drums.wav"), TestAudio::sine (110, 0.1, 44100), 44100);
    TestAudio::write (stemsOnly.getChildFile ("bass.wav"), TestAudio::sine (55, 0.1, 44100), 44100);
    p.controller.setLibraryPreview (stemsOnly, "S", true);
    // The player is not playing yet, which looks just like a finished one. The tick must tell the
    // two apart by the search still being open.
    p.controller.timerTick();   // still searching: the preview stays
    EXPECT_TRUE (p.fullMixes.previewing);
    p.manual.runFirst();
    pump();
    ASSERT_EQ (p.played.size(), 1);
    EXPECT_EQ (p.played[0].getFileName(), "bass.wav");   // first file of a stems-only folder
    // Imitates the player reaching its end by itself; the next tick notices and clears the
    // preview.
    p.playing = false;
    p.controller.timerTick();
    EXPECT_FALSE (p.fullMixes.previewing);

    const auto empty = box.file ("lib/Full_Mixes/E/track_01");
    empty.createDirectory();
    p.controller.setLibraryPreview (empty, "E", true);
    p.manual.runFirst();
    pump();
    // The count is still the one from the stems folder, so nothing was played for the empty one,
    // and its preview flags drop without a timer tick.
    EXPECT_EQ (p.played.size(), 1);
    EXPECT_FALSE (p.fullMixes.previewing || p.drums.previewing);
}

TEST (LibraryPreview, ThreadedSearchAnswersOnTheMessageThread)
{
    TestSandbox box;
    LibraryPreviewState a, b;
    juce::Array<juce::File> played;
    // An empty runner leaves the controller to run the search its own way. The states and the list
    // are declared earlier because the controller and its play callback refer to them.
    LibraryPreviewController c (a, b, { [&] (const juce::File& f) { played.add (f); }, [] {}, [] { return true; } },
                                {});
    const auto track = makeTrack (box, "Threaded");
    c.setLibraryPreview (track, "Threaded", true);
    // Waits up to 100 rounds of 10 ms, about one second, and leaves as soon as a file has been
    // played.
    for (int i = 0; i < 100 && played.isEmpty(); ++i)
        pump (10);
    ASSERT_EQ (played.size(), 1);
    EXPECT_EQ (played[0].getFileName(), "Threaded.wav");
}
