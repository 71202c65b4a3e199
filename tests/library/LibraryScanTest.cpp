/*
 * Builds small libraries of real folders and files in a sandbox, then checks the rows a scan
 * returns, the files it leaves beside the tracks and the index it stores. In the scan tests
 * addTrack puts down an analysis file, scan runs over the same root, and describe flattens the
 * rows into strings that can be compared. The root outlives a single scan, so a second scan in one
 * test meets the index and markers left by the first, and the order of calls matters. Other tests
 * skip the scan and check the choice of source audio, the time and size texts, the index format
 * and the storage count directly.
 */
#include "library/LibraryScan.h"
#include "library/LibraryStorage.h"
#include "core/AudioFileHelpers.h"
#include "core/OutsideFile.h"
#include "core/SafeJson.h"
#include "support/FifoFixture.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// GoogleTest builds a new fixture object for each test, so the index, markers and images of one
// test do not reach the next.
class LibraryScanTest : public testing::Test
{
protected:
    TestSandbox sandbox;
    // Set from sandbox, so it has to be declared after it: members are initialised in order of
    // declaration. This only names the folder; addTrack or the test itself creates it.
    juce::File root = sandbox.file ("ZORVEL_Library");

    // The folder is given relative to root, in the same form the index uses as its key, such as
    // "Full_Mixes/Alpha/t1". The text is written as it stands, so a test can pass broken JSON. The
    // returned folder lets the test add audio or change the analysis file later.
    juce::File addTrack (const juce::String& relativeFolder, const juce::String& json)
    {
        const auto folder = root.getChildFile (relativeFolder);
        folder.createDirectory();
        folder.getChildFile ("analysis_data.json").replaceWithText (json);
        return folder;
    }

    // Runs one whole scan over root. The two row lists stand for what an earlier scan returned,
    // from which an unchanged track can take its images; left empty, there is nothing to take
    // over.
    LibraryScanResult scan (bool fullRescan = false, LibraryRows fullMixes = {}, LibraryRows isolated = {})
    {
        LibraryScanRequest request;
        request.root = root;
        request.fullRescan = fullRescan;
        request.fullMixesRows = std::move (fullMixes);
        request.isolatedDrumsRows = std::move (isolated);
        return LibraryScan::scanLibrary (request);
    }

    // Joins the text fields in the order number, name, bpm, key, time, artist, album. The track
    // folder and the images are left out, so tests that care about those check them separately.
    static std::vector<std::string> describe (const LibraryRows& rows)
    {
        std::vector<std::string> out;
        for (const auto& r : rows)
            out.push_back (
                (r.number + "|" + r.name + "|" + r.bpm + "|" + r.key + "|" + r.time + "|" + r.artist + "|" + r.album)
                    .toStdString());
        return out;
    }
};

TEST_F (LibraryScanTest, EmptyLibraryGivesNoRowsAndWritesNoIndex)
{
    root.createDirectory();
    const auto result = scan();
    EXPECT_TRUE (result.fullMixesRows.empty());
    EXPECT_TRUE (result.isolatedDrumsRows.empty());
    // With no tracks the scan leaves the disk as it was, rather than storing an index with no
    // songs.
    EXPECT_FALSE (getLibraryIndexFile (root).exists());
}

