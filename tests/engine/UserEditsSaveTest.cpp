/*
 * Saves user edits into a real analysis_data.json inside a temporary folder and checks what is
 * left on disk. The fixture writes a small known JSON text first; a test then calls
 * saveEditsToAnalysisFile and compares key order, bytes or the reported failure. The later tests
 * cap the file size, kill forked children while they save, and let four processes save one track
 * together, so they rely on POSIX calls such as fork, kill and setrlimit. Temporaries named
 * .analysis_data.json.tmp* are checked too, since an interrupted write can leave them beside the
 * file.
 */
#include "core/AnalysisDataFile.h"
#include "engine/UserEditsSave.h"
#include "support/ChildProcesses.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Uses CR LF line ends and mixes keys that a save changes (user_bpm, library_bpm) with keys it
// must leave alone. Both tempos start at 99.0, a value no test saves, so an update that did not
// happen shows.
const char* const originalText =
    "{\r\n  \"bpm\": 120.5,\r\n  \"user_bpm\": 99.0,\r\n  \"kick_peaks\": [0.5, 1.0],\r\n"
    "  \"artist\": \"Someone\",\r\n  \"library_bpm\": 99.0,\r\n  \"album\": \"Else\"\r\n}\r\n";

// The vars hold the raw DynamicObject pointers by reference count, so nothing is deleted by hand.
// Against originalText, user_bpm replaces an existing key while user_grid_shift and user_edits are
// new ones.
juce::var makeEdits (double bpm)
{
    auto* inner = new juce::DynamicObject();
    inner->setProperty ("trim_start", 1.25);
    auto* edits = new juce::DynamicObject();
    edits->setProperty ("user_bpm", bpm);
    edits->setProperty ("user_grid_shift", 0.5);
    edits->setProperty ("user_edits", juce::var (inner));
    return juce::var (edits);
}

// Returns the keys in stored order, which JUCE keeps as insertion order. The var must hold an
// object, since the pointer is used without a check.
juce::StringArray keysOf (const juce::var& v)
{
    juce::StringArray keys;
    for (const auto& p : v.getDynamicObject()->getProperties())
        keys.add (p.name.toString());
    return keys;
}

// The members build on one another, so their order matters: sandbox must exist before folder, and
// folder before file.
struct SaveFixture : ::testing::Test
{
    TestSandbox sandbox;
    juce::File folder = sandbox.file ("Track");
    juce::File file = folder.getChildFile ("analysis_data.json");

    void SetUp() override
    {
        folder.createDirectory();
        // The nullptr line ending makes JUCE write the text as it stands, so the file starts out
        // byte for byte equal to originalText.
        ASSERT_TRUE (file.replaceWithText (originalText, false, false, nullptr));
    }
};
}

TEST_F (SaveFixture, MergesKeepingForeignKeysAndTheirPlaces)
{
    const auto r = saveEditsToAnalysisFile (folder, makeEdits (127.96), 127.96);
    ASSERT_TRUE (r.saved);
    EXPECT_TRUE (r.failureTitle.isEmpty());

    juce::var root;
    ASSERT_EQ (AnalysisDataFile::read (file, root), AnalysisDataFile::ReadStatus::ok);
    // The six old keys keep their places, even the two that got new values; the two new keys
    // follow at the end.
    EXPECT_EQ (keysOf (root),
               juce::StringArray ({ "bpm", "user_bpm", "kick_peaks", "artist", "library_bpm", "album",
                                    "user_grid_shift", "user_edits" }));
    EXPECT_DOUBLE_EQ ((double) root["user_bpm"], 127.96);
    // The tempo 127.96 reaches library_bpm rounded, while user_bpm above keeps the value given in
    // the edits.
    EXPECT_DOUBLE_EQ ((double) root["library_bpm"], 128.0);
    EXPECT_EQ (root["artist"].toString(), "Someone");
    EXPECT_EQ (root["kick_peaks"].size(), 2);
    EXPECT_DOUBLE_EQ ((double) root["user_edits"]["trim_start"], 1.25);
}

