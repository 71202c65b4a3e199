/*
 * Pins down how pad captions turn into icons and what the decoded icons and the wordmark look
 * like. Captions go through padIconFor to an EmbeddedIcon, whose resource name is compared with a
 * table; the pictures are then decoded and sampled pixel by pixel. Further checks look at sharing:
 * two requests for one icon must return the same pixel storage, and JUCE's global image cache must
 * not hold it. The wordmark is parsed into a drawable, drawn on black and examined for size, ink
 * and tone.
 */
#include <gtest/gtest.h>
#include "lookandfeel/EmbeddedIcons.h"
#include "support/Snapshots.h"
#include <ZorvelBinaryData.h>

TEST (PadIcons, CaptionPicksTheIconByTheFirstMatchingName)
{
    const std::pair<const char*, const char*> cases[] = {
        { "KICK", "kick_png" },        { "KICK 2", "kick_png" },
        { "kick", "perc_png" },   // case-sensitive
        { "Kick", "perc_png" },        { "SNARE", "snare_png" },
        { "CLAP SNARE", "snare_png" },   // SNARE is tested before CLAP
        { "C HAT", "hihat_png" },      { "O HAT", "open_hat_png" },
        { "OPEN HAT", "perc_png" },   // matches no entry before the last
        { "TOM", "tom_png" },          { "TOM 3", "tom_png" },
        { "CLAP", "clap_png" },        { "SHAKER", "maracas_png" },
        { "CRASH", "crash_png" },      { "CRASH 2", "crash_png" },
        { "RIDE", "crash_png" },       { "RIDE 2", "crash_png" },
        { "SPLASH", "crash_png" },     { "PERC", "perc_png" },
        { "FX", "perc_png" },          { "", "perc_png" },
    };
    for (const auto& [name, resource] : cases)
        EXPECT_STREQ (EmbeddedIcons::resourceName (padIconFor (name)), resource) << "'" << name << "'";
}

TEST (PadIcons, EveryIconDecodesAsA512SquareBlackPictogramOnTransparent)
{
    // The loop walks the enum by integer value, so it reaches the full set only while the values
    // run without gaps from 0 and tom stays last. An icon added after tom would not be checked.
    for (int i = 0; i <= (int) EmbeddedIcon::tom; ++i)
    {
        const auto icon = (EmbeddedIcon) i;
        const auto image = EmbeddedIcons::image (icon);
        ASSERT_TRUE (image.isValid()) << EmbeddedIcons::resourceName (icon);
        EXPECT_EQ (image.getWidth(), 512);
        EXPECT_EQ (image.getHeight(), 512);
        EXPECT_TRUE (image.hasAlphaChannel());
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << EmbeddedIcons::resourceName (icon);

        int opaque = 0, coloured = 0;
        // Sampling every fourth pixel both ways gives 128 x 128 = 16384 samples, so the 800
        // demanded below is a little under 5% of the picture.
        for (int y = 0; y < 512; y += 4)
            for (int x = 0; x < 512; x += 4)
            {
                const auto c = image.getPixelAt (x, y);
                // Soft edges are left out by the alpha limit, because the colour of a nearly
                // transparent pixel says little about the drawn shape.
                if (c.getAlpha() > 200)
                {
                    ++opaque;
                    if (c.getBrightness() > 0.1f)
                        ++coloured;
                }
            }
        EXPECT_GT (opaque, 800) << EmbeddedIcons::resourceName (icon) << " has a picture";
        EXPECT_EQ (coloured, 0) << EmbeddedIcons::resourceName (icon) << " is flat black";
    }
}

// The installed look-and-feel keeps the one decoded image; the framework's image cache, whose
// timer would outlive the editor in a plug-in host, holds none of them.
TEST (PadIcons, TheLookAndFeelSharesOneDecodedImageOutsideTheFrameworksCache)
{
    const auto a = EmbeddedIcons::image (EmbeddedIcon::kick);
    const auto b = EmbeddedIcons::image (EmbeddedIcon::kick);
    // Compares the address of the pixel storage, not the contents: a second decode would give an
    // equal picture but fail here.
    EXPECT_EQ (a.getPixelData(), b.getPixelData());

    const std::pair<const char*, EmbeddedIcon> drawn[] = {
        { ZorvelBinaryData::kick_png, EmbeddedIcon::kick },
        { ZorvelBinaryData::metronome_png, EmbeddedIcon::metronome },
    };
    for (const auto& [data, icon] : drawn)
    {
        // Asking for the image first makes sure it has been decoded; without that, an empty cache
        // would prove nothing.
        ASSERT_TRUE (EmbeddedIcons::image (icon).isValid()) << EmbeddedIcons::resourceName (icon);
        // The framework's cache files an image read from memory under the data's address.
        EXPECT_FALSE (juce::ImageCache::getFromHashCode ((juce::int64) (juce::pointer_sized_int) data).isValid())
            << EmbeddedIcons::resourceName (icon);
    }
}

#include "lookandfeel/Wordmark.h"

TEST (Wordmark, ParsesIntoA165By26DrawableThatDraws)
{
    auto drawable = Wordmark::createDrawable();
    ASSERT_NE (drawable, nullptr);
    const auto bounds = drawable->getDrawableBounds();
    EXPECT_NEAR (bounds.getWidth(), 165.0f, 1.0f);
    EXPECT_NEAR (bounds.getHeight(), 26.0f, 1.0f);

    // Twice the wordmark's 165 x 26, so it is drawn at scale 2 and fills the image without bars at
    // the sides.
    juce::Image image (juce::Image::ARGB, 330, 52, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }
    Snapshots::write ("lookandfeel", "Wordmark", image);
    EXPECT_TRUE (Snapshots::hasInk (image, image.getBounds(), 80));
    // Silver: bright near the top of a letter (Z's top bar), and grey, not coloured.
    const auto top = image.getPixelAt (20, 4);
    EXPECT_GT (top.getBrightness(), 0.7f);
    EXPECT_LT (std::abs ((int) top.getRed() - (int) top.getBlue()), 40);
}

TEST (Wordmark, BrokenTextGivesNoLogo)
{
    // Three ways to fail: XML that breaks off, text that is no XML, and well-formed XML whose root
    // is not svg. Each must end in a null pointer that the caller can test.
    EXPECT_EQ (Wordmark::parse ("<svg"), nullptr);
    EXPECT_EQ (Wordmark::parse ("not xml at all"), nullptr);
    EXPECT_EQ (Wordmark::parse ("<html/>"), nullptr);
}
