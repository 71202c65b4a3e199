#pragma once

#include <juce_graphics/juce_graphics.h>

// The panel's text faces. The design names "Arial", which is not installed here and which
// the framework does not alias, so the panel uses the default sans-serif face until the
// program's embedded faces are available.
namespace ExtractorFonts
{
    inline juce::Font plain (float height) { return juce::Font (height, juce::Font::plain); }
    inline juce::Font bold (float height) { return juce::Font (height, juce::Font::bold); }
}