TEST_F (LibraryScanTest, FixtureLibraryGivesTheExpectedRowsAndIndex)
{
    // library_bpm wins over bpm, and it is shown with one decimal: 93.456 gives 93.5, not 120.0.
    addTrack ("Full_Mixes/Alpha/t1",
              R"({"library_bpm": 93.456, "bpm": 120, "key": "Am", "artist": "Ann", "album": "First", "time": "3:05"})");
    // Has only a tempo, so the remaining columns must show their placeholders.
    addTrack ("Full_Mixes/Beta/t1", R"({"bpm": 120})");
    addTrack ("Full_Mixes/Gamma/t1", R"({"key": "C"})");
    // A leading dot hides a folder on either level: here the song folder, in the next line the
    // track folder inside a visible song.
    addTrack ("Full_Mixes/.Hidden/t1", R"({"bpm": 1})");
    addTrack ("Full_Mixes/Delta/.t1", R"({"bpm": 2})");
    // Well-formed JSON, but a list instead of an object, so the track gets neither a row nor an
    // index entry.
    addTrack ("Full_Mixes/Broken/t1", R"([1, 2])");
    root.getChildFile ("Full_Mixes/NoAnalysis/t1").createDirectory();
    // A tempo written as a string is still read as a number and rounded: "98.04" gives 98.0.
    addTrack ("Isolated_Drums/Kit/t1", R"({"bpm": "98.04"})");

    const auto result = scan();
    // Rows come sorted by name and are numbered after the unusable tracks have gone: Broken sorts
    // before Gamma, yet Gamma is number 3.
    EXPECT_EQ (
        describe (result.fullMixesRows),
        (std::vector<std::string>{ "1|Alpha|93.5|Am|3:05|Ann|First", "2|Beta|120.0|-|-:--|Unknown Artist|Unknown Album",
                                   "3|Gamma|-|C|-:--|Unknown Artist|Unknown Album" }));
    // Each list counts for itself, so Kit is number 1 again.
    EXPECT_EQ (describe (result.isolatedDrumsRows),
               (std::vector<std::string>{ "1|Kit|98.0|-|-:--|Unknown Artist|Unknown Album" }));
    EXPECT_EQ (result.fullMixesRows[0].trackFolder, root.getChildFile ("Full_Mixes/Alpha/t1"));

    const auto index = loadLibraryIndex (root);
    // One index serves both lists: Alpha, Beta and Gamma from the full mixes, and Kit from the
    // isolated drums.
    ASSERT_EQ (index.size(), 4u);
    const auto& alpha = index.at ("Full_Mixes/Alpha/t1");
    EXPECT_EQ (alpha.bpm, "93.5");
    EXPECT_EQ (alpha.artist, "Ann");
    // The size stored is that of the analysis file. Together with the modification time it tells a
    // later scan whether the entry still holds.
    EXPECT_EQ (alpha.size, root.getChildFile ("Full_Mixes/Alpha/t1/analysis_data.json").getSize());
    EXPECT_EQ (index.count ("Full_Mixes/Broken/t1"), 0u);

    // Without audio there is no cover to find: the marker stops the search next time.
    EXPECT_TRUE (root.getChildFile ("Full_Mixes/Beta/t1/no_cover.flag").existsAsFile());
    EXPECT_EQ (root.getChildFile ("Full_Mixes/Beta/t1/no_cover.flag").getSize(), 0);
}

TEST_F (LibraryScanTest, UnchangedFileReusesItsIndexEntryAndARescanReparses)
{
    const auto folder = addTrack ("Full_Mixes/Song/t1", R"({"bpm": 120, "artist": "Old"})");
    // Fills the index with the old values that the next scan is expected to reuse.
    scan();

    // Same size and modification time, other content: the index is trusted.
    const auto file = folder.getChildFile ("analysis_data.json");
    const auto time = file.getLastModificationTime();
    file.replaceWithText (R"({"bpm": 130, "artist": "New"})");
    // Writing the file moved its time forward, so the old time is put back afterwards. 120 and
    // 130, and Old and New, have the same length, which leaves the size equal too.
    file.setLastModificationTime (time);
    EXPECT_EQ (describe (scan().fullMixesRows)[0], "1|Song|120.0|-|-:--|Old|Unknown Album");

    // A full rescan ignores the index.
    EXPECT_EQ (describe (scan (true).fullMixesRows)[0], "1|Song|130.0|-|-:--|New|Unknown Album");
    // The full rescan also replaces the stored entry; otherwise the next ordinary scan would bring
    // the old artist back.
    EXPECT_EQ (loadLibraryIndex (root).at ("Full_Mixes/Song/t1").artist, "New");
}

TEST_F (LibraryScanTest, ChangedModificationTimeReparses)
{
    const auto folder = addTrack ("Full_Mixes/Song/t1", R"({"bpm": 120})");
    scan();
    const auto file = folder.getChildFile ("analysis_data.json");
    const auto time = file.getLastModificationTime();
    file.replaceWithText (R"({"bpm": 121})");
    // 120 and 121 take the same number of bytes, so the time is the only sign of the change. Five
    // seconds is enough to show even where a file system stores times coarsely.
    file.setLastModificationTime (time + juce::RelativeTime::seconds (5));
    EXPECT_EQ (scan().fullMixesRows[0].bpm, "121.0");
}

