#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// One row of a library table: the texts shown, the track folder it opens, and the
// decoded waveform and cover images (either may be invalid).
struct LibraryEntry
{
    juce::String number;
    juce::String name;
    juce::String bpm;
    juce::String key;
    juce::String time;
    juce::String artist;
    juce::String album;
    juce::File trackFolder;
    juce::Image waveformImage;
    juce::Image coverImage;
};

using LibraryRows = std::vector<LibraryEntry>;
