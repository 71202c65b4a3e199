#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// The product wordmark (165 x 26, silver outlined letters), compiled in as SVG text. The
// overlays parse it into a drawable when they are built; a parse failure means no logo.
struct Wordmark
{
    static juce::String svgText();

    // The parsed drawable, or null when the text cannot be parsed.
    static std::unique_ptr<juce::Drawable> createDrawable();

    // The same parse for any SVG text (tests give it broken text).
    static std::unique_ptr<juce::Drawable> parse (const juce::String& svg);
};