TEST_F (SaveFixture, SecondSaveIsByteIdenticalWithCrLfAndNoBom)
{
    ASSERT_TRUE (saveEditsToAnalysisFile (folder, makeEdits (100.0), 100.0).saved);
    juce::MemoryBlock first;
    ASSERT_TRUE (file.loadFileAsData (first));
    // This save reads the output of the first one, so reformatted numbers or doubled line ends
    // would show as a byte difference.
    ASSERT_TRUE (saveEditsToAnalysisFile (folder, makeEdits (100.0), 100.0).saved);
    juce::MemoryBlock second;
    ASSERT_TRUE (file.loadFileAsData (second));
    EXPECT_EQ (first, second);

    const auto* bytes = static_cast<const unsigned char*> (first.getData());
    ASSERT_GT (first.getSize(), 3u);
    EXPECT_EQ (bytes[0], '{');   // no byte-order mark
    int lineEnds = 0;
    for (size_t i = 0; i < first.getSize(); ++i)
        if (bytes[i] == '\n')
        {
            ++lineEnds;
            // Testing i > 0 first keeps i - 1 from wrapping around when the first byte is a line
            // feed.
            ASSERT_TRUE (i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
    // Without this count, a file written on one line would pass the loop above with nothing
    // checked.
    EXPECT_GT (lineEnds, 3);
}

TEST_F (SaveFixture, FailuresReportSaveFailedAndLeaveTheFile)
{
    struct Case
    {
        const char* name;
        std::function<void (SaveFixture&)> prepare;
    };
    const Case cases[] = {
        { "missing file", [] (SaveFixture& f) { f.file.deleteFile(); } },
        { "not JSON", [] (SaveFixture& f) { f.file.replaceWithText ("{ broken", false, false, nullptr); } },
        { "JSON array", [] (SaveFixture& f) { f.file.replaceWithText ("[1, 2]", false, false, nullptr); } },
        { "file is a folder",
          [] (SaveFixture& f)
          {
              // A folder under the file's own name blocks the write, and existsAsFile() is false
              // for it.
              f.file.deleteFile();
              f.file.createDirectory();
          } },
        { "folder gone", [] (SaveFixture& f) { f.folder.deleteRecursively(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The case before may have deleted the folder or put a folder in the file's place, so both
        // are rebuilt before this one does its damage.
        folder.deleteRecursively();
        SetUp();
        c.prepare (*this);
        // False for the missing file, the folder in its place and the deleted track folder. In
        // those cases the check after the save shows that a failed save did not create the file.
        const bool wasFile = file.existsAsFile();
        const auto before = wasFile ? file.loadFileAsString() : juce::String();

        const auto r = saveEditsToAnalysisFile (folder, makeEdits (100.0), 100.0);
        EXPECT_FALSE (r.saved);
        EXPECT_EQ (r.failureTitle, "Save Failed");
        EXPECT_EQ (r.failureMessage, "Could not write changes to:\n" + file.getFullPathName());
        EXPECT_EQ (file.existsAsFile(), wasFile);
        if (wasFile)
        {
            EXPECT_EQ (file.loadFileAsString(), before);
        }
    }
}

TEST_F (SaveFixture, NoTrackFolderFailsQuietly)
{
    const auto r = saveEditsToAnalysisFile (juce::File(), makeEdits (100.0), 100.0);
    EXPECT_FALSE (r.saved);
    // An empty title goes with saved == false here, so a caller can't take an empty title as a
    // sign of success.
    EXPECT_TRUE (r.failureTitle.isEmpty());
}

// A full disk: the new text cannot be written whole, so the old analysis must survive.
TEST_F (SaveFixture, WriteThatRunsOutOfSpaceKeepsTheOldFile)
{
    auto* big = new juce::DynamicObject();
    juce::Array<juce::var> values;
    for (int i = 0; i < 20000; ++i)
        values.add (i * 0.001);
    big->setProperty ("user_secondary_anchors", values);

    // The default action of SIGXFSZ ends the process. Ignored, the oversized write fails with an
    // error instead, which the save can report.
    const auto previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    // Lowers just the soft limit, so the old value can be set again without privileges. The 20000
    // numbers need far more than 4096 bytes.
    limited.rlim_cur = 4096;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &limited), 0);

    const auto r = saveEditsToAnalysisFile (folder, juce::var (big), 100.0);

    // Limit and signal handler apply to the whole test process, so both are put back before the
    // results are judged.
    setrlimit (RLIMIT_FSIZE, &old);
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_FALSE (r.saved);
    EXPECT_EQ (r.failureTitle, "Save Failed");
    EXPECT_EQ (file.loadFileAsString(), originalText);
    // The one entry is the analysis file itself; a half-written temporary would make it two.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

// A process killed at any moment of a save leaves the old or the new file, never a part.
TEST_F (SaveFixture, KilledSaveLeavesAWholeFile)
{
    auto* big = new juce::DynamicObject();
    juce::Array<juce::var> values;
    for (int i = 0; i < 5000; ++i)
        values.add (i * 0.25);
    big->setProperty ("user_secondary_anchors", values);
    const juce::var edits (big);

    for (int round = 0; round < 12; ++round)
    {
        const pid_t child = fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            // The child saves without end and leaves through SIGKILL alone, so it can't return
            // into the test runner.
            for (int i = 0;; ++i)
                saveEditsToAnalysisFile (folder, edits, 100.0 + (i % 50));
        }
        // The delay grows from 2 ms in round 0 to 18.5 ms in round 11, which moves the kill to
        // different points of a save.
        usleep ((useconds_t) (2000 + round * 1500));
        kill (child, SIGKILL);
        int status = 0;
        // Reaps the child and makes sure that it is gone before the file is read.
        waitpid (child, &status, 0);

        juce::var root;
        ASSERT_EQ (AnalysisDataFile::read (file, root), AnalysisDataFile::ReadStatus::ok) << "round " << round;
        EXPECT_EQ (root["artist"].toString(), "Someone");
        EXPECT_EQ (root["album"].toString(), "Else");
    }
}

// A save killed at any moment (the host crashes, the user kills the program) leaves the file
// whole: it parses and is either the old or the new content, never a mix or a truncation.
TEST_F (SaveFixture, SaveKilledAtRandomMomentsLeavesTheOldOrTheNewFile)
{
    // Two edit sets large enough that a write takes a while, so kills land inside writes.
    juce::Array<juce::var> edits;
    for (const double bpm : { 101.0, 202.0 })
    {
        auto e = makeEdits (bpm);
        juce::Array<juce::var> hits;
        for (int i = 0; i < 20000; ++i)
            hits.add (i * 0.01 + bpm);
        e.getDynamicObject()->setProperty ("user_hits", hits);
        edits.add (e);
    }
    // These two saves give the reference texts. Both sets write the same keys, so a later save
    // replaces what the other set wrote and must reproduce one of the two texts exactly.
    ASSERT_TRUE (saveEditsToAnalysisFile (folder, edits[0], 101.0).saved);
    const auto first = file.loadFileAsString();
    ASSERT_TRUE (saveEditsToAnalysisFile (folder, edits[1], 202.0).saved);
    const auto second = file.loadFileAsString();
    ASSERT_NE (first, second);

    juce::Random random (20261222);
    for (int round = 0; round < 50; ++round)
    {
        const pid_t child = fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            // The tempo has to match the edit set, 101 with the even and 202 with the odd one; a
            // mixed pair would give a third text.
            for (int i = 0;; ++i)
                saveEditsToAnalysisFile (folder, edits[i % 2], i % 2 == 0 ? 101.0 : 202.0);
        }
        usleep ((useconds_t) (2000 + random.nextInt (250000)));
        kill (child, SIGKILL);
        int status = 0;
        waitpid (child, &status, 0);

        const auto text = file.loadFileAsString();
        SCOPED_TRACE ("round " + juce::String (round));
        ASSERT_TRUE (text == first || text == second) << "length " << text.length();
    }

    // The kills left temporaries behind; once they are old enough the next save removes them.
    const auto leftovers = [this]
    { return folder.findChildFiles (juce::File::findFiles, false, ".analysis_data.json.tmp*"); };
    std::printf ("kills that landed inside a write: %d\n", leftovers().size());
    // Setting the time five minutes back replaces waiting for the leftovers to age.
    for (auto& f : leftovers())
        f.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5));
    ASSERT_TRUE (saveEditsToAnalysisFile (folder, edits[0], 101.0).saved);
    EXPECT_TRUE (leftovers().isEmpty());
}

