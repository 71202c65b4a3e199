#pragma once

#include <juce_graphics/juce_graphics.h>

// How a title fits its label: the font shrinks first (never below 12.5), then the text is
// shortened character by character with "..." until it fits. A text of 4 characters or fewer
// is never shortened (it overflows and is clipped), so the shortening always ends.
struct TitleFit
{
    juce::Font font;
    juce::String text;               // what is drawn (may end in "...")
    juce::GlyphArrangement glyphs;   // laid out with the letter spacing, at (0, 0)
    float width = 0.0f;              // bounding box of the glyphs, white space included
    float height = 0.0f;

    static TitleFit fit (const juce::Font& font, const juce::String& text, float labelWidth);

    // The bounding box of letter-spaced glyphs, white space included.
    static juce::Rectangle<float> boundsOf (const juce::GlyphArrangement& glyphs);
};
