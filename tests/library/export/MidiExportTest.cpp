/*
 * Drives the two MIDI exporters through fake editor services and reads the resulting files back
 * with an independent parser. The fakes supply folder choices and dialog answers and record drags,
 * dialogs and chooser calls, so a test sets them up, calls the exporter and then inspects both the
 * records and the disk. The first half covers drum lanes exported for a time range, the second
 * ranked frequent patterns and the pattern grid. Both fixtures hand the exporter callbacks that
 * return the fixture's current data, so tests may change it after construction.
 */
#include "library/ThirdPartyReaders.h"
#include "support/FakeEditorServices.h"
#include "support/TestSandbox.h"
#include "library/ui/DrumMidiExporter.h"
#include "library/ui/FrequentPatternExporter.h"
#include <gtest/gtest.h>

using ThirdPartyReaders::MidiNote;

namespace
{
const char* laneNames[] = { "KICK", "SNARE", "CLAP", "HI-HATS", "OPEN HAT", "CRASH", "RIDE", "TOMS", "SHAKER" };

LaneMidiNote note (const char* lane, int bar, double tick)
{
    LaneMidiNote n;
    n.instrument = lane;
    n.bar = bar;
    n.tickInBar = tick;
    return n;
}

// The defaults describe range 1 from 5.2 to 12.9 seconds, which appears in file names as
// 4-4_00m05s_to_00m12s, with seconds cut off and not rounded. Lanes follow the order of laneNames,
// and tests address them by index: 0 is KICK, 1 SNARE, 3 HI-HATS and 8 SHAKER.
DrumMidiExport::Input emptyInput (int rangeId = 1, double start = 5.2, double end = 12.9, double startBeat = 0)
{
    DrumMidiExport::Input in;
    in.rangeId = rangeId;
    in.rangeStartSeconds = start;
    in.rangeEndSeconds = end;
    in.rangeStartBeat = startBeat;
    for (auto* n : laneNames)
        in.lanes.push_back ({ n, {} });
    return in;
}

struct DrumMidiExporterTest : testing::Test
{
    TestSandbox box;
    FakeEditorServices fake;
    // Members are initialised in declaration order, so box and fake must stay above this one. The
    // temp root is set before services() is called, so that the drag staging folder is already
    // known.
    EditorServices services = [this]
    {
        fake.tempRoot = box.file ("private-temp");
        fake.tempRoot.createDirectory();
        return fake.services();
    }();
    DrumMidiExport::Input input = emptyInput();
    DrumMidiExporter exporter{ services, [this] { return input; },
                               [this] {
                                   return DrumMidiExporter::SongContext{ "My Song", {}, box.file ("lib"), false };
                               } };
};
}

TEST (DrumMidiExport, NamesAndFirstBar)
{
    // 65.7 s becomes 01m05s and 130.2 s becomes 02m10s. The first bar comes from the start beat,
    // 16 / 4 + 1 = 5, even with no notes.
    auto in = emptyInput (2, 65.7, 130.2, 16);
    EXPECT_EQ (DrumMidiExport::baseName (in), "Drum_MIDI_8-4_01m05s_to_02m10s");
    EXPECT_EQ (DrumMidiExport::laneFileStem ("HI-HATS"), "HI_HATS");
    EXPECT_EQ (DrumMidiExport::laneFileStem ("OPEN HAT"), "OPEN HAT");
    EXPECT_EQ (DrumMidiExport::firstBar (in, {}), 5);
    // Range 5 has no fixed length, so the first bar is now the lowest bar among the notes, 3, and
    // not the 5 that the start beat would give.
    in.rangeId = 5;
    EXPECT_EQ (DrumMidiExport::rangeTag (5), "Free");
    EXPECT_EQ (DrumMidiExport::firstBar (in, { note ("KICK", 3, 0), note ("KICK", 7, 0) }), 3);
}

