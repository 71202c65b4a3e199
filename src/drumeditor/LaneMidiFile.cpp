/*
 * Names and writes the small MIDI file of one lane. writeDragMidiFile checks its input, builds the
 * name with fileName and leaves the format to MidiFileWriter.
 */
#include "drumeditor/LaneMidiFile.h"
#include "library/export/MidiFileWriter.h"

namespace LaneMidiFile
{
juce::String fileName (const juce::String& laneName, const juce::String& projectName)
{
    // "My Song (v2)" on lane "Kick" gives "Kick - My Song v2.mid".
    auto project = projectName.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_- ");
    if (project.isEmpty())
        project = "Project";
    return laneName + " - " + project + ".mid";
}

juce::String writeDragMidiFile (const std::vector<LaneMidiNote>& notes, const juce::String& laneName,
                                const juce::String& projectName, const juce::File& folder)
{
    // The folder is created last, so a call without notes or without a folder leaves the disk
    // untouched.
    if (notes.empty() || folder == juce::File() || ! folder.createDirectory())
        return {};
    // Bars are renumbered from the lowest one (first bar 0 asks the writer for that).
    const auto file = folder.getChildFile (fileName (laneName, projectName));
    if (! MidiFileWriter::writeDrumMidiFile (notes, 0, 60, file, laneName))
        return {};
    return file.getFullPathName();
}
}
