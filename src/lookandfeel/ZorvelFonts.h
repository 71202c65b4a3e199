#pragma once

#include <juce_graphics/juce_graphics.h>

// The fonts the look-and-feels ask for. "Sans" is the framework's default sans-serif name and
// "Arial" is asked for by that name; the default look-and-feel (ZorvelLookAndFeel) maps both
// to the embedded Liberation Sans, so the same glyphs draw on every machine.
struct ZorvelFonts
{
    static juce::Font sans (float height, bool bold = false)
    {
        return juce::Font (juce::Font::getDefaultSansSerifFontName(), height,
                           bold ? juce::Font::bold : juce::Font::plain);
    }

    static juce::Font arial (float height, bool bold = false)
    {
        return juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
    }
};
