/*
 * Checks how a LaneModel turns its hits into MIDI notes and into the file that is dragged out of
 * the lane. collectMidiNotes drops masked and weak analysis hits, moves the rest onto their grid
 * step, and then leaves out notes before the grid, outside the view or on a tick already used. Its
 * flag chooses the whole track (true) or the view (false). writeDragMidiFile writes the notes of
 * the view, and the tests read the file back with JUCE and, where installed, with a separate
 * Python parser.
 */
#include "drumeditor/LaneClusters.h"
#include "drumeditor/LaneMidiFile.h"
#include "drumeditor/LaneModel.h"
#include "support/TestSandbox.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// 120 bpm, beat 0 at 0 s: one beat is 0.5 s, one tick 1/1920 s.
constexpr double beat = 0.5;

// Hits go straight into the model without a component. The view of 0 to 100 s is wide enough to
// hold all hits of the tests that do not set their own.
LaneModel makeLane (const juce::String& name, std::initializer_list<LaneHit> hits)
{
    LaneModel lane (name);
    lane.beatGrid.set ({}, 120.0, 0.0);
    for (const auto& h : hits)
        lane.hits.add (h);
    lane.viewStart = 0.0;
    lane.viewEnd = 100.0;
    return lane;
}

// Bars count from 1 and hold 4 * 960 = 3840 ticks, so bar 2, tick 0 becomes 3840.
std::vector<int> ticksOf (const std::vector<LaneMidiNote>& notes)
{
    std::vector<int> t;
    for (const auto& n : notes)
        t.push_back ((n.bar - 1) * 3840 + (int) n.tickInBar);
    return t;
}

struct QuantiseCase
{
    const char* what;
    const char* lane;
    std::vector<LaneHit> hits;
    std::vector<int> ticks;   // whole-track ticks of the notes, in order
};
}

class LaneQuantisation : public ::testing::TestWithParam<QuantiseCase>
{
};

TEST_P (LaneQuantisation, NotesLandOnTheirClusterStep)
{
    const auto& c = GetParam();
    auto lane = makeLane (c.lane, {});
    for (const auto& h : c.hits)
        lane.hits.add (h);
    EXPECT_EQ (ticksOf (lane.collectMidiNotes (true)), c.ticks) << c.what;
}

// Analysis hits take the step of their cluster, user hits their own. At 1.1 beats the second snare
// hit rounds to beat 1, tick 960, which is taken, so one note remains. The triplet hit is 4 ms
// late and returns to 1920 + 320 = 2240, while the straight hit after it stays at 2400. In the
// last case 1.02 s is 2.04 beats and rounds to tick 1920: even a user hit gives way to an earlier
// note there.
INSTANTIATE_TEST_SUITE_P (
    Table, LaneQuantisation,
    ::testing::Values (
        QuantiseCase{ "two snare hits 0.1 beat apart share one sixteenth",
                      "SNARE",
                      { { 1.0 * beat, false, 0 }, { 1.1 * beat, false, 0 } },
                      { 960 } },
        QuantiseCase{
            "a hi-hat roll 1/24 beat apart keeps its 1/24 grid",
            "HI-HATS",
            { { 0.0, false, 0 }, { beat / 24, false, 0 }, { 2 * beat / 24, false, 0 }, { 3 * beat / 24, false, 0 } },
            { 0, 40, 80, 120 } },
        QuantiseCase{
            "hi-hat thirty-seconds take the 1/16 grid",
            "HI-HATS",
            { { 0.0, false, 0 }, { beat / 8, false, 0 }, { 2 * beat / 8, false, 0 }, { 3 * beat / 8, false, 0 } },
            { 0, 120, 240, 360 } },
        QuantiseCase{ "hi-hat sixteenths are single hits on the 1/4 grid",
                      "HI-HATS",
                      { { 0.01, false, 0 }, { beat / 4 + 0.01, false, 0 }, { beat / 2 + 0.01, false, 0 } },
                      { 0, 240, 480 } },
        QuantiseCase{ "a triplet user hit keeps its place among straight hits",
                      "SNARE",
                      { { 2.0 * beat, false, 0 },
                        { 2.0 * beat + beat / 3 + 0.004, true, 1.0 / 3 },
                        { 2.0 * beat + beat / 2, false, 0 } },
                      { 1920, 2240, 2400 } },
        QuantiseCase{ "a user hit without snap keeps its exact position",
                      "KICK",
                      { { 1.2345, true, 0.0 } },
                      { (int) std::round (1.2345 / beat * 960) } },
        QuantiseCase{ "hits before the grid are dropped", "KICK", { { -0.2, false, 0 }, { 0.5, false, 0 } }, { 960 } },
        QuantiseCase{ "a later hit on an emitted tick is dropped",
                      "KICK",
                      { { 1.0, false, 0 }, { 1.02, true, 0.25 } },
                      { 1920 } }));

