#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

// The frames of the welcome animation, decoded on demand. The PNGs are embedded once per
// process; an editor keeps only the frame it shows and the few around it, instead of all
// 400 decoded images (some 350 MB) per open window.
class WelcomeFrames
{
public:
    static constexpr int frameWidth = 600, frameHeight = 360;
    static constexpr int cacheSize = 4;

    // Number of frames in the embedded collection (0 when it is missing or damaged).
    static int count();

    // The frame (index taken modulo the count); an invalid image when it does not decode.
    juce::Image frame (int index);

    // How many frames this instance has decoded so far (tests and benchmarks).
    int decodeCount() const noexcept { return decodes; }

    // The embedded PNG bytes of one frame; empty when out of range.
    static juce::MemoryBlock pngBytes (int index);

private:
    struct Entry
    {
        int index = -1;
        juce::Image image;
        juce::uint32 lastUse = 0;
    };
    std::array<Entry, cacheSize> cache;
    juce::uint32 useCounter = 0;
    int decodes = 0;
};
