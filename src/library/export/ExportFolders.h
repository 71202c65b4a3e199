#pragma once

#include <juce_core/juce_core.h>

// Folders the exports start in or write to, and the song name that goes into their names.
namespace ExportFolders
{
// The song name with only letters, digits, "_", "-" and space kept; the fallback when
// nothing remains.
juce::String safeSongName (const juce::String& activeSongName, const juce::String& fallback);

// The parent of the track folder when that exists, else
// <library root>/<Isolated_Drums or Full_Mixes>/<song name>; empty without either.
juce::File songFolder (const juce::File& trackFolder, const juce::File& libraryRoot, bool drumsOnly,
                       const juce::String& songName);

// The first of preferred, the track folder and the documents folder that exists.
juce::File chooserStart (const juce::File& preferred, const juce::File& trackFolder);

// A fixed-name folder under the private per-user temporary root; empty when the root
// is empty. Not created.
juce::File privateTempChild (const juce::File& tempRoot, const juce::String& name);

// Empties the folder by deleting and creating it again; false when it cannot be made.
bool recreateFolder (const juce::File& folder);

// True when both name the same folder or file on disk, however they are spelled
// ("." and ".." parts, symbolic links, a trailing separator). Two paths that do not
// exist are compared by their normalised text.
bool isSameLocation (const juce::File& a, const juce::File& b);
}