TEST (LaneMidiNotes, ViewWindowEdges)
{
    auto lane = makeLane ("KICK", {});
    lane.viewStart = 2.0;
    lane.viewEnd = 4.0;
    // The window closes 2 ms before the end of the view, so a hit on the last instant does not
    // produce a note.
    const double edge = lane.viewEnd - 0.002;
    // 1.85 s is 3.7 beats and rounds to beat 4. The window is tested after quantising, which is
    // why this hit counts and the next one does not.
    lane.hits.add ({ 1.85, true, 1.0 });                         // 0.15 s early, snaps onto 2.0 s
    lane.hits.add ({ 1.7, true, 0.0 });                          // early and unquantised: outside
    lane.hits.add ({ std::nextafter (edge, 0.0), true, 0.0 });   // just inside the window
    lane.hits.add ({ edge, true, 0.0 });                         // on the edge: outside
    lane.hits.add ({ 4.1, true, 4.0 });   // past the end + 0.2 s margin? no: 4.1 is inside it, but snaps to 4.0
    const auto notes = lane.collectMidiNotes (false);
    ASSERT_EQ (notes.size(), 2u);
    // time counts from the start of the view, but bar and tick stay those of the whole track: 2.0
    // s is the start of bar 2.
    EXPECT_DOUBLE_EQ (notes[0].time, 0.0);
    EXPECT_EQ (notes[0].bar, 2);
    EXPECT_EQ (notes[0].tickInBar, 0.0);
    EXPECT_NEAR (notes[1].time, edge - 2.0, 1e-9);
    EXPECT_TRUE (notes[1].user);
}

TEST (LaneMidiNotes, MaskingAndThresholdLeaveUserHitsAlone)
{
    auto lane = makeLane ("CLAP", { { 1.0, false, 0 }, { 1.5, true, 0.25 }, { 2.0, false, 0 } });
    // The rule also covers the user hit at 1.5 s, which has to survive at 3 * 960 = 2880 because
    // masking is asked for analysis hits only.
    lane.isHitMasked = [] (double t) { return t < 1.75; };
    EXPECT_EQ (ticksOf (lane.collectMidiNotes (true)), (std::vector<int>{ 2880, 3840 }));

    // With an envelope, a weak analysis hit falls under the threshold; the user hit stays.
    lane.isHitMasked = [] (double) { return false; };
    juce::Array<double> env;
    env.insertMultiple (0, 0.0, 600);
    // The envelope has 187.5 frames per second. The user hit at 1.5 s lies on zeros and stays,
    // while 0.01 at 2.0 s is too weak.
    env.set ((int) std::round (1.0 * 187.5), 1.0);
    env.set ((int) std::round (2.0 * 187.5), 0.01);
    lane.setOnsetEnvelope (env);
    EXPECT_EQ (ticksOf (lane.collectMidiNotes (true)), (std::vector<int>{ 1920, 2880 }));

    // No envelope: no threshold test at all.
    lane.setOnsetEnvelope ({});
    EXPECT_EQ (lane.collectMidiNotes (true).size(), 3u);
}

TEST (LaneMidiNotes, GridCellCount)
{
    BeatGrid grid;
    grid.set ({}, 120.0, 0.0);
    const std::vector<double> roll{ 0.0, beat / 24, 2 * beat / 24, 3 * beat / 24 };
    // The roll is 3/24 of a beat long, which is 2/16, so it touches at most the cells 0, 1 and 2
    // and two of its four hits must share one. On the 1/24 grid each hit has its own cell, and
    // that is the step the cluster gets.
    EXPECT_EQ (LaneClusters::countGridCells (grid, roll, 0, 4, 1.0 / 16), 3);
    EXPECT_EQ (LaneClusters::countGridCells (grid, roll, 0, 4, 1.0 / 24), 4);
    const auto clusters = LaneClusters::cluster (roll, 120.0, true, grid);
    ASSERT_EQ (clusters.size(), 1u);
    EXPECT_DOUBLE_EQ (clusters[0].step, 1.0 / 24);
}

//==============================================================================
namespace
{
struct ReadNote
{
    int tick, key, velocity;
    bool on;
};

// Returns a value, so the checks inside are EXPECTs: an ASSERT needs a void function. A file
// without tracks gives an empty list instead of a null track.
std::vector<ReadNote> readWithJuce (const juce::File& f, juce::String& trackName, int& format, int& tpq)
{
    juce::FileInputStream in (f);
    // The time stamps stay in ticks because they are not converted to seconds after reading.
    juce::MidiFile midi;
    int type = -1;
    EXPECT_TRUE (midi.readFrom (in, true, &type));
    format = type;
    tpq = midi.getTimeFormat();
    std::vector<ReadNote> notes;
    EXPECT_EQ (midi.getNumTracks(), 1);
    if (midi.getNumTracks() < 1)
        return notes;
    const auto* track = midi.getTrack (0);
    for (const auto* e : *track)
    {
        const auto& m = e->message;
        if (m.isTrackNameEvent())
            trackName = m.getTextFromTextMetaEvent();
        else if (m.isNoteOnOrOff())
            notes.push_back ({ (int) m.getTimeStamp(), m.getNoteNumber(), m.getVelocity(), m.isNoteOn() });
    }
    return notes;
}
}

