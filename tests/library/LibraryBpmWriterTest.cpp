/*
 * Tests how a track's tempo is rounded, written as library_bpm into analysis_data.json and shown
 * in the library's rows. Writes carry a ticket taken beforehand, and the order of tickets, not of
 * the writes, decides which tempo stays. BpmFixture gives each test its own track folder, and
 * recorder counts the reports a write makes. The threaded tests cover the background worker and
 * its sharing of the file with the edits save.
 */
#include "core/AnalysisDataFile.h"
#include "engine/UserEditsSave.h"
#include "core/AnalysisFileLock.h"
#include "library/LibraryBpmWriter.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace
{
struct BpmFixture : ::testing::Test
{
    // Members are initialised in this order, so the sandbox must stay above the folder, and the
    // folder above the file.
    TestSandbox sandbox;
    juce::File folder = sandbox.file ("Track");
    juce::File file = folder.getChildFile ("analysis_data.json");

    void SetUp() override { folder.createDirectory(); }

    // The null line ending writes the text unchanged; JUCE's default would convert line breaks,
    // and tests compare the file's exact text.
    void writeFile (const juce::String& text) { ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr)); }
    juce::var readRoot()
    {
        juce::var root;
        EXPECT_EQ (AnalysisDataFile::read (file, root), AnalysisDataFile::ReadStatus::ok);
        return root;
    }

    struct Saved
    {
        int calls = 0;
        double tempo = 0;
    };
    // The callback keeps a reference to s, so the Saved object must outlive the write it is passed
    // to.
    LibraryBpm::SavedCallback recorder (Saved& s)
    {
        return [&s] (const juce::File&, double t)
        {
            ++s.calls;
            s.tempo = t;
        };
    }
};
}

TEST (LibraryBpmRounding, TempoAndText)
{
    struct Case
    {
        double box;
        double stored;
        const char* text;
    };
    // One decimal is kept, and a tie goes up: 99.25 becomes 99.3, where rounding to even would
    // give 99.2. The text keeps its decimal for whole tempos, as in "120.0".
    const Case cases[] = {
        { 127.96, 128.0, "128.0" }, { 127.94, 127.9, "127.9" }, { 99.25, 99.3, "99.3" },
        { 120.0, 120.0, "120.0" },  { 60.05, 60.1, "60.1" },
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (LibraryBpm::roundedTempo (c.box), c.stored, 1e-9) << c.box;
        EXPECT_EQ (LibraryBpm::tempoText (LibraryBpm::roundedTempo (c.box)), c.text) << c.box;
    }
}

TEST_F (BpmFixture, AddsTheKeyAndKeepsTheRest)
{
    writeFile ("{\"bpm\": 121.0, \"artist\": \"A\"}");
    Saved s;
    EXPECT_TRUE (LibraryBpm::writeLibraryBpm (folder, 128.0, LibraryBpm::takeTicket(), recorder (s)));
    const auto root = readRoot();
    EXPECT_DOUBLE_EQ ((double) root["library_bpm"], 128.0);
    EXPECT_EQ (root["artist"].toString(), "A");
    EXPECT_EQ (s.calls, 1);
    EXPECT_DOUBLE_EQ (s.tempo, 128.0);
    // The input was a single line, so this line break can only come from the writer's own output.
    EXPECT_TRUE (file.loadFileAsString().contains ("\r\n"));
}

TEST_F (BpmFixture, SameTempoIsNotRewrittenButStillReported)
{
    const juce::String text ("{\"library_bpm\":128.0,\"bpm\":1}");
    writeFile (text);
    Saved s;
    EXPECT_TRUE (LibraryBpm::writeLibraryBpm (folder, 128.0, LibraryBpm::takeTicket(), recorder (s)));
    // The text has no spaces and an order of its own, so an exact match shows the file was left
    // alone rather than written again with equal values.
    EXPECT_EQ (file.loadFileAsString(), text);
    EXPECT_EQ (s.calls, 1);
}

