/*
 * Runs outside programs on an exported file and turns the text they print into plain structs that
 * tests can compare. For MIDI, a short Python script goes to the interpreter on the command line
 * and prints JSON, which is then parsed into tracks and notes. For WAV, one process is started per
 * property and its trimmed output is converted. Failures come back as ok being false, so callers
 * check that before they use the other fields.
 */
#include "ThirdPartyReaders.h"
#include <ostream>

namespace ThirdPartyReaders
{
namespace
{
    // Times are summed per track into absolute ticks. A note_on with velocity 0 counts as a note
    // off, and each off closes the oldest held note of the same pitch: ons at 0 and 10 with offs
    // at 20 and 30 give 0-20 and 10-30. Notes still held at the end of a track are dropped.
    const char* midoScript = R"PY(
import sys, json, mido
m = mido.MidiFile(sys.argv[1])
out = {"type": m.type, "ticks": m.ticks_per_beat, "tracks": [], "tempos": []}
for t in m.tracks:
    now = 0
    name = ""
    held = {}
    notes = []
    for msg in t:
        now += msg.time
        if msg.type == "track_name":
            name = msg.name
        elif msg.type == "set_tempo":
            out["tempos"].append(msg.tempo)
        elif msg.type == "note_on" and msg.velocity > 0:
            held.setdefault(msg.note, []).append((now, msg.velocity, msg.channel))
        elif msg.type in ("note_off", "note_on"):
            if held.get(msg.note):
                s, v, c = held[msg.note].pop(0)
                notes.append([s, now, msg.note, v, c])
    notes.sort()
    out["tracks"].append({"name": name, "notes": notes})
print(json.dumps(out))
)PY";

    juce::String run (const juce::StringArray& args, int* exitCode = nullptr)
    {
        juce::ChildProcess p;
        if (! p.start (args, juce::ChildProcess::wantStdOut))
            return {};
        // Output is read before waiting, because a child that fills the pipe would otherwise block
        // and never finish.
        const auto out = p.readAllProcessOutput();
        p.waitForProcessToFinish (30000);
        if (exitCode != nullptr)
            *exitCode = (int) p.getExitCode();
        return out;
    }
}

MidiInfo readMidi (const juce::File& file)
{
    MidiInfo info;
    int code = -1;
    const auto out = run ({ "/usr/bin/python3", "-c", midoScript, file.getFullPathName() }, &code);
    const auto json = juce::JSON::parse (out);
    // If Python can't be started, code keeps its -1 and the output is empty, so this branch
    // reports it too.
    if (code != 0 || ! json.isObject())
    {
        info.error = "mido failed (" + juce::String (code) + "): " + out;
        return info;
    }
    info.ok = true;
    info.type = json["type"];
    info.ticksPerBeat = json["ticks"];
    const auto* tempos = json["tempos"].getArray();
    info.tempoEvents = tempos != nullptr ? tempos->size() : 0;
    // MIDI tempo is microseconds per quarter note: 60000000 / 500000 = 120 bpm.
    info.bpm = 60000000.0 / (info.tempoEvents > 0 ? (double) (*tempos)[0] : 500000.0);
    if (const auto* tracks = json["tracks"].getArray())
        for (const auto& t : *tracks)
        {
            MidiTrack track;
            track.name = t["name"].toString();
            if (const auto* notes = t["notes"].getArray())
                for (const auto& n : *notes)
                    track.notes.push_back ({ n[0], n[1], n[2], n[3], n[4] });
            info.tracks.push_back (track);
        }
    return info;
}

WavInfo soxi (const juce::File& file)
{
    WavInfo info;
    const auto ask = [&] (const char* flag) { return run ({ "soxi", flag, file.getFullPathName() }).trim(); };
    const auto rate = ask ("-r");
    // A failed start or unreadable file leaves no rate text, so the other queries are skipped.
    if (rate.isEmpty())
        return info;
    info.ok = true;
    info.sampleRate = rate.getDoubleValue();
    info.channels = ask ("-c").getIntValue();
    info.bits = ask ("-b").getIntValue();
    info.encoding = ask ("-e");
    info.samples = ask ("-s").getLargeIntValue();
    return info;
}

juce::File goldenFile (const juce::String& name)
{
    auto dir = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    // Looks in the program's own folder and then seven parents.
    for (int i = 0; i < 8; ++i, dir = dir.getParentDirectory())
    {
        const auto f = dir.getChildFile ("tests/library/export/golden").getChildFile (name);
        if (f.existsAsFile())
            return f;
    }
    return {};
}

void PrintTo (const MidiNote& n, std::ostream* os)
{
    *os << "{" << n.start << "-" << n.end << " note " << n.note << " vel " << n.velocity << " ch " << n.channel << "}";
}
}