TEST_F (LibraryScanTest, IndexIsRewrittenOnlyWhenItChanged)
{
    addTrack ("Full_Mixes/Song/t1", R"({"bpm": 120})");
    // There is no index yet, so the first scan has to report a change.
    EXPECT_TRUE (scan().indexChanged);
    const auto indexFile = getLibraryIndexFile (root);
    // A line end after the JSON does not alter what is read, but any rewrite would drop it, which
    // makes it a trace of whether the file was touched.
    const auto marked = indexFile.loadFileAsString() + "\r\n";   // same content, other bytes
    indexFile.replaceWithText (marked);

    EXPECT_FALSE (scan().indexChanged);
    EXPECT_EQ (indexFile.loadFileAsString(), marked);
}

TEST_F (LibraryScanTest, FailedIndexWriteIsReportedAndTheRowsStillCome)
{
    addTrack ("Full_Mixes/Song/t1", R"({"bpm": 120})");
    getLibraryIndexFile (root).createDirectory();   // a folder where the file should be
    const auto result = scan();
    EXPECT_TRUE (result.indexWriteFailed);
    EXPECT_EQ (result.fullMixesRows.size(), 1u);
    // The folder in the way must not be removed to make room for the index.
    EXPECT_TRUE (getLibraryIndexFile (root).isDirectory());
}

TEST_F (LibraryScanTest, ReusedTrackTakesTheImagesOfThePreviousRow)
{
    const auto folder = addTrack ("Full_Mixes/Song/t1", R"({"bpm": 120})");
    auto first = scan();
    ASSERT_EQ (first.fullMixesRows.size(), 1u);

    LibraryEntry previous = first.fullMixesRows[0];
    // The odd sizes, 3 by 3 and 5 by 5, cannot be confused with a drawn waveform, which is 400 by
    // 120.
    previous.waveformImage = juce::Image (juce::Image::ARGB, 3, 3, true);
    previous.coverImage = juce::Image (juce::Image::RGB, 5, 5, true);
    const auto result = scan (false, { previous });
    // juce::Image compares the shared pixel data, not the pixels, so equality means that this very
    // image was handed on and not drawn again.
    EXPECT_EQ (result.fullMixesRows[0].waveformImage, previous.waveformImage);
    EXPECT_EQ (result.fullMixesRows[0].coverImage, previous.coverImage);

    // A changed track decodes its own images again.
    folder.getChildFile ("analysis_data.json").replaceWithText (R"({"bpm": 99.5})");
    // The old row is offered again, but 99.5 makes the analysis file one byte longer than 120 did,
    // so the entry no longer matches and the images must not be taken over.
    const auto changed = scan (false, { previous });
    EXPECT_NE (changed.fullMixesRows[0].coverImage, previous.coverImage);
}

TEST_F (LibraryScanTest, TrackWithAudioGetsTimeWaveformAndCoverMarker)
{
    const auto folder = addTrack ("Full_Mixes/My Song/t1", R"({"bpm": 120})");
    // The only audio in the folder, 2.5 seconds of a plain tone. The analysis has no time, so the
    // time and the waveform can come only from here.
    ASSERT_TRUE (
        TestAudio::write (folder.getChildFile ("my_song.wav"), TestAudio::sine (220.0, 2.5, 22050.0, 1), 22050.0, 16));

    const auto result = scan();
    ASSERT_EQ (result.fullMixesRows.size(), 1u);
    const auto& row = result.fullMixesRows[0];
    EXPECT_EQ (row.time, "0:02");
    EXPECT_TRUE (folder.getChildFile ("waveform.png").existsAsFile());
    EXPECT_EQ (row.waveformImage.getWidth(), 400);
    EXPECT_EQ (row.waveformImage.getHeight(), 120);
    // Having audio is not enough: the tone carries no picture, so the search still ends with the
    // marker.
    EXPECT_TRUE (folder.getChildFile ("no_cover.flag").existsAsFile());
    EXPECT_FALSE (row.coverImage.isValid());
}

