/*
 * Builds the title font, taking the typeface from the active look-and-feel if there is one and
 * leaving the fallback to displayFontFrom, so both functions apply the same height and kerning.
 */
#include "DisplayFont.h"
#include "LookAndFeelHolder.h"
#include "ZorvelLookAndFeel.h"

juce::Font displayFontFrom (juce::Typeface::Ptr typeface, float height, float extraKerning)
{
    if (typeface != nullptr)
        return juce::Font (typeface).withHeight (height).withExtraKerningFactor (extraKerning);
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold)
        .withExtraKerningFactor (extraKerning);
}

juce::Font getDisplayFont (float height, float extraKerning)
{
    auto* lf = LookAndFeelHolder::active();
    return displayFontFrom (lf != nullptr ? lf->getDisplayTypeface() : nullptr, height, extraKerning);
}
