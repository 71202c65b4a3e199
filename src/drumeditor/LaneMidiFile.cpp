#include "drumeditor/LaneMidiFile.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>

namespace LaneMidiFile
{
juce::String fileName (const juce::String& laneName, const juce::String& projectName)
{
    auto project = projectName.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_- ");
    if (project.isEmpty())
        project = "Project";
    return laneName + " - " + project + ".mid";
}

juce::String writeDragMidiFile (const std::vector<LaneMidiNote>& notes, const juce::String& laneName,
                                const juce::String& projectName, const juce::File& folder)
{
    if (notes.empty() || folder == juce::File())
        return {};

    int first = notes.front().bar;
    for (const auto& n : notes)
        first = std::min (first, n.bar);

    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::textMetaEvent (3, laneName), 0.0);
    for (const auto& n : notes)
    {
        const double t = (double) (n.bar - first) * 3840.0 + n.tickInBar;
        track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), t);
        track.addEvent (juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0), t + 240.0);
    }
    track.updateMatchedPairs();

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (960);
    midi.addTrack (track);

    if (! folder.createDirectory())
        return {};
    const auto file = folder.getChildFile (fileName (laneName, projectName));
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return {};
    out.setPosition (0);
    if (out.truncate().failed())
        return {};
    if (! midi.writeTo (out, 0))
        return {};
    out.flush();
    if (out.getStatus().failed())
        return {};
    return file.getFullPathName();
}
}
