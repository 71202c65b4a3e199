#pragma once

#include <juce_graphics/juce_graphics.h>

// What the editor's header shows for a freshly loaded audio file.
struct TrackInfo
{
    juce::String title;
    juce::String artist = "Unknown Artist";
    juce::Image cover;
};

namespace TrackInfoReader
{
// The title a file name gives: the name without extension, "__SPACE__" turned into a
// space, and a prefix of 1 to 12 characters before the first "_" dropped.
juce::String titleFromFileName (const juce::File& file);

// Title and artist from the decoders' metadata, then the file's own tags, then an
// "Artist - Title" file name; the cover from the embedded picture.
TrackInfo readTrackInfo (const juce::File& file);
}

using TrackInfoReader::readTrackInfo;