TEST_F (BpmFixture, NothingIsReportedWithoutAnObjectFile)
{
    struct Case
    {
        const char* name;
        const char* text;
    };
    const Case cases[] = { { "missing", nullptr }, { "not JSON", "{{" }, { "array", "[1]" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Removes the previous case's file, so that each case starts from its own state and a null
        // text really means no file.
        file.deleteFile();
        if (c.text != nullptr)
            writeFile (c.text);
        Saved s;
        EXPECT_FALSE (LibraryBpm::writeLibraryBpm (folder, 128.0, LibraryBpm::takeTicket(), recorder (s)));
        EXPECT_EQ (s.calls, 0);
        if (c.text != nullptr)
        {
            // A file that cannot be used must also keep its contents, not be replaced by a fresh
            // object.
            EXPECT_EQ (file.loadFileAsString(), c.text);
        }
    }
}

TEST_F (BpmFixture, OlderWriteNeverReplacesANewerOne)
{
    writeFile ("{\"bpm\": 1}");
    const auto older = LibraryBpm::takeTicket();
    const auto newer = LibraryBpm::takeTicket();
    Saved s;
    EXPECT_TRUE (LibraryBpm::writeLibraryBpm (folder, 130.0, newer, recorder (s)));
    // The older ticket arrives last and is refused: 130.0 stays in the file and the count of
    // reports stays at 1.
    EXPECT_FALSE (LibraryBpm::writeLibraryBpm (folder, 120.0, older, recorder (s)));
    EXPECT_DOUBLE_EQ ((double) readRoot()["library_bpm"], 130.0);
    EXPECT_EQ (s.calls, 1);

    // A worker started before a save finishes after it: the save's tempo stays.
    const auto beforeSave = LibraryBpm::takeTicket();
    // The save counts as newer than the ticket taken before it, and it rounds 140.04 to 140.0, the
    // value expected at the end.
    ASSERT_TRUE (saveEditsToAnalysisFile (folder, juce::var (new juce::DynamicObject()), 140.04).saved);
    EXPECT_FALSE (LibraryBpm::writeLibraryBpm (folder, 90.0, beforeSave, recorder (s)));
    EXPECT_DOUBLE_EQ ((double) readRoot()["library_bpm"], 140.0);
}

TEST_F (BpmFixture, FoldersAreOrderedSeparately)
{
    const auto other = sandbox.file ("Other");
    other.createDirectory();
    writeFile ("{}");
    other.getChildFile ("analysis_data.json").replaceWithText ("{}", false, false, nullptr);
    const auto first = LibraryBpm::takeTicket();
    const auto second = LibraryBpm::takeTicket();
    // The later ticket is used first, on the other folder. With one order for all folders, the
    // write with the first ticket would then be refused.
    EXPECT_TRUE (LibraryBpm::writeLibraryBpm (other, 100.0, second, {}));
    EXPECT_TRUE (LibraryBpm::writeLibraryBpm (folder, 110.0, first, {}));
}

TEST_F (BpmFixture, NoFolderStartsNothing)
{
    std::atomic<int> calls{ 0 };
    // The count is read right after the calls, so this relies on no worker being started; the
    // folder must not be created either.
    LibraryBpm::updateLibraryBpm (sandbox.file ("Missing"), 120.0, [&] (const juce::File&, double) { ++calls; });
    LibraryBpm::updateLibraryBpm (juce::File(), 120.0, [&] (const juce::File&, double) { ++calls; });
    EXPECT_EQ (calls.load(), 0);
    EXPECT_FALSE (sandbox.file ("Missing").exists());
}

TEST_F (BpmFixture, ThreadedWorkerWritesAndReports)
{
    writeFile ("{\"bpm\": 1}");
    juce::WaitableEvent done;
    std::atomic<double> reported{ 0.0 };
    // Unlike the direct writes, this gets the unrounded 127.96, and both the report and the file
    // must show 128.0.
    LibraryBpm::updateLibraryBpm (folder, 127.96,
                                  [&] (const juce::File& f, double t)
                                  {
                                      EXPECT_EQ (f, folder);
                                      // Stored before the signal, so the waiting thread finds the
                                      // value once wait returns.
                                      reported = t;
                                      done.signal();
                                  });
    ASSERT_TRUE (done.wait (10000));
    EXPECT_DOUBLE_EQ (reported.load(), 128.0);
    const juce::ScopedLock sl (getAnalysisFileLock());   // the worker has released it
    EXPECT_DOUBLE_EQ ((double) readRoot()["library_bpm"], 128.0);
}

// The save on the message thread and the tempo writer on its own thread share the lock:
// after any interleaving both the edits and the tempo are in the file.
TEST_F (BpmFixture, ThreadedSaveAndTempoWriterLoseNoKey)
{
    writeFile ("{\"bpm\": 1, \"artist\": \"A\"}");
    std::atomic<bool> stop{ false };
    std::thread writer (
        [&]
        {
            for (int i = 0; ! stop.load(); ++i)
                LibraryBpm::writeLibraryBpm (folder, 100.0 + (i % 7), LibraryBpm::takeTicket(), {});
        });

    for (int i = 0; i < 60; ++i)
    {
        auto* edits = new juce::DynamicObject();
        // Each save adds a key of its own. If either side wrote back a document read before the
        // other's change, one of the 60 keys would be missing at the end.
        edits->setProperty ("user_key_" + juce::String (i), i);
        ASSERT_TRUE (saveEditsToAnalysisFile (folder, juce::var (edits), 120.0).saved);
    }
    stop = true;
    // The file is read only after the writer has ended, so the checks see its final contents.
    writer.join();

    const auto root = readRoot();
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE (root.hasProperty ("user_key_" + juce::String (i))) << i;
    EXPECT_EQ (root["artist"].toString(), "A");
    // Only presence is checked, because either side may have written last: 120 from the save or
    // 100 to 106 from the writer.
    EXPECT_TRUE (root.hasProperty ("library_bpm"));
}

TEST (LibraryBpmRows, OnlyRowsOfTheTrackChange)
{
    const juce::File track ("/library/Track"), other ("/library/Other");
    LibraryRows rows (3);
    rows[0].trackFolder = track;
    rows[0].bpm = "120.0";
    rows[1].trackFolder = other;
    rows[1].bpm = "90.0";
    rows[2].trackFolder = track;
    rows[2].bpm = "128.0";

    EXPECT_TRUE (LibraryBpm::applyLibraryBpm (rows, track, 128.0));
    EXPECT_EQ (rows[0].bpm, "128.0");
    EXPECT_EQ (rows[1].bpm, "90.0");
    // The result tells whether a row changed. The first call moves row 0 from 120.0 to 128.0; now
    // both rows of the track already match, so it is false.
    EXPECT_FALSE (LibraryBpm::applyLibraryBpm (rows, track, 128.0));
}
