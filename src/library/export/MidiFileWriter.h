#pragma once

#include "core/LaneMidiNote.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

// The one form of every MIDI file the program writes: a type-0 Standard MIDI File with one
// track at 960 ticks per quarter note, the track name first, then note-on/note-off pairs on
// channel 1 (velocity 100, note-off velocity 0). Every bar counts as 4/4 (3840 ticks).
namespace MidiFileWriter
{
constexpr int ticksPerQuarter = 960;
constexpr int ticksPerBar = 3840;
constexpr int drumNoteTicks = 240;
constexpr juce::uint8 noteVelocity = 100;

// The bar that becomes tick 0: the given one when above 0, else the lowest bar among
// the notes (1 when there are none).
int resolveFirstBar (const std::vector<LaneMidiNote>& notes, int firstBar);

// One note-on at max(bar - firstBar, 0) x 3840 + tick in bar and its note-off 240 ticks
// later per note, in list order. firstBar must already be resolved.
juce::MidiMessageSequence drumNoteSequence (const std::vector<LaneMidiNote>& notes, int firstBar, int noteNumber);

// The whole file: the notes are paired, put behind the track name at tick 0, paired
// again and written as the single track of a type-0 file.
juce::MemoryBlock renderFile (const juce::MidiMessageSequence& notes, const juce::String& trackName);

// Writes renderFile's bytes, replacing the target whole (a temporary sibling renamed
// over it), so a shorter file never keeps the tail of a longer one. An empty track name
// becomes the file's name without extension. False when nothing could be written; an
// existing file is then left as it was.
bool writeFile (const juce::MidiMessageSequence& notes, const juce::String& trackName, const juce::File& file);

// A lane's notes as one file. An empty list writes nothing and returns false.
bool writeDrumMidiFile (const std::vector<LaneMidiNote>& notes, int firstBar, int noteNumber, const juce::File& file,
                        const juce::String& trackName);
}

using MidiFileWriter::writeDrumMidiFile;
