#pragma once

#include <juce_graphics/juce_graphics.h>

// PNG snapshots of views, written into the build tree (build/<tree>/snapshots/<area>/<name>.png)
// so that anyone can look at every view after the tests ran.
namespace Snapshots
{
    juce::File folder (const juce::String& area);

    // Writes the image; returns the file (empty File on failure).
    juce::File write (const juce::String& area, const juce::String& name, const juce::Image& image);

    // True when some pixel of the area differs from the colour at its top-left corner by more
    // than the tolerance on any channel: proof that something (text, an icon) drew there.
    bool hasInk (const juce::Image& image, juce::Rectangle<int> area, int tolerance = 40);
}
