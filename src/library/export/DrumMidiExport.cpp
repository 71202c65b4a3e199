/*
 * Turns the drum editor's lanes into MIDI files, either one per lane or all in one. Each writer
 * first settles the bar that becomes the start of the file, then passes the notes on with it and
 * records the file as written or failed. Lane files put their notes on 60, while the combined file
 * gives each lane its own note so the drums stay apart.
 */
#include "library/export/DrumMidiExport.h"
#include "library/export/MidiFileWriter.h"
#include "core/InstrumentTable.h"

namespace DrumMidiExport
{
juce::String rangeTag (int rangeId)
{
    switch (rangeId)
    {
        case 1: return "4-4";
        case 2: return "8-4";
        case 3: return "16-4";
        case 4: return "32-4";
        default: return "Free";
    }
}

juce::String baseName (const Input& input)
{
    // Fractions of a second are dropped and negative times become 0, so 65.9 is shown as 01m05s.
    const auto start = (int) juce::jmax (0.0, input.rangeStartSeconds);
    const auto end = (int) juce::jmax (0.0, input.rangeEndSeconds);
    return juce::String::formatted ("Drum_MIDI_%s_%02dm%02ds_to_%02dm%02ds", rangeTag (input.rangeId).toRawUTF8(),
                                    start / 60, start % 60, end / 60, end % 60);
}

juce::String laneFileStem (const juce::String& laneName)
{
    return laneName.replace ("-", "_");
}

int generalMidiNote (const juce::String& laneName)
{
    // The comparison is exact, including case.
    for (const auto& info : InstrumentTable::channels())
        if (laneName == info.laneName)
            return info.generalMidiNote;
    return 60;
}

bool isShaker (const juce::String& laneName)
{
    return laneName == "SHAKER";
}

int firstBar (const Input& input, const std::vector<LaneMidiNote>& exportedNotes)
{
    if (input.rangeId >= 1 && input.rangeId <= 4)
    {
        // Counts four beats to a bar, with bars starting at 1: beat 16 gives 16 / 4 + 1 = 5. A
        // start at beat -8 gives -1 and falls through to the notes.
        const auto bar = (int) (input.rangeStartBeat / 4.0) + 1;
        if (bar >= 1)
            return bar;
    }
    return MidiFileWriter::resolveFirstBar (exportedNotes, 0);
}

std::vector<LaneMidiNote> notesOfAllLanes (const Input& input)
{
    std::vector<LaneMidiNote> all;
    for (const auto& lane : input.lanes)
        if (! isShaker (lane.laneName))
            all.insert (all.end(), lane.notes.begin(), lane.notes.end());
    return all;
}

bool anyLaneHasNotes (const Input& input)
{
    // Matches what the multi-lane writers put out: notes on the shaker lane alone count as none.
    return ! notesOfAllLanes (input).empty();
}

WriteResult writeLaneFile (const Input& input, const LaneNotes& lane, const juce::File& file)
{
    WriteResult result;
    // An empty lane leaves both lists empty, so ok() is false although nothing failed.
    if (lane.notes.empty())
        return result;
    // Outside the fixed ranges the bar comes from this lane's notes alone, so the file may start
    // at a different bar than the same lane written by writeLaneFiles.
    const auto bar = firstBar (input, lane.notes);
    (writeDrumMidiFile (lane.notes, bar, 60, file, lane.laneName) ? result.written : result.failed).add (file);
    return result;
}

WriteResult writeLaneFiles (const Input& input, const juce::File& folder, const juce::String& prefix,
                            const juce::String& suffix)
{
    WriteResult result;
    // Every per-lane file of one export starts at the same bar, so the files line up in the host.
    const auto bar = firstBar (input, notesOfAllLanes (input));
    for (const auto& lane : input.lanes)
    {
        if (isShaker (lane.laneName) || lane.notes.empty())
            continue;
        const auto file = folder.getChildFile (prefix + laneFileStem (lane.laneName) + suffix + ".mid");
        (writeDrumMidiFile (lane.notes, bar, 60, file, lane.laneName) ? result.written : result.failed).add (file);
    }
    return result;
}

WriteResult writeOneFile (const Input& input, const juce::File& file)
{
    WriteResult result;
    // One bar for all lanes keeps them in time with each other, which is why the sequences can be
    // merged below with an offset of 0.
    const auto bar = firstBar (input, notesOfAllLanes (input));
    juce::MidiMessageSequence seq;
    for (const auto& lane : input.lanes)
        if (! isShaker (lane.laneName))
            seq.addSequence (MidiFileWriter::drumNoteSequence (lane.notes, bar, generalMidiNote (lane.laneName)), 0.0);
    if (seq.getNumEvents() == 0)
        return result;
    (MidiFileWriter::writeFile (seq, "ZORVEL Drums", file) ? result.written : result.failed).add (file);
    return result;
}
}
