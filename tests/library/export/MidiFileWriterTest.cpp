/*
 * Checks the drum MIDI writer from two sides: its bytes against stored golden files, and its notes
 * as a separate reader parses them back. Small helpers build notes and load file bytes, and each
 * test writes into its own sandbox folder. The remaining tests cover what happens to the target:
 * an empty list is refused, a longer file is replaced and an unwritable path is reported.
 */
#include "library/ThirdPartyReaders.h"
#include "support/TestSandbox.h"
#include "library/export/MidiFileWriter.h"
#include <gtest/gtest.h>

using ThirdPartyReaders::MidiNote;

namespace
{
LaneMidiNote note (int bar, double tickInBar)
{
    LaneMidiNote n;
    n.instrument = "KICK";
    n.bar = bar;
    n.tickInBar = tickInBar;
    return n;
}

// The load result is dropped, so a file that cannot be read gives an empty block. Two such files
// would compare equal; the existence assertion on the golden file rules that out.
juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock m;
    f.loadFileAsData (m);
    return m;
}

juce::String hex (const juce::MemoryBlock& m)
{
    return juce::String::toHexString (m.getData(), (int) m.getSize());
}
}

TEST (MidiFileWriter, MatchesGoldenFilesByteForByte)
{
    TestSandbox box;
    struct Case
    {
        const char* golden;
        std::vector<LaneMidiNote> notes;
        int firstBar;
        const char* name;
    };
    const Case cases[] = {
        { "kick_bar5.mid", { note (5, 0) }, 5, "KICK" },
        { "snare_overlap.mid", { note (1, 0), note (1, 120) }, 1, "SNARE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.golden);
        const auto golden = ThirdPartyReaders::goldenFile (c.golden);
        ASSERT_TRUE (golden.existsAsFile());
        const auto out = box.file (c.golden);
        ASSERT_TRUE (writeDrumMidiFile (c.notes, c.firstBar, 60, out, c.name));
        EXPECT_EQ (hex (bytesOf (out)), hex (bytesOf (golden)));
    }
}

TEST (MidiFileWriter, PlacesNotesAsAThirdPartyReaderSeesThem)
{
    TestSandbox box;
    struct Case
    {
        const char* what;
        std::vector<LaneMidiNote> notes;
        int firstBar;
        std::vector<MidiNote> expected;
    };
    // A bar holds 3840 ticks (4 x 960) and a note lasts 240 unless cut. In the first case bar 3
    // becomes the origin, so its tick 960 stays at 960 and bar 4 tick 0 lands on 3840; the earlier
    // note comes back first although it was given last.
    const Case cases[] = {
        { "first bar 0 takes the lowest bar",
          { note (4, 0), note (3, 960) },
          0,
          { { 960, 1200, 60, 100, 0 }, { 3840, 4080, 60, 100, 0 } } },
        { "a bar before the first bar lands in the first bar", { note (2, 480) }, 4, { { 480, 720, 60, 100, 0 } } },
        { "fractional ticks round to the nearest tick", { note (1, 480.4) }, 1, { { 480, 720, 60, 100, 0 } } },
        { "overlapping notes of one pitch are cut",
          { note (1, 0), note (1, 120) },
          1,
          { { 0, 120, 60, 100, 0 }, { 120, 240, 60, 100, 0 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto out = box.file ("case.mid");
        ASSERT_TRUE (writeDrumMidiFile (c.notes, c.firstBar, 60, out, {}));
        const auto info = ThirdPartyReaders::readMidi (out);
        ASSERT_TRUE (info.ok) << info.error;
        EXPECT_EQ (info.type, 0);
        EXPECT_EQ (info.ticksPerBeat, 960);
        // With no tempo event in the file, 120 is the MIDI default that a reader falls back on.
        EXPECT_EQ (info.tempoEvents, 0);
        EXPECT_DOUBLE_EQ (info.bpm, 120.0);
        ASSERT_EQ (info.tracks.size(), 1u);
        EXPECT_EQ (info.tracks[0].name, "case");   // empty name: the file's name
        EXPECT_EQ (info.tracks[0].notes, c.expected);
    }
}

TEST (MidiFileWriter, EmptyNoteListLeavesAnExistingFileAlone)
{
    TestSandbox box;
    const auto out = box.file ("keep.mid");
    out.replaceWithText ("previous");
    EXPECT_FALSE (writeDrumMidiFile ({}, 1, 60, out, "KICK"));
    EXPECT_EQ (out.loadFileAsString(), "previous");
}

TEST (MidiFileWriter, ReplacesALongerFileWhole)
{
    TestSandbox box;
    const auto out = box.file ("drag.mid");
    std::vector<LaneMidiNote> many;
    for (int i = 0; i < 64; ++i)
        many.push_back (note (1 + i / 4, (i % 4) * 960.0));
    ASSERT_TRUE (writeDrumMidiFile (many, 1, 36, out, "ZORVEL Drums"));
    const auto longSize = out.getSize();

    ASSERT_TRUE (writeDrumMidiFile ({ note (1, 0) }, 1, 36, out, "ZORVEL Drums"));
    const auto expected =
        MidiFileWriter::renderFile (MidiFileWriter::drumNoteSequence ({ note (1, 0) }, 1, 36), "ZORVEL Drums");
    // Together with the byte comparison this shows that no tail of the 64-note file stays behind
    // the single note.
    EXPECT_LT (out.getSize(), longSize);
    EXPECT_EQ (hex (bytesOf (out)), hex (expected));
    EXPECT_EQ (ThirdPartyReaders::readMidi (out).tracks.at (0).notes.size(), 1u);
}

TEST (MidiFileWriter, ReportsATargetThatCannotBeWritten)
{
    TestSandbox box;
    // A plain file cannot serve as a parent folder, so the first write fails on its path; the
    // second fails because the target itself is a directory.
    box.file ("blocker").replaceWithText ("a file where the folder should be");
    EXPECT_FALSE (writeDrumMidiFile ({ note (1, 0) }, 1, 60, box.file ("blocker/x.mid"), "KICK"));
    box.file ("folder.mid").createDirectory();
    EXPECT_FALSE (writeDrumMidiFile ({ note (1, 0) }, 1, 60, box.file ("folder.mid"), "KICK"));
}