TEST_F (DrumMidiExporterTest, ChannelDragStagesOneFileUnderThePrivateRoot)
{
    // A bar is 3840 ticks, 960 per beat, so bar 1 tick 960 stays at 960 and bar 2 tick 0 lands on
    // 3840. Each note lasts 240 ticks. A single-lane file puts its notes on pitch 60, whatever the
    // lane.
    input.lanes[1].notes = { note ("SNARE", 1, 960), note ("SNARE", 2, 0) };
    EXPECT_TRUE (exporter.exportChannelMidi (1, true));
    ASSERT_EQ (fake.drag.drags.size(), 1u);
    const auto file = fake.tempRoot.getChildFile ("SNARE_Drum_MIDI_4-4_00m05s_to_00m12s.mid");
    EXPECT_EQ (fake.drag.drags[0], juce::StringArray{ file.getFullPathName() });
    const auto midi = ThirdPartyReaders::readMidi (file);
    ASSERT_TRUE (midi.ok) << midi.error;
    EXPECT_EQ (midi.tracks.at (0).name, "SNARE");
    EXPECT_EQ (midi.tracks[0].notes, (std::vector<MidiNote>{ { 960, 1200, 60, 100, 0 }, { 3840, 4080, 60, 100, 0 } }));
    EXPECT_TRUE (fake.dialogs.shown.empty());
}

TEST_F (DrumMidiExporterTest, ShiftDragWritesOneDrumKitFileOnGeneralMidiNotes)
{
    input.rangeId = 2;
    input.rangeStartBeat = 16;   // bar 5 becomes tick 0
    input.lanes[0].notes = { note ("KICK", 5, 0) };
    input.lanes[3].notes = { note ("HI-HATS", 5, 480) };
    // The shaker note must not reach the kit file: just the kick on 36 and the closed hat on 42
    // are expected below.
    input.lanes[8].notes = { note ("SHAKER", 5, 0) };
    exporter.exportAllChannelsMidi (true, true);
    ASSERT_EQ (fake.drag.drags.size(), 1u);
    ASSERT_EQ (fake.drag.drags[0].size(), 1);
    EXPECT_TRUE (fake.drag.drags[0][0].endsWith ("ZORVEL_Drums_Drum_MIDI_8-4_00m05s_to_00m12s.mid"));
    const auto midi = ThirdPartyReaders::readMidi (juce::File (fake.drag.drags[0][0]));
    ASSERT_TRUE (midi.ok) << midi.error;
    EXPECT_EQ (midi.tracks.at (0).name, "ZORVEL Drums");
    EXPECT_EQ (midi.tracks[0].notes, (std::vector<MidiNote>{ { 0, 240, 36, 100, 0 }, { 480, 720, 42, 100, 0 } }));
}

TEST_F (DrumMidiExporterTest, DragWithEveryLaneEmptyStagesNothing)
{
    // Covers both forms, one file per lane and one kit file. Neither may start a drag or leave a
    // file behind.
    EXPECT_FALSE (exporter.exportAllChannelsMidi (true, false));
    EXPECT_FALSE (exporter.exportAllChannelsMidi (true, true));
    EXPECT_TRUE (fake.drag.drags.empty());
    EXPECT_TRUE (fake.tempRoot.findChildFiles (juce::File::findFiles, true, "*.mid").isEmpty());
}

TEST_F (DrumMidiExporterTest, ChannelDownloadAsksBeforeOverwriting)
{
    input.lanes[3].notes = { note ("HI-HATS", 1, 0) };
    fake.choosers.nextResult = box.file ("out");
    fake.choosers.nextResult.createDirectory();
    exporter.exportChannelMidi (3, false);
    // The download goes into a subfolder named after the range, and the hyphen in the lane name
    // becomes an underscore in the file name.
    const auto file = box.file ("out/Drum_MIDI_4-4_00m05s_to_00m12s/HI_HATS.mid");
    ASSERT_TRUE (file.existsAsFile());
    // Exactly one dialog means that no overwrite question came up while the file did not exist.
    ASSERT_EQ (fake.dialogs.shown.size(), 1u);
    EXPECT_EQ (fake.dialogs.shown[0].title, "Export Complete");
    EXPECT_EQ (fake.dialogs.shown[0].message,
               "HI-HATS MIDI successfully exported to:\n" + file.getParentDirectory().getFullPathName());

    // Recognisable text replaces the MIDI data, so an unwanted rewrite after "No" would be
    // noticed.
    file.replaceWithText ("mine");
    fake.dialogs.queueAnswer (1);   // "No"
    exporter.exportChannelMidi (3, false);
    EXPECT_EQ (fake.dialogs.shown.back().title, "Overwrite?");
    EXPECT_EQ (file.loadFileAsString(), "mine");

    fake.dialogs.queueAnswer (0);   // "Yes"
    exporter.exportChannelMidi (3, false);
    // Reading a track name back proves that "Yes" replaced the text with real MIDI; at(0) throws
    // if the file could not be parsed.
    EXPECT_EQ (ThirdPartyReaders::readMidi (file).tracks.at (0).name, "HI-HATS");
}

