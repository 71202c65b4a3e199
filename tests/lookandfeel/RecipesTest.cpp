/*
 * Tests the shared drawing functions, partly by their numbers and partly by the pixels they leave.
 * Letter spacing is compared with JUCE's own glyph layout and font widths, sparkle count and
 * brightness with worked values, and the body, well and screen fills by reading single pixels from
 * small images. Drawing happens in an inner block, so the Graphics object is gone before the image
 * is read.
 */
#include <gtest/gtest.h>
#include "LookAndFeelTestHelpers.h"
#include "lookandfeel/DrawingRecipes.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"
#include "support/Snapshots.h"

using namespace LookAndFeelTestHelpers;

TEST (LetterSpacing, KerningZeroGivesTheGlyphsOfAnOrdinaryLine)
{
    const auto font = ZorvelFonts::sans (27.0f, true);
    juce::GlyphArrangement spaced, plain;
    addLetterSpacedGlyphs (font, "ZOR VEL", spaced);
    plain.addLineOfText (font, "ZOR VEL", 0.0f, 0.0f);
    // Asserted, not just expected, because the loop indexes both arrangements with the same
    // counter.
    ASSERT_EQ (spaced.getNumGlyphs(), plain.getNumGlyphs());
    for (int i = 0; i < plain.getNumGlyphs(); ++i)
    {
        EXPECT_EQ (spaced.getGlyph (i).getCharacter(), plain.getGlyph (i).getCharacter());
        EXPECT_FLOAT_EQ (spaced.getGlyph (i).getLeft(), plain.getGlyph (i).getLeft());
    }
}

TEST (LetterSpacing, EveryCharacterIncludingSpacesIsFollowedByHeightTimesKerning)
{
    struct Case
    {
        float height, kerning;
    };
    for (const auto c : { Case{ 27.0f, 0.08f }, Case{ 13.0f, 0.2f }, Case{ 40.0f, 0.05f } })
    {
        const auto font = ZorvelFonts::sans (c.height, true).withExtraKerningFactor (c.kerning);
        // The same font without kerning gives the natural widths; the gaps are then added by hand,
        // so the expected positions do not depend on how JUCE applies kerning.
        const auto plain = font.withExtraKerningFactor (0.0f);
        const float gap = c.height * c.kerning;
        juce::GlyphArrangement glyphs;
        addLetterSpacedGlyphs (font, "AB C", glyphs);

        ASSERT_EQ (glyphs.getNumGlyphs(), 3) << "spaces add no glyphs";
        // C stands after A, B and the space, each followed by a gap. At height 27 and kerning 0.08
        // the gap is 2.16, so C is moved 6.48 beyond the sum of the three widths.
        const float a = plain.getStringWidthFloat ("A"), b = plain.getStringWidthFloat ("B"),
                    sp = plain.getStringWidthFloat (" ");
        EXPECT_NEAR (glyphs.getGlyph (0).getLeft(), 0.0f, 1e-3f);
        EXPECT_NEAR (glyphs.getGlyph (1).getLeft(), a + gap, 1e-3f);
        EXPECT_NEAR (glyphs.getGlyph (2).getLeft(), a + gap + b + gap + sp + gap, 1e-3f)
            << c.height << " " << c.kerning;
    }
    EXPECT_NEAR (27.0f * 0.08f, 2.16f, 1e-5f);
}

TEST (Sparkles, ColumnCountIsWidthOver45LimitedTo3To8)
{
    // The quotient is rounded down before it is limited: 359 / 45 = 7.98 gives 7, and 360 gives 8.
    // A width of 0 still gives 3 columns, and 500 / 45 = 11.1 is held at 8.
    const std::pair<float, int> cases[] = { { 0.0f, 3 },   { 100.0f, 3 }, { 135.0f, 3 }, { 180.0f, 4 },
                                            { 359.0f, 7 }, { 360.0f, 8 }, { 500.0f, 8 }, { 2000.0f, 8 } };
    for (const auto& [w, n] : cases)
        EXPECT_EQ (sparkleColumnCount (w), n) << w;
}

// For column 0 the value is (sin (0.0032 t) - 0.2) / 0.8, clamped at 0. One cycle takes 2 pi /
// 0.0032, about 1963 units of t, and the sparkle shows only while the sine is above 0.2, roughly
// 44% of that time.
TEST (Sparkles, IntensityFollowsTheClockWithinZeroToOne)
{
    // sin = 1 at t x 0.0032 = pi / 2 for column 0: (1 - 0.2) / 0.8 = 1.
    EXPECT_NEAR (sparkleIntensity (0, juce::MathConstants<double>::halfPi / 0.0032), 1.0f, 1e-5f);
    // sin = -1 gives a negative value, clamped to 0.
    EXPECT_FLOAT_EQ (sparkleIntensity (0, 3.0 * juce::MathConstants<double>::halfPi / 0.0032), 0.0f);
    // sin = 0.2 is exactly 0.
    EXPECT_NEAR (sparkleIntensity (0, std::asin (0.2) / 0.0032), 0.0f, 1e-5f);
}

