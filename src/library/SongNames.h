#pragma once

#include <juce_core/juce_core.h>

// Display names of songs and the characters that may go into file and folder names.
namespace SongNames
{
// Turns a dropped file's name or a service folder name into the name the user sees:
// drops the audio extension, bracketed tags, "Whole Song" markers, upload prefixes
// (eight hex digits or a run of decimal digits before the first "_"), and turns
// "__SPACE__" and "_" into spaces. An empty name comes back unchanged.
juce::String cleanSongName (const juce::String& name);

// Keeps only letters, digits, "_", "-" and space, so a typed name can never reach
// outside the folder it is meant for. The result is trimmed; it may be empty, in which
// case the caller uses its own fallback name.
juce::String filterFileNameCharacters (const juce::String& typed);

// Lower case with every blank, "_" and "-" removed: how song names and file names are
// compared when looking for a track's source audio.
juce::String reduceForMatching (const juce::String& name);
}

using SongNames::cleanSongName;
