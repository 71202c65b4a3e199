#pragma once

#include "lookandfeel/ZorvelFonts.h"

// The panel's text faces: "Arial" at the given height, which the program's default
// look-and-feel answers with its embedded sans-serif face.
namespace ExtractorFonts
{
inline juce::Font plain (float height)
{
    return ZorvelFonts::arial (height, false);
}
inline juce::Font bold (float height)
{
    return ZorvelFonts::arial (height, true);
}
}
