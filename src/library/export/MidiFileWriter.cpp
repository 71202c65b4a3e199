/*
 * Builds single-track MIDI files in memory and hands the bytes to AtomicFile. writeDrumMidiFile
 * resolves the first bar, lays the notes out with drumNoteSequence and passes the sequence to
 * writeFile, which also takes sequences built elsewhere. renderFile does the encoding for both
 * routes.
 */
#include "library/export/MidiFileWriter.h"
#include "core/AtomicFile.h"
#include <climits>

namespace MidiFileWriter
{
int resolveFirstBar (const std::vector<LaneMidiNote>& notes, int firstBar)
{
    if (firstBar > 0)
        return firstBar;
    int lowest = INT_MAX;
    for (const auto& n : notes)
        lowest = juce::jmin (lowest, n.bar);
    return lowest == INT_MAX ? 1 : lowest;
}

juce::MidiMessageSequence drumNoteSequence (const std::vector<LaneMidiNote>& notes, int firstBar, int noteNumber)
{
    juce::MidiMessageSequence seq;
    const auto note = juce::jlimit (0, 127, noteNumber);
    for (const auto& n : notes)
    {
        // Ticks count from firstBar: with firstBar 5, a note at tick 480 of bar 7 lands at 2 x
        // 3840 + 480 = 8160. A note before firstBar is moved into the first bar and keeps its
        // tick.
        const double tick = (double) juce::jmax (n.bar - firstBar, 0) * ticksPerBar + n.tickInBar;
        seq.addEvent (juce::MidiMessage::noteOn (1, note, noteVelocity), tick);
        seq.addEvent (juce::MidiMessage::noteOff (1, note, (juce::uint8) 0), tick + drumNoteTicks);
    }
    return seq;
}

juce::MemoryBlock renderFile (const juce::MidiMessageSequence& notes, const juce::String& trackName)
{
    // Pairing changes a sequence, so it is done on a copy. addSequence then copies the events
    // without their note-on/note-off links, which is why track is paired again.
    auto paired = notes;
    paired.updateMatchedPairs();

    juce::MidiMessageSequence track;
    auto name = juce::MidiMessage::textMetaEvent (3, trackName);
    name.setTimeStamp (0.0);
    track.addEvent (name);
    track.addSequence (paired, 0.0);
    track.updateMatchedPairs();

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);
    file.addTrack (track);

    juce::MemoryOutputStream out;
    file.writeTo (out, 0);
    return out.getMemoryBlock();
}

bool writeFile (const juce::MidiMessageSequence& notes, const juce::String& trackName, const juce::File& file)
{
    if (file == juce::File() || file.isDirectory())
        return false;
    const auto name = trackName.isNotEmpty() ? trackName : file.getFileNameWithoutExtension();
    return AtomicFile::write (file, renderFile (notes, name));
}

bool writeDrumMidiFile (const std::vector<LaneMidiNote>& notes, int firstBar, int noteNumber, const juce::File& file,
                        const juce::String& trackName)
{
    if (notes.empty())
        return false;
    const auto bar = resolveFirstBar (notes, firstBar);
    return writeFile (drumNoteSequence (notes, bar, noteNumber), trackName, file);
}
}
