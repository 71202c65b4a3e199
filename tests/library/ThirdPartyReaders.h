#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Reads exported files back with programs that share no code with ours: MIDI through the
// Python mido library, WAV through sox's soxi.
namespace ThirdPartyReaders
{
struct MidiNote
{
    int start = 0, end = 0, note = 0, velocity = 0, channel = 0;
    bool operator== (const MidiNote& o) const
    {
        return start == o.start && end == o.end && note == o.note && velocity == o.velocity && channel == o.channel;
    }
};

struct MidiTrack
{
    juce::String name;
    std::vector<MidiNote> notes;   // sorted by start, then note
};

struct MidiInfo
{
    bool ok = false;
    juce::String error;
    int type = -1;
    int ticksPerBeat = 0;
    double bpm = 0.0;   // the first tempo, or the file default of 120
    int tempoEvents = 0;
    std::vector<MidiTrack> tracks;
};

MidiInfo readMidi (const juce::File& file);

struct WavInfo
{
    bool ok = false;
    double sampleRate = 0;
    int channels = 0;
    int bits = 0;
    juce::String encoding;   // "Signed Integer PCM", "Floating Point PCM"
    juce::int64 samples = 0;
};

WavInfo soxi (const juce::File& file);

// The golden file of that name, looked for in tests/library/export/golden above the
// test program.
juce::File goldenFile (const juce::String& name);

void PrintTo (const MidiNote& n, std::ostream* os);
}