TEST_F (DrumMidiExporterTest, AllChannelsDownloadMergesIntoAnExistingFolderAndReportsFailures)
{
    input.lanes[0].notes = { note ("KICK", 1, 0) };
    input.lanes[1].notes = { note ("SNARE", 1, 960) };
    const auto out = box.file ("out");
    out.createDirectory();
    fake.choosers.nextResult = out;
    // Seven of the nine lanes are empty and are passed over, so this export consists of two files.
    exporter.exportAllChannelsMidi (false, false);
    const auto folder = out.getChildFile ("Drum_MIDI_4-4_00m05s_to_00m12s");
    EXPECT_TRUE (folder.getChildFile ("KICK.mid").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("SNARE.mid").existsAsFile());
    EXPECT_EQ (fake.dialogs.shown.back().title, "Export Complete");

    // An unrelated file shows that overwriting merges into the folder and does not clear it first.
    folder.getChildFile ("other.txt").replaceWithText ("keep");
    folder.getChildFile ("SNARE.mid").deleteFile();
    folder.getChildFile ("SNARE.mid").createDirectory();   // this one cannot be written now
    fake.dialogs.queueAnswer (0);
    exporter.exportAllChannelsMidi (false, false);
    // The question and the result are the last two dialogs. Only lanes with notes count towards
    // the total, hence "1 of 2": KICK is written and SNARE is not.
    const auto n = fake.dialogs.shown.size();
    EXPECT_EQ (fake.dialogs.shown[n - 2].title, "Overwrite?");
    EXPECT_EQ (fake.dialogs.shown[n - 1].title, "Export Failed");
    EXPECT_TRUE (fake.dialogs.shown[n - 1].message.contains ("1 of 2"));
    EXPECT_EQ (folder.getChildFile ("other.txt").loadFileAsString(), "keep");
}

TEST_F (DrumMidiExporterTest, DragsNeedThePrivateRootAndAWrittenFile)
{
    // The lane has a note, so the refusals below can't be put down to an empty export.
    input.lanes[0].notes = { note ("KICK", 1, 0) };
    // Same fakes, but the staging root is an empty File, which leaves a drag no place to write.
    EditorServices rootless{ fake.dialogs,   fake.choosers, fake.urls,  fake.revealer,
                             fake.clipboard, fake.drag,     fake.clock, fake.ticker,
                             juce::File(),   false,         {} };
    DrumMidiExporter exporter2 (rootless, [this] { return input; }, {});
    EXPECT_FALSE (exporter2.exportChannelMidi (0, true));
    EXPECT_FALSE (exporter2.exportAllChannelsMidi (true, true));
    EXPECT_TRUE (fake.drag.drags.empty());
    // With a valid root the file can be staged, so the false result has to come from the drag
    // service and be passed on by the exporter.
    fake.drag.result = false;   // the drag itself refused
    EXPECT_FALSE (exporter.exportChannelMidi (0, true));
}

TEST_F (DrumMidiExporterTest, ShakerAndEmptyLanesExplainThemselves)
{
    // Lane 8 is empty as well, yet its message differs from KICK's, so the shaker is turned away
    // before its notes are looked at.
    exporter.exportChannelMidi (8, false);
    exporter.exportChannelMidi (0, false);
    exporter.exportAllChannelsMidi (false, false);
    ASSERT_EQ (fake.dialogs.shown.size(), 3u);
    EXPECT_EQ (fake.dialogs.shown[0].message, "Currently Unavailable");
    EXPECT_EQ (fake.dialogs.shown[1].message, "No MIDI notes found for KICK in the current range.");
    EXPECT_EQ (fake.dialogs.shown[2].title, "No MIDI Notes");
    // All three calls stop before the folder chooser opens.
    EXPECT_TRUE (fake.choosers.titles.isEmpty());
}

