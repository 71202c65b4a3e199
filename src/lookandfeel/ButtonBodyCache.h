#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

// Keeps the pictures of a few button bodies (gradients, wells, LEDs): a body is drawn once per
// look (size, pixel scale and state flags) into an image, and afterwards only copied. Bodies
// of controls that repaint with every change of their panel cost one image copy each.
class ButtonBodyCache
{
public:
    // Draws the body of that size and state: from the cache, or through paint (which draws
    // at (0, 0) in the body's own coordinates) when this look is new.
    void draw (juce::Graphics&, int width, int height, int stateFlags,
               const std::function<void (juce::Graphics&)>& paint);

private:
    struct Entry
    {
        int width, height, scale100, flags;
        juce::Image image;
    };
    std::vector<Entry> entries;
    static constexpr size_t maxEntries = 48;
};