TEST (Sparkles, FaintSparklesDrawNothing)
{
    // The limit itself, 0.01, belongs to the values that draw nothing.
    for (const float i : { 0.0f, 0.005f, 0.01f })
    {
        auto image = blank (40, 40);
        {
            juce::Graphics g (image);
            drawSparkle (g, 20.0f, 20.0f, 10.0f, i);
        }
        EXPECT_FALSE (Snapshots::hasInk (image, image.getBounds(), 0)) << i;
    }
    auto image = blank (40, 40);
    {
        juce::Graphics g (image);
        drawSparkle (g, 20.0f, 20.0f, 10.0f, 1.0f);
    }
    EXPECT_TRUE (Snapshots::hasInk (image, { 15, 15, 10, 10 }));
    // The glow is one of the two six-digit colours: drawn with its alpha it must show beyond the star.
    const auto glow = image.getPixelAt (20 - 6, 20 - 3);
    // The blank background has a blue of 0x06, and the sampled point (14, 17) lies about 6.7
    // pixels from the centre, outside the box checked above.
    EXPECT_GT (glow.getBlue(), 0x10) << "the glow drew";
}

TEST (Unavailable, DisabledOrMarkedControlsAreUnavailable)
{
    juce::Component parent;
    juce::TextButton button;
    // JUCE reports a child as disabled when its parent is, so the button needs a parent for the
    // rows that disable it from above.
    parent.addAndMakeVisible (button);

    struct Case
    {
        bool parentEnabled, enabled;
        juce::var property;
        bool expected;
    };
    // A void property means it is not set at all, which must act like false. The last row shows
    // that false does not make a control available again when its parent is disabled.
    const Case cases[] = {
        { true, true, juce::var(), false }, { true, true, false, false },       { true, true, true, true },
        { true, false, juce::var(), true }, { false, true, juce::var(), true }, { false, true, false, true },
    };
    for (const auto& c : cases)
    {
        parent.setEnabled (c.parentEnabled);
        button.setEnabled (c.enabled);
        // Cleared on each round, since the button is reused and a property from an earlier row
        // would otherwise remain.
        button.getProperties().remove ("unavailable");
        if (! c.property.isVoid())
            button.getProperties().set ("unavailable", c.property);
        EXPECT_EQ (isUnavailable (button), c.expected) << c.parentEnabled << c.enabled << c.property.toString();
    }
}

TEST (Recipes, TinyBodiesStayInsideTheirBounds)
{
    // Mid grey, so that both a darker shadow and a lighter edge would show up against it.
    const auto background = juce::Colour (0xff808080);
    // Sides of 2, 1 and 0 leave no room for insets or rims, which could turn a rectangle inside
    // out. For the empty body no pixel counts as inside, so nothing at all may be drawn.
    for (const auto size :
         { juce::Point<int> (2, 30), juce::Point<int> (30, 2), juce::Point<int> (1, 1), juce::Point<int> (0, 0) })
    {
        auto image = blank (40, 40, background);
        const juce::Rectangle<int> body (10, 10, size.x, size.y);
        {
            juce::Graphics g (image);
            fillSiliconeBody (g, body.toFloat(), Palette::panel, true, SiliconeDimming::none);
            fillLitWell (g, body.toFloat(), Palette::panel, Palette::accent);
        }
        EXPECT_FALSE (drewOutside (image, body, background)) << size.x << "x" << size.y;
    }
    EXPECT_TRUE (clampedRect (0, 0, -3, 5).getWidth() == 0.0f);
}

TEST (Recipes, ScreenBoxHasItsBevel)
{
    auto image = blank (30, 20, juce::Colours::magenta);
    {
        juce::Graphics g (image);
        fillScreenBox (g, { 0.0f, 0.0f, 30.0f, 20.0f }, Palette::accent);
    }
    // The bevel is one pixel wide: shade along the top and left, light along the bottom and right.
    // The samples lie away from the corners, where two edges meet, and row 1 must already show the
    // fill colour.
    EXPECT_EQ (image.getPixelAt (10, 0), Palette::screenShade);
    EXPECT_EQ (image.getPixelAt (0, 10), Palette::screenShade);
    EXPECT_EQ (image.getPixelAt (10, 19), Palette::screenLight);
    EXPECT_EQ (image.getPixelAt (29, 10), Palette::screenLight);
    EXPECT_EQ (image.getPixelAt (10, 1), Palette::accent);
    // Darker at the top than at the bottom.
    EXPECT_LT (image.getPixelAt (15, 3).getBrightness(), image.getPixelAt (15, 16).getBrightness());
}