//==============================================================================
TEST (FrequentPatternExport, NoteLengths)
{
    // (tick, note on) of every event, in time order.
    struct Case
    {
        std::vector<int> ticks;
        std::vector<std::pair<int, bool>> expected;
    };
    // A note lasts 240 ticks unless the next one starts sooner; then it ends 2 ticks before it, so
    // with 0 and 120 the first ends at 118. The input need not be sorted. With 0 and 2 that rule
    // would leave no length, so the first note gets 10 ticks and overlaps the second.
    const Case cases[] = {
        { { 0, 960, 1920 },
          { { 0, true }, { 240, false }, { 960, true }, { 1200, false }, { 1920, true }, { 2160, false } } },
        { { 120, 0 }, { { 0, true }, { 118, false }, { 120, true }, { 360, false } } },
        { { 0, 2 }, { { 0, true }, { 2, true }, { 10, false }, { 242, false } } },
    };
    for (const auto& c : cases)
    {
        juce::MidiMessageSequence seq;
        FrequentPatternExport::addPatternNotes (seq, c.ticks, 36);
        std::vector<std::pair<int, bool>> got;
        for (int i = 0; i < seq.getNumEvents(); ++i)
            got.push_back ({ (int) seq.getEventTime (i), seq.getEventPointer (i)->message.isNoteOn() });
        EXPECT_EQ (got, c.expected);
    }
    PatternGrid grid;
    // Row 0, step 2, three hits. A step is 3840 / 16 = 240 ticks, so the step starts at 480 and
    // its hits are 240 / 3 = 80 ticks apart.
    grid.set (0, 2, 3);
    EXPECT_EQ (FrequentPatternExport::gridRowTicks (grid, 0, 16), (std::vector<int>{ 480, 560, 640 }));
}

TEST (FrequentPatternExport, EmptyRankIsLeftOutAndLaterRanksKeepTheirNumbers)
{
    TestSandbox box;
    ArchetypePattern a, empty, c;
    a.kick = { 0 };
    c.snare = { 960 };
    c.shaker = { 0 };   // never exported
    // With no grid hits, the patterns keep their kick and snare; the shaker is removed at this
    // stage, before anything is written.
    const auto patterns = FrequentPatternExport::patternsToWrite ({ a, empty, c }, nullptr, 1, 2, 0, PatternGrid{});
    EXPECT_TRUE (patterns[2].shaker.empty());
    const auto r =
        FrequentPatternExport::writeFrequentPatternFiles (patterns, box.file ("song"), box.file ("target"), "4_4");
    // Two ranks are counted, although each is saved both in the target and in the song's folder.
    EXPECT_EQ (r.written.size(), 2);
    EXPECT_TRUE (box.file ("target/4_4/Rank_1.mid").existsAsFile());
    EXPECT_FALSE (box.file ("target/4_4/Rank_2.mid").exists());
    EXPECT_TRUE (box.file ("song/4_4/Rank_3.mid").existsAsFile());
    const auto rank3 = ThirdPartyReaders::readMidi (box.file ("target/4_4/Rank_3.mid"));
    ASSERT_TRUE (rank3.ok) << rank3.error;
    EXPECT_EQ (rank3.tracks.at (0).name, "ZORVEL Drums");
    // The snare at tick 960 becomes General MIDI note 38, and the shaker hit at 0 is absent.
    EXPECT_EQ (rank3.tracks[0].notes, (std::vector<MidiNote>{ { 960, 1200, 38, 100, 0 } }));
}

