#pragma once

#include <juce_graphics/juce_graphics.h>

// The fonts the editor's painters ask for. "Arial" is not installed everywhere and a
// missing face can draw nothing, so the family asked for by name maps to a face that is
// known to be there; the rest take the default sans-serif typeface.
namespace PaintFonts
{
    juce::Font plain (float height);
    juce::Font bold (float height);
    juce::Font arial (float height, bool isBold = false);
}