TEST_F (SaveFixture, ATemporaryOfAWriteStillRunningElsewhereIsKept)
{
    const auto fresh = folder.getChildFile (".analysis_data.json.tmp");
    ASSERT_TRUE (fresh.replaceWithText ("half"));
    const auto old = folder.getChildFile (".analysis_data.json.tmp3");
    ASSERT_TRUE (old.replaceWithText ("half"));
    old.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5));
    const auto unrelated = folder.getChildFile (".analysis_data.json.tmpfile");
    ASSERT_TRUE (unrelated.replaceWithText ("mine"));
    unrelated.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5));

    ASSERT_TRUE (saveEditsToAnalysisFile (folder, makeEdits (100.0), 100.0).saved);
    EXPECT_TRUE (fresh.existsAsFile());
    EXPECT_FALSE (old.existsAsFile());
    EXPECT_TRUE (unrelated.existsAsFile());
}

// Several instances (plug-ins in one or more hosts, the standalone beside them) save one
// track at the same moment: every save lands or reports failure, and a save that reported
// success is in the file afterwards, whatever the others wrote after it.
TEST_F (SaveFixture, FourProcessesSavingOneTrackLoseNoSave)
{
    {
        // Analysis arrays large enough that every save takes a while, so the saves overlap.
        juce::var root;
        ASSERT_EQ (AnalysisDataFile::read (file, root), AnalysisDataFile::ReadStatus::ok);
        juce::Array<juce::var> onsets;
        for (int i = 0; i < 10000; ++i)
            onsets.add (i * 0.01);
        root.getDynamicObject()->setProperty ("kick_onset", onsets);
        ASSERT_TRUE (AnalysisDataFile::write (file, root));
    }

    constexpr int savers = 4, savesEach = 15;
    // One key per saver makes a lost update visible. If saver 0 read the file, saver 1 then stored
    // 15, and saver 0 wrote back its older copy, user_saver_1 would fall back to 14.
    const auto keyOf = [] (int index) { return juce::Identifier ("user_saver_" + juce::String (index)); };
    const auto codes = runInChildProcesses (
        savers,
        [&] (int index)
        {
            int failures = 0;
            for (int k = 1; k <= savesEach; ++k)
            {
                auto* edits = new juce::DynamicObject();
                edits->setProperty (keyOf (index), k);
                failures += saveEditsToAnalysisFile (folder, juce::var (edits), 100.0).saved ? 0 : 1;
            }
            return failures;
        },
        120000);

    for (int i = 0; i < savers; ++i)
        EXPECT_EQ (codes[(size_t) i], 0) << "saver " << i << ": saves that failed (-1 = did not finish)";

    juce::var root;
    ASSERT_EQ (AnalysisDataFile::read (file, root), AnalysisDataFile::ReadStatus::ok);
    for (int i = 0; i < savers; ++i)
        EXPECT_EQ ((int) root[keyOf (i)], savesEach) << "the last save of saver " << i << " is lost";
    EXPECT_EQ (root["artist"].toString(), "Someone");
    EXPECT_EQ (root["kick_onset"].size(), 10000);
    EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, false, ".analysis_data.json.tmp*").isEmpty());
}