namespace
{
struct FrequentPatternExporterTest : testing::Test
{
    TestSandbox box;
    FakeEditorServices fake;
    // As in the fixture above, this depends on box and fake being declared first.
    EditorServices services = [this]
    {
        fake.tempRoot = box.file ("private-temp");
        fake.tempRoot.createDirectory();
        return fake.services();
    }();
    juce::File track = box.file ("lib/Full_Mixes/Song/track_01");
    // Uses box and track, so it must come after them. The data is laid out so that every source
    // leaves its own trace: the stored patterns have snares, while the grid has hats and no snare.
    FrequentPatternExporter::State state = [this]
    {
        track.createDirectory();
        FrequentPatternExporter::State s;
        s.song = { "Song", track, box.file ("lib"), false };
        ArchetypePattern one;
        one.kick = { 0, 1920 };
        one.snare = { 960, 2880 };
        one.timeSigBars = 1;
        ArchetypePattern two = one;
        two.kick = { 0 };
        s.storedPatterns[1] = { one, two };
        // Whole-track notes with two kick-and-snare figures, so the miner finds two
        // one-bar patterns and the stored list of the same size is the one written.
        for (int bar = 1; bar <= 3; ++bar)
        {
            // Bars 1 and 2 share one figure and bar 3 drops the second kick, which mirrors the
            // stored patterns one and two.
            for (int t : (bar < 3 ? std::vector<int>{ 0, 1920 } : std::vector<int>{ 0 }))
                s.wholeTrackNotes.push_back (note ("KICK", bar, t));
            for (int t : { 960, 2880 })
                s.wholeTrackNotes.push_back (note ("SNARE", bar, t));
        }
        s.storedPatterns[2] = {};
        s.patternIndex = 0;
        s.timeSigBars = 1;
        // Steps are 240 ticks, so step 8 is tick 1920.
        s.grid.set (0, 0, 1);   // the grid's kick on step 0 and 8 replaces pattern 1
        s.grid.set (0, 8, 1);
        // Two hits in step 4 fall on 960 and 960 + 120 = 1080.
        s.grid.set (3, 4, 2);   // and adds hats
        return s;
    }();
    FrequentPatternExporter exporter{ services, [this] { return state; } };
};
}

TEST_F (FrequentPatternExporterTest, DragStagesGridFilesUnderThePrivateRoot)
{
    // Two-bar mode shows in the file names below as 8_4 in place of 4_4.
    state.comboTwoBars = true;
    exporter.dragFrequentPattern (false);
    ASSERT_EQ (fake.drag.drags.size(), 1u);
    const auto staging = fake.tempRoot.getChildFile ("AI_Frequent_Patterns");
    // One file per grid row that has hits. There is no snare file although stored pattern 1 has
    // snares, so the drag takes its notes from the grid.
    EXPECT_EQ (fake.drag.drags[0],
               (juce::StringArray{ staging.getChildFile ("Kick_Rank_1_8_4.mid").getFullPathName(),
                                   staging.getChildFile ("Hi_Hats_Rank_1_8_4.mid").getFullPathName() }));
    const auto hats = ThirdPartyReaders::readMidi (staging.getChildFile ("Hi_Hats_Rank_1_8_4.mid"));
    EXPECT_EQ (hats.tracks.at (0).name, "Hi Hats");
    // The first hat is cut to 1078, 2 ticks before the next one, and the last keeps its full 240.
    // Files for one instrument use pitch 60.
    EXPECT_EQ (hats.tracks[0].notes, (std::vector<MidiNote>{ { 960, 1078, 60, 100, 0 }, { 1080, 1320, 60, 100, 0 } }));
    EXPECT_EQ (ThirdPartyReaders::readMidi (staging.getChildFile ("Kick_Rank_1_8_4.mid")).tracks.at (0).name, "Kick");

    exporter.dragFrequentPattern (true);   // the staging folder holds only the last drag
    EXPECT_EQ (staging.getNumberOfChildFiles (juce::File::findFiles), 1);
    const auto kit = ThirdPartyReaders::readMidi (staging.getChildFile ("ZORVEL_Drums_Rank_1_8_4.mid"));
    ASSERT_TRUE (kit.ok) << kit.error;
    // Two kicks and two hats, now together in one track.
    EXPECT_EQ (kit.tracks.at (0).notes.size(), 4u);
}