TEST_F (LibraryScanTest, LinksToFoldersAreNotFollowed)
{
    addTrack ("Full_Mixes/Real/t1", R"({"bpm": 120})");
    // A complete track outside the library. If the scan followed the link made below, it would
    // appear as a row named Linked.
    const auto outside = sandbox.file ("outside/Song/t1");
    outside.createDirectory();
    outside.getChildFile ("analysis_data.json").replaceWithText (R"({"bpm": 1})");

    const auto typeFolder = root.getChildFile ("Full_Mixes");
    // The links are asserted, because a link that could not be made would let the test pass
    // without checking anything.
    ASSERT_EQ (symlink (sandbox.file ("outside").getFullPathName().toRawUTF8(),
                        typeFolder.getChildFile ("Linked").getFullPathName().toRawUTF8()),
               0);
    // Placed where track folders are looked for. Following it would take the scan out over the
    // whole file system.
    ASSERT_EQ (symlink ("/", root.getChildFile ("Full_Mixes/Real/rootlink").getFullPathName().toRawUTF8()), 0);
    // Points back at the folder that holds Real, so a walk that followed it would come round to
    // the same link again.
    ASSERT_EQ (symlink (typeFolder.getFullPathName().toRawUTF8(),
                        root.getChildFile ("Full_Mixes/Real/loop").getFullPathName().toRawUTF8()),
               0);

    const auto result = scan();
    ASSERT_EQ (result.fullMixesRows.size(), 1u);
    EXPECT_EQ (result.fullMixesRows[0].name, "Real");
}

TEST_F (LibraryScanTest, RowsComeByNameFirstThenWithTheirDetailsThenWithPictures)
{
    // The list stands ahead of bpm and artist, so both must still be found after it.
    const auto alpha = addTrack ("Full_Mixes/Alpha/t1", R"({"onset_env": [0.5, 0.25], "bpm": 120, "artist": "Ann"})");
    ASSERT_TRUE (
        TestAudio::write (alpha.getChildFile ("alpha.wav"), TestAudio::sine (220.0, 2.5, 22050.0, 1), 22050.0, 16));
    // The JSON breaks off in the middle. The name is known from the folder alone, so the track is
    // in the first report and drops out once its file is read.
    addTrack ("Full_Mixes/Broken/t1", R"({"bpm": )");
    addTrack ("Full_Mixes/Gamma/t1", R"({"key": "C"})");
    addTrack ("Isolated_Drums/Kit/t1", R"({"bpm": 98})");

    // What one progress report held, reduced to strings and a flag so that it can be compared
    // after the scan.
    struct Seen
    {
        std::vector<std::string> fullMixes, isolated;
        bool anyPicture = false;
    };
    std::vector<Seen> seen;
    LibraryScanRequest request;
    request.root = root;
    // A billion milliseconds is more than eleven days, so no timed report can fall due while the
    // pictures are drawn.
    request.progressIntervalMs = 1.0e9;   // only the listing and the details report
    // Called from within the scan. The captured list is read only after scanLibrary has returned.
    request.onProgress = [&] (LibraryRows fullMixes, LibraryRows isolated)
    {
        Seen s{ describe (fullMixes), describe (isolated), false };
        for (const auto& row : fullMixes)
            s.anyPicture = s.anyPicture || row.waveformImage.isValid();
        seen.push_back (s);
    };
    const auto result = LibraryScan::scanLibrary (request);

    // Asserted, since both reports are indexed below.
    ASSERT_EQ (seen.size(), 2u);
    // Every track by its name before any file is read, the broken one too.
    EXPECT_EQ (seen[0].fullMixes,
               (std::vector<std::string>{ "1|Alpha|-|-|-:--|Unknown Artist|Unknown Album",
                                          "2|Broken|-|-|-:--|Unknown Artist|Unknown Album",
                                          "3|Gamma|-|-|-:--|Unknown Artist|Unknown Album" }));
    EXPECT_EQ (seen[0].isolated, (std::vector<std::string>{ "1|Kit|-|-|-:--|Unknown Artist|Unknown Album" }));
    // Then the details, without the track whose analysis is broken, before the pictures.
    const std::vector<std::string> detailed{ "1|Alpha|120.0|-|0:02|Ann|Unknown Album",
                                             "2|Gamma|-|C|-:--|Unknown Artist|Unknown Album" };
    EXPECT_EQ (seen[1].fullMixes, detailed);
    EXPECT_EQ (seen[1].isolated, (std::vector<std::string>{ "1|Kit|98.0|-|-:--|Unknown Artist|Unknown Album" }));
    EXPECT_FALSE (seen[1].anyPicture);
    EXPECT_TRUE (loadLibraryIndex (root).count ("Full_Mixes/Alpha/t1") == 1);

    // The result has them all, with the picture drawn from the audio.
    EXPECT_EQ (describe (result.fullMixesRows), detailed);
    EXPECT_FALSE (result.stopped);
    EXPECT_EQ (result.fullMixesRows[0].waveformImage.getWidth(), 400);
    EXPECT_TRUE (alpha.getChildFile ("waveform.png").existsAsFile());
}

