#pragma once

#include <juce_graphics/juce_graphics.h>

namespace CoverArt
{
// Finds the picture embedded in an audio file (ID3, then FLAC, then MP4 for ".m4a",
// ".mp4" and ".aac"), decodes it into `image`, and, when `target` is not empty, stores
// it there as JPEG (quality 0.92) through a temporary sibling. Returns true when a
// picture was decoded and, if a target was given, written; a failed write keeps the
// old target file and returns false (the decoded image is still handed out).
bool extractCoverArt (const juce::File& source, juce::Image& image, const juce::File& target = {});

// The raw bytes of the embedded picture, empty when there is none.
juce::MemoryBlock findPictureBytes (const juce::File& source);
}

using CoverArt::extractCoverArt;