TEST_F (FrequentPatternExporterTest, DownloadIntoItsOwnStartFolderLosesNothing)
{
    // The chooser opens in the song's MIDIs folder; choosing it (spelled through "." and a
    // link) makes the target the very folder that keeps the song's own copy.
    const auto midis = track.getParentDirectory().getChildFile ("MIDIs");
    midis.createDirectory();
    // The link points at the song folder, so link/MIDIs below is the same directory under another
    // path.
    ASSERT_TRUE (midis.getParentDirectory().createSymbolicLink (box.file ("link"), true));

    // Comparing path strings would treat these as three folders. An exporter that cleared or
    // copied between "both" places would then destroy its own output.
    for (const auto& chosen : { midis, juce::File (midis.getFullPathName() + "/."), box.file ("link/MIDIs") })
    {
        SCOPED_TRACE (chosen.getFullPathName());
        fake.choosers.nextResult = chosen;
        // Later passes find the files of the earlier ones in place, so the answer "Yes" is kept
        // ready.
        fake.dialogs.queueAnswer (0);
        exporter.exportFrequentPatterns();
        EXPECT_EQ (fake.dialogs.shown.back().title, "Export Complete") << fake.dialogs.shown.back().message;
        for (auto* rank : { "4_4/Rank_1.mid", "4_4/Rank_2.mid" })
        {
            const auto f = midis.getChildFile ("AI_Frequent_Patterns").getChildFile (rank);
            ASSERT_TRUE (f.existsAsFile()) << rank;
            const auto midi = ThirdPartyReaders::readMidi (f);
            ASSERT_TRUE (midi.ok) << midi.error;
            // Existence alone is not enough, since a file copied onto itself could end up empty.
            EXPECT_FALSE (midi.tracks.at (0).notes.empty());
        }
    }
    // Rank 1 holds the grid's kicks on 36 and hats on 42. The stored snares at 960 and 2880 are
    // gone, so the grid replaces the whole pattern and is not mixed into it.
    const auto rank1 = ThirdPartyReaders::readMidi (midis.getChildFile ("AI_Frequent_Patterns/4_4/Rank_1.mid"));
    EXPECT_EQ (rank1.tracks.at (0).notes,
               (std::vector<MidiNote>{ { 0, 240, 36, 100, 0 },
                                       { 960, 1078, 42, 100, 0 },
                                       { 1080, 1320, 42, 100, 0 },
                                       { 1920, 2160, 36, 100, 0 } }));
}

TEST_F (FrequentPatternExporterTest, DownloadElsewhereKeepsTheSongCopyAndOtherFiles)
{
    const auto out = box.file ("elsewhere");
    out.getChildFile ("AI_Frequent_Patterns").createDirectory();
    out.getChildFile ("AI_Frequent_Patterns/notes.txt").replaceWithText ("keep");
    fake.choosers.nextResult = out;
    // The pattern folder already exists in the target, so the exporter asks first; "No" must leave
    // it without a 4_4 folder.
    fake.dialogs.queueAnswer (1);
    exporter.exportFrequentPatterns();
    EXPECT_FALSE (out.getChildFile ("AI_Frequent_Patterns/4_4").exists());

    fake.dialogs.queueAnswer (0);
    exporter.exportFrequentPatterns();
    EXPECT_TRUE (out.getChildFile ("AI_Frequent_Patterns/4_4/Rank_1.mid").existsAsFile());
    // The song's own copy is saved beside the track folder, and the missing MIDIs folder is
    // created on the way.
    EXPECT_TRUE (track.getParentDirectory().getChildFile ("MIDIs/AI_Frequent_Patterns/4_4/Rank_2.mid").existsAsFile());
    EXPECT_EQ (out.getChildFile ("AI_Frequent_Patterns/notes.txt").loadFileAsString(), "keep");
    // The first recorded start folder belongs to the declined export, before any MIDIs folder was
    // made.
    EXPECT_EQ (fake.choosers.initials.getFirst(), track);   // no MIDIs folder yet: the track folder
}

TEST_F (FrequentPatternExporterTest, WithoutASongFolderTheChosenFolderIsTheOnlyCopy)
{
    // Track and library folders are both empty Files, so there is no place for a song copy and the
    // export must still succeed.
    state.song = { "Song", {}, {}, false };
    const auto out = box.file ("elsewhere");
    out.createDirectory();
    fake.choosers.nextResult = out;
    exporter.exportFrequentPatterns();
    EXPECT_EQ (fake.dialogs.shown.back().title, "Export Complete");
    EXPECT_TRUE (out.getChildFile ("AI_Frequent_Patterns/4_4/Rank_1.mid").existsAsFile());
    // An empty File has an empty path, and a subfolder appended to it could end up at the root of
    // the disk. This checks that nothing was created there.
    EXPECT_FALSE (juce::File ("/Full_Mixes").exists());
}
