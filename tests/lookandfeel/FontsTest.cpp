/*
 * Checks which typeface a font request ends up with, that the text then draws, and how colour
 * strings are parsed. Most tests work through the default look-and-feel that the test program has
 * installed, so they depend on that installation being alive. Typefaces are compared by address
 * where the same object must come back, and by name where only the face matters. The fallback test
 * builds a second look from unusable data without installing it.
 */
#include <gtest/gtest.h>
#include "lookandfeel/DisplayFont.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"
#include "lookandfeel/ZorvelLookAndFeel.h"
#include "support/Snapshots.h"

namespace
{
// Draws white text on opaque black, so visible letters show up as bright pixels. Text wider than
// the image is not shortened with dots.
juce::Image drawText (const juce::Font& font, const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (text, image.getBounds(), juce::Justification::centred, false);
    return image;
}
}

TEST (Fonts, TheTestProgramHasTheDefaultLookAndFeelInstalled)
{
    auto* lf = LookAndFeelHolder::active();
    ASSERT_NE (lf, nullptr);
    // The cast to the base class lets the two pointers be compared; both must refer to the same
    // object.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), static_cast<juce::LookAndFeel*> (lf));
}

TEST (Fonts, EveryAskedForNameGetsTheEmbeddedFaceOfItsWeight)
{
    // Pairs a requested font with the weight its typeface must have.
    struct Case
    {
        juce::Font font;
        bool bold;
    };
    // The last two cases ask for other face names, one of them made up, and must still get the
    // embedded face in the weight they asked for.
    const Case cases[] = {
        { ZorvelFonts::sans (13.0f), false },
        { ZorvelFonts::sans (13.0f, true), true },
        { ZorvelFonts::arial (14.0f), false },
        { ZorvelFonts::arial (16.0f, true), true },
        { juce::Font ("Avenir Next", 16.0f, juce::Font::bold), true },
        { juce::Font ("Some Face Nobody Has", 12.0f, juce::Font::plain), false },
    };
    auto* lf = LookAndFeelHolder::active();
    ASSERT_NE (lf, nullptr);
    for (const auto& c : cases)
    {
        auto face = c.font.getTypefacePtr();
        ASSERT_NE (face, nullptr) << c.font.getTypefaceName();
        EXPECT_EQ (face->getName(), "Liberation Sans") << c.font.getTypefaceName();
        // Comparing addresses proves that the request got the look's own typeface object, not
        // another one with the same name.
        EXPECT_EQ (face.get(), lf->getSansTypeface (c.bold, false).get()) << c.font.getTypefaceName();
    }
}

TEST (Fonts, ArialAndTheDefaultSansDrawVisibleText)
{
    for (const auto& font :
         { ZorvelFonts::arial (16.0f, true), ZorvelFonts::sans (13.0f), getDisplayFont (27.0f, 0.08f) })
    {
        const auto image = drawText (font, "ZORVEL 120.00");
        EXPECT_TRUE (Snapshots::hasInk (image, image.getBounds())) << font.getTypefaceName();
        // A face without usable letters would measure close to zero, so this catches a font that
        // loads but has no glyphs.
        EXPECT_GT (font.getStringWidthFloat ("ZORVEL"), 20.0f);
    }
}

TEST (Fonts, SameTextDrawsTheSamePixelsEveryTime)
{
    const auto a = drawText (ZorvelFonts::sans (13.0f, true), "KICK SNARE");
    const auto b = drawText (ZorvelFonts::sans (13.0f, true), "KICK SNARE");
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    // Lines are compared one at a time because the memory between them may be padded; an ARGB
    // pixel takes 4 bytes.
    for (int y = 0; y < a.getHeight(); ++y)
        ASSERT_EQ (0, memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) a.getWidth() * 4));
}

TEST (Fonts, DisplayFontIsTheEmbeddedBlackletterFace)
{
    const auto font = getDisplayFont (27.0f, 0.08f);
    EXPECT_EQ (font.getTypefacePtr()->getName(), "Blankenburg_UNZ1A");
    EXPECT_FLOAT_EQ (font.getHeight(), 27.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.08f);
    // Asking for the face by its family name finds the same typeface.
    EXPECT_EQ (juce::Font ("Blankenburg_UNZ1A", 20.0f, juce::Font::plain).getTypefacePtr().get(),
               font.getTypefacePtr().get());
}

TEST (Fonts, UnusableDisplayDataFallsBackToBoldSansWithTheSameHeightAndKerning)
{
    const char junk[] = "this is not a font file at all";
    ZorvelLookAndFeel broken (junk, sizeof (junk));
    // A null typeface is how the look reports that the data could not be used; displayFontFrom
    // below takes it as the sign to fall back.
    EXPECT_EQ (broken.getDisplayTypeface(), nullptr);

    const auto font = displayFontFrom (broken.getDisplayTypeface(), 27.0f, 0.08f);
    EXPECT_TRUE (font.isBold());
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    // Height and kerning survive the fallback, so text keeps its asked-for size and spacing.
    EXPECT_FLOAT_EQ (font.getHeight(), 27.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.08f);
    const auto image = drawText (font, "ZORVEL");
    EXPECT_TRUE (Snapshots::hasInk (image, image.getBounds()));
}

TEST (Fonts, NestedHoldersShareOneInstallation)
{
    auto* before = LookAndFeelHolder::active();
    {
        // A second holder finds the look already installed and must not replace it.
        LookAndFeelHolder second;
        EXPECT_EQ (LookAndFeelHolder::active(), before);
    }
    // The end of the inner holder must leave the installation in place, because the outer one
    // still needs it.
    EXPECT_EQ (LookAndFeelHolder::active(), before);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), static_cast<juce::LookAndFeel*> (before));
}

TEST (Palette, SixDigitStringsParseWithAlphaZero)
{
    // The string is read as one hex number, so six digits leave the top byte, the alpha, at 0.
    // Such a colour is invisible until it is given an alpha.
    const auto c = Palette::fromString ("#A0E8FF");
    EXPECT_EQ (c.getAlpha(), 0);
    EXPECT_EQ (c.getRed(), 0xa0);
    EXPECT_EQ (c.getGreen(), 0xe8);
    EXPECT_EQ (c.getBlue(), 0xff);
    // With eight digits the first two are the alpha, here FF for opaque.
    EXPECT_EQ (Palette::fromString ("#FF45A29E"), Palette::accent);
    // Alpha is stored in 8 bits, so 0.7 becomes 178 or 179 of 255, about 0.698 or 0.702, and the
    // tolerance allows for both.
    EXPECT_NEAR (Palette::fromString ("#D8F4FF").withAlpha (0.7f).getFloatAlpha(), 0.7f, 0.005f);
}