TEST_F (LibraryScanTest, StopDuringThePicturesKeepsTheDetailsAndTheIndex)
{
    const auto folder = addTrack ("Full_Mixes/My Song/t1", R"({"bpm": 120})");
    ASSERT_TRUE (
        TestAudio::write (folder.getChildFile ("my_song.wav"), TestAudio::sine (220.0, 2.5, 22050.0, 1), 22050.0, 16));

    LibraryScanRequest request;
    request.root = root;
    // Asks to stop from the very first moment, yet the details and the index below are complete:
    // the request cuts off only the pictures.
    request.shouldStop = [] { return true; };
    const auto stopped = LibraryScan::scanLibrary (request);
    EXPECT_TRUE (stopped.stopped);
    EXPECT_EQ (describe (stopped.fullMixesRows),
               (std::vector<std::string>{ "1|My Song|120.0|-|0:02|Unknown Artist|Unknown Album" }));
    EXPECT_FALSE (stopped.fullMixesRows[0].waveformImage.isValid());
    // Nothing half done may stay behind, or a later scan could take it for a finished waveform.
    EXPECT_FALSE (folder.getChildFile ("waveform.png").exists());
    // The time read from the audio is stored too, so the next scan finds it in the index.
    EXPECT_EQ (loadLibraryIndex (root).at ("Full_Mixes/My Song/t1").time, "0:02");

    // The next scan draws what the stopped one left.
    const auto next = scan();
    EXPECT_FALSE (next.stopped);
    // The analysis has not changed and its entry is reused, so a match in the index must not by
    // itself count as having the picture.
    EXPECT_EQ (next.fullMixesRows[0].waveformImage.getWidth(), 400);
}

// One folder for findSourceAudio to choose from: the song's name, the files to create and the file
// name expected back.
struct SourceCase
{
    const char* name;
    const char* songName;
    std::vector<const char*> files;
    const char* expected;   // empty: none
};

// GoogleTest finds this through the namespace of SourceCase. Without it, a failing case would be
// shown as the raw bytes of the struct instead of its name.
void PrintTo (const SourceCase& c, std::ostream* os)
{
    *os << c.name;
}

class SourceAudio : public testing::TestWithParam<SourceCase>
{
};

TEST_P (SourceAudio, ChoosesTheTracksOwnFile)
{
    TestSandbox sandbox;
    const auto folder = sandbox.file ("t");
    folder.createDirectory();
    // The files hold a single letter and no audio, so the choice has to rest on their names alone.
    for (auto* f : GetParam().files)
        folder.getChildFile (f).replaceWithText ("x");
    const auto chosen = LibraryScan::findSourceAudio (folder, GetParam().songName);
    // When nothing is chosen the result is a file without a name, which equals the empty expected
    // text.
    EXPECT_EQ (chosen.getFileName(), juce::String (GetParam().expected));
}

// A file matching the song comes first, then the first that is not a stem, then the first of all.
// my_song.mp3 beats intro.wav although it sorts later, so case and the underscore do not count.
// With no match, intro.wav is taken because drums.wav is passed over as a stem. With stems only,
// bass.wav wins by sorting before drums.wav, whatever order they were created in. Text and picture
// files are not candidates.
INSTANTIATE_TEST_SUITE_P (
    Cases, SourceAudio,
    testing::Values (SourceCase{ "OnlyStemsTakesTheFirst", "Song", { "drums.wav", "bass.wav" }, "bass.wav" },
                     SourceCase{ "NameMatch", "My Song", { "drums.wav", "intro.wav", "my_song.mp3" }, "my_song.mp3" },
                     SourceCase{ "FirstNonStem", "My Song", { "drums.wav", "intro.wav", "kick.flac" }, "intro.wav" },
                     SourceCase{ "SongNameContainsFileName",
                                 "Big-Song_Live",
                                 { "a.wav", "big song live.flac" },
                                 "big song live.flac" },
                     SourceCase{ "IgnoresOtherFiles", "Song", { "notes.txt", "cover.jpg" }, "" },
                     SourceCase{ "EmptyFolder", "Song", {}, "" }));

