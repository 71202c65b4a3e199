#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>
#include <vector>

// The small overview picture `waveform.png` of a track folder: the four stems stacked in
// their colours, or one mix file in the drums colour when the stems are not all there.
namespace WaveformImage
{
inline constexpr int width = 400;
inline constexpr int height = 120;

using PeakRow = std::vector<float>;   // one peak per column

// Stacked bands from the centre outwards, in the given rows (bass, other, vocals, drums;
// an empty row is not drawn). The rows are normalised so the largest column sum is 1.
juce::Image render (std::array<PeakRow, 4> rows);

// The mix file drawn when the folder lacks one of the four stems.
juce::File chooseMixFile (const juce::File& trackFolder);

// Draws and writes `waveform.png` through a temporary sibling; false (old image kept)
// when the folder, a stem or the mix file cannot be read, or the write fails.
bool writeWaveformImage (const juce::File& trackFolder);

juce::Colour rowColour (int row);
}

using WaveformImage::writeWaveformImage;
