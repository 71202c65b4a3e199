#pragma once

#include <juce_core/juce_core.h>

// A summary of a track folder as the program loads it: tempo, beat-grid length, the audio
// type, the stems and channel files found, and per drum channel its hit times (local
// onsets filled in) and envelope length. Used by the command-line driver.
namespace TrackInspection
{
// The library root of a track folder laid out as <root>/<type>/<song>/<track>.
juce::File defaultLibraryRoot (const juce::File& trackFolder);

// The summary as a JSON object; a void var with the error text set on failure.
juce::var inspect (const juce::File& trackFolder, const juce::File& libraryRoot, juce::String& error);
}