TEST (MinutesSeconds, FormatsWholeSeconds)
{
    // Seconds are padded to two digits and minutes are not. There is no hours part: 3601 seconds
    // is 60:01, not 1:00:01.
    const std::pair<juce::int64, const char*> cases[] = {
        { 0, "0:00" }, { 5, "0:05" }, { 65, "1:05" }, { 600, "10:00" }, { 3601, "60:01" }
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ (LibraryScan::formatMinutesSeconds (seconds), text);
}

TEST (LibraryIndexFile, UnusableFilesReadAsEmpty)
{
    TestSandbox sandbox;
    const auto file = getLibraryIndexFile (sandbox.root());
    // The last two texts are well-formed and list a song, so only the version can rule them out:
    // one has the number 2, the other has none.
    for (const auto* text :
         { "", "garbage", "[]", R"({"version": 2, "songs": {"a/b": {}}})", R"({"songs": {"a/b": {}}})" })
    {
        file.replaceWithText (text);
        EXPECT_TRUE (loadLibraryIndex (sandbox.root()).empty()) << text;
    }
}

TEST (LibraryIndexFile, RoundTripsAndFillsMissingValues)
{
    TestSandbox sandbox;
    LibraryIndex index;
    // The second number does not fit in 32 bits, so a narrower type anywhere on the way would
    // spoil the round trip.
    index["Full_Mixes/A/t"] = { 123, 1700000000123, "120.0", "Am", "3:00", "Ann", "Alb" };
    index["Isolated_Drums/B/t"] = { 1, 2, "-", "-", "-:--", "Unknown Artist", "Unknown Album" };
    ASSERT_TRUE (saveLibraryIndex (sandbox.root(), index));
    EXPECT_EQ (loadLibraryIndex (sandbox.root()), index);
    EXPECT_TRUE (getLibraryIndexFile (sandbox.root()).loadFileAsString().contains ("\r\n"));

    getLibraryIndexFile (sandbox.root()).replaceWithText (R"({"version": 1, "songs": {"x/y": {"bpm": "90.0"}}})");
    const auto loaded = loadLibraryIndex (sandbox.root());
    ASSERT_EQ (loaded.size(), 1u);
    // Values the file lacks become zero or empty text, not the placeholders such as "-" and "-:--"
    // that a scan stores.
    EXPECT_EQ (loaded.at ("x/y"), (LibraryIndexEntry{ 0, 0, "90.0", "", "", "", "" }));

    // Repeated keys: the last one counts, whole, as in the framework's objects.
    getLibraryIndexFile (sandbox.root())
        .replaceWithText (
            R"({"version": 2, "songs": {"a": {"bpm": "1"}}, "version": 1, "songs": {"x": {"key": "C", "bpm": "2"}, "x": {"bpm": "3"}}})");
    // Version 1 overrides the earlier 2, so the file is accepted, and the second songs object
    // replaces the first, so "a" is gone. Within it the later "x" replaces the earlier one whole:
    // its key stays empty instead of keeping the C.
    const auto repeated = loadLibraryIndex (sandbox.root());
    ASSERT_EQ (repeated.size(), 1u);
    EXPECT_EQ (repeated.at ("x"), (LibraryIndexEntry{ 0, 0, "3", "", "", "", "" }));
}

TEST (LibraryStorageWalk, CountsFilesAndSizes)
{
    TestSandbox sandbox;
    const auto root = sandbox.file ("lib");
    // Each file is exactly 1048576 bytes, one at the top and one on each of two levels below, so a
    // walk that stops early gives a smaller round number.
    juce::MemoryBlock mb (1048576, true);
    for (auto* name : { "a.bin", "sub/b.bin", "sub/deeper/c.bin" })
    {
        root.getChildFile (name).getParentDirectory().createDirectory();
        root.getChildFile (name).replaceWithData (mb.getData(), mb.getSize());
    }
    const auto report = LibraryStorage::measureLibraryStorage (root);
    EXPECT_EQ (report.fileCount, 3);
    EXPECT_EQ (report.totalBytes, 3 * 1048576);
    // A megabyte is counted as 1048576 bytes here, which makes three files exactly 3.0 MB.
    EXPECT_EQ (LibraryStorage::reportText (root, report),
               "Location: " + root.getFullPathName() + "\nTotal Files: 3\nTotal Size on Disk: 3.0 MB");
}

TEST (LibraryStorageWalk, FollowsNoLinks)
{
    TestSandbox sandbox;
    const auto root = sandbox.file ("lib");
    root.getChildFile ("sub").createDirectory();
    root.getChildFile ("sub/x.bin").replaceWithText ("12345");
    sandbox.file ("outside.bin").replaceWithText ("outside the library");
    // Leads from inside the library back to its top. Following it would count x.bin more than
    // once.
    ASSERT_EQ (
        symlink (root.getFullPathName().toRawUTF8(), root.getChildFile ("sub/loop").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("/", root.getChildFile ("slash").getFullPathName().toRawUTF8()), 0);
    // A link to a file is not counted either; its target would add 19 bytes to the total.
    ASSERT_EQ (symlink (sandbox.file ("outside.bin").getFullPathName().toRawUTF8(),
                        root.getChildFile ("file-link").getFullPathName().toRawUTF8()),
               0);

    const auto report = LibraryStorage::measureLibraryStorage (root);
    EXPECT_EQ (report.fileCount, 1);
    EXPECT_EQ (report.totalBytes, 5);
}

TEST (LibraryStorageWalk, SizeText)
{
    // The unit is chosen from the bytes before rounding: one byte short of 1073741824 still reads
    // 1024.0 MB, and the next byte turns it into 1.00 GB. Gigabytes get two decimals, megabytes
    // one.
    const std::pair<juce::int64, const char*> cases[] = { { 0, "0.0 MB" },
                                                          { 3 * 1048576, "3.0 MB" },
                                                          { 1073741823, "1024.0 MB" },
                                                          { 1073741824, "1.00 GB" },
                                                          { 5368709120 + 53687091, "5.05 GB" } };
    for (auto [bytes, text] : cases)
        EXPECT_EQ (LibraryStorage::formatSize (bytes), text) << bytes;
}
}

// An index, an analysis file or a cover that is a FIFO, a link to /dev/zero, too large or
// malformed: the scan ends at once, reports the index it could not read, and leaves that
// file as it was (the rows still come from the analysis files).
TEST_F (LibraryScanTest, UnreadableFilesEndTheScanAndTheIndexIsLeftAsItWas)
{
    addTrack ("Full_Mixes/Alpha/t1", R"({"bpm": 120, "key": "Am"})");
    // Beta's analysis path becomes a FIFO in the next line, so Beta must drop out without holding
    // up Alpha.
    const auto blocked = addTrack ("Full_Mixes/Beta/t1", "{}");
    FifoFixture analysisFifo (blocked.getChildFile ("analysis_data.json"));
    // Alpha's analysis stays readable and only its cover does not, so the row is kept and just the
    // image is absent.
    FifoFixture coverFifo (root.getChildFile ("Full_Mixes/Alpha/t1/cover.jpg"));
    ASSERT_TRUE (analysisFifo.ok() && coverFifo.ok());

    const auto index = getLibraryIndexFile (root);
    // The make function is run inside the loop, not when the table is built, because the cases
    // share one index path. The reason is a part of the error text to look for.
    struct Case
    {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    // Held outside the table so that the FIFO is still there during the scan, after make has
    // returned.
    std::unique_ptr<FifoFixture> indexFifo;
    const Case cases[] = {
        { "a FIFO", [&] { indexFifo = std::make_unique<FifoFixture> (index); }, "is not a regular file" },
        { "a link to /dev/zero", [&] { juce::File ("/dev/zero").createSymbolicLink (index, true); },
          "is not a regular file" },
        { "too large",
          [&]
          {
              // Valid JSON followed by zero bytes past the cap (a sparse file: nothing is written).
              index.replaceWithText ("{\"version\": 1, \"songs\": {}}");
              ASSERT_EQ (::truncate (index.getFullPathName().toRawUTF8(), OutsideFile::libraryIndexMaxBytes + 1), 0);
          },
          "is too large" },
        { "malformed", [&] { index.replaceWithText ("{\"version\": 1, \"songs\": {\"a\": "); }, "not well-formed" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Clears what the case before left: first the FIFO's owner, then whatever lies at the
        // path. For the link this removes the link itself, not /dev/zero.
        indexFifo.reset();
        index.deleteFile();
        c.make();
        // Taken after make and before the scan, as the state the scan has to leave alone.
        const bool regular = isRegularFile (index);
        const auto size = index.getSize();
        const auto modified = index.getLastModificationTime();

        LibraryScanResult result;
        // Opening a FIFO to read can wait for a writer without end. The limit turns that into a
        // failed test instead of a run that hangs.
        ASSERT_TRUE (analysisFifo.returnsWithin (std::chrono::seconds (20), [&] { result = scan(); }))
            << "the scan blocked";
        EXPECT_TRUE (result.indexReadError.contains (c.reason)) << result.indexReadError;
        ASSERT_EQ (describe (result.fullMixesRows).size(), 1u);
        EXPECT_EQ (result.fullMixesRows[0].bpm, "120.0");
        EXPECT_FALSE (result.fullMixesRows[0].coverImage.isValid());

        // A FIFO or a link that was written over would now be a regular file. In the two other
        // cases it was regular from the start, and the size and time below would give a rewrite
        // away.
        EXPECT_EQ (isRegularFile (index), regular) << "the index was written over";
        EXPECT_EQ (index.getSize(), size);
        EXPECT_EQ (index.getLastModificationTime(), modified);
    }
}

// The index has one key per track: it is read straight into the map, so a library wider than
// any JSON object SafeJson takes still reads whole; an index listing more songs than any
// library holds is refused.
TEST (LibraryIndexFile, ReadsIndexesWiderThanAnyOtherDocument)
{
    TestSandbox sandbox;
    LibraryIndex index;
    // Three times the key limit for one object. Sizes and times differ from song to song, so
    // entries that got mixed up would not compare equal.
    for (int i = 0; i < SafeJson::maxKeysPerObject * 3; ++i)
        index["Full_Mixes/Song " + juce::String (i) + "/t1"] = { i,    1700000000000 + i, "120.0", "Am", "3:00", "Ann",
                                                                 "Alb" };
    ASSERT_TRUE (saveLibraryIndex (sandbox.root(), index));
    juce::String error;
    EXPECT_EQ (loadLibraryIndex (sandbox.root(), &error), index);
    EXPECT_EQ (error, "");

    // The text is the framework's layout of the same object, as before.
    LibraryIndex small;
    // The quotes, the tab and the BEL all need escaping, in the path as well as in a value.
    small["Full_Mixes/A \"quoted\"/t"] = { 1, 2, "120.0", "Am", "3:00", "Ann\tB\a", "Alb" };
    small["Isolated_Drums/B/t"] = { 3, 4, "-", "-", "-:--", "Unknown Artist", "Unknown Album" };
    // The var takes shared ownership of the object, so the plain pointer stays valid for as long
    // as songsVar lives.
    auto* songs = new juce::DynamicObject();
    juce::var songsVar (songs);
    // Properties are written in the order they are set, so this order is part of the expected
    // text.
    for (const auto& [path, e] : small)
    {
        auto* song = new juce::DynamicObject();
        song->setProperty ("size", e.size);
        song->setProperty ("mtime", e.mtime);
        song->setProperty ("bpm", e.bpm);
        song->setProperty ("key", e.key);
        song->setProperty ("time", e.time);
        song->setProperty ("artist", e.artist);
        song->setProperty ("album", e.album);
        songs->setProperty (path, juce::var (song));
    }
    auto* object = new juce::DynamicObject();
    juce::var rootVar (object);
    object->setProperty ("version", 1);
    object->setProperty ("songs", songsVar);
    EXPECT_EQ (LibraryIndexFile::toJson (small), juce::JSON::toString (rootVar, false, 15));
    ASSERT_TRUE (saveLibraryIndex (sandbox.root(), small));
    EXPECT_EQ (loadLibraryIndex (sandbox.root()), small) << "a BEL, which the framework writes as \\a, reads back";
    auto* emptySongs = new juce::DynamicObject();
    // Replaces songs in the same object that rootVar holds, so rootVar now describes an index
    // without songs.
    object->setProperty ("songs", juce::var (emptySongs));
    EXPECT_EQ (LibraryIndexFile::toJson ({}), juce::JSON::toString (rootVar, false, 15));

    juce::MemoryOutputStream tooMany;
    tooMany << "{\"version\": 1, \"songs\": {";
    // Runs up to and including maxSongs, which makes one song more than allowed. An empty object
    // is a valid entry, so only the number of songs can be the reason for refusal.
    for (int i = 0; i <= LibraryIndexFile::maxSongs; ++i)
        tooMany << (i > 0 ? "," : "") << "\"s" << i << "\":{}";
    tooMany << "}}";
    getLibraryIndexFile (sandbox.root()).replaceWithText (tooMany.toString());
    // The index is refused as a whole, not cut down to the songs that would fit.
    EXPECT_TRUE (loadLibraryIndex (sandbox.root(), &error).empty());
    EXPECT_TRUE (error.contains ("more than")) << error;
}
