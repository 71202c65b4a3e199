#include "TitleFit.h"
#include "DrawingRecipes.h"

juce::Rectangle<float> TitleFit::boundsOf (const juce::GlyphArrangement& glyphs)
{
    return glyphs.getBoundingBox (0, -1, true);
}

namespace
{
void layOut (TitleFit& f, const juce::String& text)
{
    addLetterSpacedGlyphs (f.font, text, f.glyphs);
    const auto box = TitleFit::boundsOf (f.glyphs);
    f.text = text;
    f.width = box.getWidth();
    f.height = box.getHeight();
}
}

TitleFit TitleFit::fit (const juce::Font& font, const juce::String& text, float labelWidth)
{
    TitleFit f;
    f.font = font;
    layOut (f, text);

    const float avail = juce::jmax (labelWidth - 12.0f, 10.0f);
    if (avail < f.width && f.width > 1.0f)
    {
        f.font = f.font.withHeight (juce::jmax (f.font.getHeight() * (avail / f.width) * 0.96f, 12.5f));
        layOut (f, text);
    }

    // Each pass drops one more character from the working copy, so the loop ends at the
    // latest when 4 characters are left.
    auto working = text;
    while (f.width > avail && working.length() > 4)
    {
        working = working.dropLastCharacters (1).trimEnd();
        layOut (f, working + "...");
    }
    return f;
}
