/*
 * Builds fonts from a height and a style; arial() passes the framework's default sans-serif name,
 * so Arial need not be installed.
 */
#include "PaintFonts.h"

namespace PaintFonts
{
juce::Font plain (float height) { return juce::Font (height, juce::Font::plain); }
juce::Font bold (float height)  { return juce::Font (height, juce::Font::bold); }

juce::Font arial (float height, bool isBold)
{
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, isBold ? juce::Font::bold : juce::Font::plain);
}
}
