#pragma once

#include <juce_graphics/juce_graphics.h>

// Images from outside (cover art in tags, cover files in a library) are decoded only when
// their header names a size that fits in memory: a few bytes of PNG can claim 65535 x 65535
// pixels, which the decoder would allocate (17 GB) before reading a single row.
namespace ImageBounds
{
constexpr int maxSide = 16384;
constexpr juce::int64 maxPixels = 40LL * 1000 * 1000;

// The width and height a PNG, JPEG or GIF header names; false for anything else, or a
// header too short or broken to name one.
bool readDimensions (const void* data, size_t size, int& width, int& height);

// The decoded image, or an invalid one when the data is no image the decoders read or
// names a size beyond the bounds.
juce::Image decode (const void* data, size_t size);
}
