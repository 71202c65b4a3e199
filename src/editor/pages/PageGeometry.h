#pragma once

#include <juce_graphics/juce_graphics.h>

// A page's place in the editor: the union of its rectangles of the editor's layout, and each
// rectangle moved into the page's own coordinates (an empty one stays empty).
class PageGeometry
{
public:
    void add (juce::Rectangle<int> r);
    juce::Rectangle<int> bounds() const noexcept { return area; }
    juce::Rectangle<int> local (juce::Rectangle<int> r) const;

private:
    juce::Rectangle<int> area;
};
