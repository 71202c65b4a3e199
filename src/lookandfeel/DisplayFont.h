#pragma once

#include <juce_graphics/juce_graphics.h>

// The embedded blackletter display face at that height and extra kerning. The typeface is
// owned by the installed default look-and-feel (see LookAndFeelHolder); without one, or when
// the face could not be made, the title still draws, in the bold default sans-serif face with
// the same height and kerning.
juce::Font getDisplayFont (float height, float extraKerning);

// The same rule for a given typeface (null gives the bold fallback).
juce::Font displayFontFrom (juce::Typeface::Ptr typeface, float height, float extraKerning);