TEST (LaneDragFile, ReadsBackWithTheNotesOfTheView)
{
    TestSandbox box;
    auto lane = makeLane ("SNARE", {});
    lane.projectName = "My Song: Live/Take #2";
    // Bars 7 and 8 of the grid (a bar is 2 s): the file starts them at its bar 1.
    lane.viewStart = 12.0;
    lane.viewEnd = 16.0;
    lane.hits.add ({ 12.5, false, 0 });
    lane.hits.add ({ 13.0, true, 0.25 });
    lane.hits.add ({ 14.25, false, 0 });

    const auto path = lane.writeDragMidiFile (box.root());
    ASSERT_TRUE (path.isNotEmpty());
    const juce::File file (path);
    // The colon, the slash and the hash of the project name are left out, since a slash would be
    // taken as a folder.
    EXPECT_EQ (file.getFileName(), "SNARE - My Song LiveTake 2.mid");
    EXPECT_EQ (file.getParentDirectory(), box.root());

    juce::String trackName;
    int format = -1, tpq = 0;
    const auto notes = readWithJuce (file, trackName, format, tpq);
    EXPECT_EQ (format, 0);
    EXPECT_EQ (tpq, 960);
    EXPECT_EQ (trackName, "SNARE");
    const std::vector<int> onTicks{ 960, 1920, 4320 };
    std::vector<int> on, off;
    for (const auto& n : notes)
    {
        EXPECT_EQ (n.key, 60);
        (n.on ? on : off).push_back (n.tick);
        if (n.on)
        {
            EXPECT_EQ (n.velocity, 100);
        }
    }
    EXPECT_EQ (on, onTicks);
    // Each note ends 240 ticks, a sixteenth, after it starts.
    EXPECT_EQ (off, (std::vector<int>{ 1200, 2160, 4560 }));

    // The same file through Debian's python3-mido, which parses MIDI on its own.
    const juce::File python ("/usr/bin/python3");
    // A skip returns from the test here; the checks made through JUCE have already run.
    if (! python.existsAsFile())
        GTEST_SKIP() << "no system python";
    const auto script = box.file ("read.py");
    // Track times are deltas, so the script adds them up. A note-on with velocity 0 counts as off,
    // as isNoteOn() has it in the JUCE reader.
    script.replaceWithText ("import sys, mido\n"
                            "m = mido.MidiFile(sys.argv[1])\n"
                            "print(m.type, m.ticks_per_beat, len(m.tracks))\n"
                            "t = 0\n"
                            "for msg in m.tracks[0]:\n"
                            "    t += msg.time\n"
                            "    if msg.type == 'track_name': print('name', msg.name)\n"
                            "    if msg.type in ('note_on', 'note_off'):\n"
                            "        on = msg.type == 'note_on' and msg.velocity > 0\n"
                            "        print('on' if on else 'off', t, msg.channel, msg.note, msg.velocity)\n");
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray{ python.getFullPathName(), script.getFullPathName(), path }));
    // The output is read before waiting, so the child cannot block on a full pipe.
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (10000);
    if (output.contains ("No module named"))
        GTEST_SKIP() << "python3-mido is not installed";
    juce::StringArray lines;
    lines.addLines (output.trim());
    // One header line, one name line and six note lines; fewer would make the indexing below
    // meaningless.
    ASSERT_GE (lines.size(), 8) << output;
    EXPECT_EQ (lines[0], "0 960 1");
    EXPECT_EQ (lines[1], "name SNARE");
    // mido counts channels from 0, so the 0 after the tick is MIDI channel 1.
    juce::StringArray expected{ "on 960 0 60 100", "off 1200 0 60 0",  "on 1920 0 60 100",
                                "off 2160 0 60 0", "on 4320 0 60 100", "off 4560 0 60 0" };
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (lines[i + 2], expected[i]);
}

TEST (LaneDragFile, NothingToWriteOrNowhereToWriteGivesNoPath)
{
    TestSandbox box;
    // The only hit lies far behind the view, which ends at 4 s. No notes means an empty path and
    // no file; a project name left unset appears as "Project".
    auto lane = makeLane ("KICK", { { 50.0, false, 0 } });
    lane.viewStart = 0.0;
    lane.viewEnd = 4.0;
    EXPECT_TRUE (lane.writeDragMidiFile (box.root()).isEmpty()) << "nothing visible";
    EXPECT_FALSE (box.root().getChildFile ("KICK - Project.mid").exists());

    lane.hits.add ({ 1.0, false, 0 });
    // A folder standing where the file must go: the file cannot be written.
    ASSERT_TRUE (box.root().getChildFile ("KICK - Project.mid").createDirectory());
    EXPECT_TRUE (lane.writeDragMidiFile (box.root()).isEmpty());
    // A regular file where the folder must be.
    const auto notAFolder = box.file ("plain");
    notAFolder.replaceWithText ("x");
    EXPECT_TRUE (lane.writeDragMidiFile (notAFolder).isEmpty());

    // The hit is in view and the folder is writable, so it is the lane itself that gives no file.
    auto shaker = makeLane ("SHAKER", { { 1.0, false, 0 } });
    shaker.viewEnd = 4.0;
    EXPECT_TRUE (shaker.writeDragMidiFile (box.root()).isEmpty());
}
