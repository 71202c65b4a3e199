#pragma once

#include "library/export/DrumMidiExport.h"
#include <juce_audio_formats/juce_audio_formats.h>

// The song's four stems or nine drum channels re-encoded from the track folder's own files
// into a chosen folder, at their own rate and channel count and the chosen bit depth.
namespace StemExport
{
const juce::StringArray& stemNames();       // Drums, Bass, Instrumental, Vocals
const juce::StringArray& drumStemNames();   // 01_Kick ... 09_Shaker

// <song name>_4_Stems or <song name>_Drum_Stems; "ZORVEL_Track" when the song name has
// no usable character.
juce::String folderName (const juce::String& activeSongName, bool drumStems);

// Writes <folder>/<name>.wav for each path that names a readable audio file (missing
// or unreadable sources are skipped). written holds only files that were written
// whole; failed the ones whose write failed (nothing is left of them).
DrumMidiExport::WriteResult exportStemsToFolder (const juce::StringArray& paths, const juce::StringArray& names,
                                                 const juce::File& folder, int bits, juce::AudioFormatManager& formats);

// "<n> stem WAV files exported to:\n<folder>", followed by the files that failed.
juce::String completionText (const DrumMidiExport::WriteResult& result, const juce::File& folder);
}
