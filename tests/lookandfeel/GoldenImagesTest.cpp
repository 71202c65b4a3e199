// The golden-image comparison: what counts as the same picture.
#include <gtest/gtest.h>
#include "support/Snapshots.h"

namespace
{
// The image is created without clearing its memory, so the clear that follows is what gives the
// pixels defined values. The RGB format has no alpha, so comparisons see only the three colour
// channels.
juce::Image filled (int w, int h, juce::Colour c)
{
    juce::Image image (juce::Image::RGB, w, h, false);
    image.clear (image.getBounds(), c);
    return image;
}
}

TEST (GoldenImages, ShrinkingAveragesSquareBlocksAndKeepsImagesAtMost500Wide)
{
    // The block is the smallest whole number that brings the width down to 500 or less: for 1575 a
    // block of 3 would give 525, so it takes 4.
    EXPECT_EQ (Snapshots::goldenBlockSize (400), 1);
    EXPECT_EQ (Snapshots::goldenBlockSize (500), 1);
    EXPECT_EQ (Snapshots::goldenBlockSize (1000), 2);
    EXPECT_EQ (Snapshots::goldenBlockSize (1575), 4);

    auto image = filled (1000, 650, juce::Colours::black);
    image.setPixelAt (0, 0, juce::Colours::white);   // one white pixel of a 2 x 2 block
    // This pixel falls in the last block, (499, 324). Its red of 0x80 is 128, and averaged with
    // three black pixels that gives 128 / 4 = 32.
    image.setPixelAt (999, 649, juce::Colour (0xff804020));
    const auto shrunk = Snapshots::shrinkForGolden (image);
    EXPECT_EQ (shrunk.getWidth(), 500);
    EXPECT_EQ (shrunk.getHeight(), 325);
    EXPECT_EQ (shrunk.getPixelAt (0, 0).getRed(), 64);   // (255 + 3 x 0) / 4, rounded
    EXPECT_EQ (shrunk.getPixelAt (1, 0).getRed(), 0);
    EXPECT_EQ (shrunk.getPixelAt (499, 324).getRed(), 32);
}

TEST (GoldenImages, SmallShiftsPassLargeOnesFailAndSizesMustAgree)
{
    const auto base = filled (100, 100, juce::Colour (0xff203040));
    // changedPixels also selects the shape: 10000 covers the whole image, smaller counts fill rows
    // of ten from the top left corner.
    struct Case
    {
        const char* what;
        int changedPixels;
        int channelShift;
        double expected;
    };
    // The expected value is the share of the 10000 pixels that are off by more than the tolerance
    // of 24. A shift of 20 on every pixel therefore counts as 0, while 100 pixels shifted by 120
    // give 0.01.
    const Case cases[] = {
        { "identical", 0, 0, 0.0 },
        { "every pixel a little off (smoothing)", 10000, 20, 0.0 },
        { "one pixel far off", 1, 120, 0.0001 },
        { "a 10 x 10 patch far off", 100, 120, 0.01 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A JUCE image is a handle to shared pixels, so a plain copy would change base as well and
        // no difference would be found.
        auto other = base.createCopy();
        for (int i = 0; i < c.changedPixels; ++i)
        {
            // In the patch, i = 57 lands on (7, 5); over the whole image, i = 257 lands on (57,
            // 2).
            const int x = c.changedPixels == 10000 ? i % 100 : i % 10, y = c.changedPixels == 10000 ? i / 100 : i / 10;
            const auto p = other.getPixelAt (x, y);
            other.setPixelAt (
                x, y,
                juce::Colour ((juce::uint8) juce::jmin (255, p.getRed() + c.channelShift), p.getGreen(), p.getBlue()));
        }
        juce::Image diff;
        EXPECT_DOUBLE_EQ (Snapshots::differingFraction (base, other, 24, &diff), c.expected);
        ASSERT_TRUE (diff.isValid());
        if (c.changedPixels > 0 && c.channelShift > 24)
        {
            // Pixel (0, 0) is the first one changed in every case that changes any, so it must be
            // marked.
            EXPECT_EQ (diff.getPixelAt (0, 0), juce::Colours::red);
        }
    }
    // A negative result means the sizes do not agree, which no real fraction can be confused with.
    EXPECT_LT (Snapshots::differingFraction (base, filled (100, 99, juce::Colours::black), 24), 0.0);
}

TEST (GoldenImages, AMismatchFailsWithTheActualAndADifferenceImageBesideTheSnapshot)
{
    // The committed golden image of this test is a plain red square.
    const auto red = filled (20, 20, juce::Colours::red);
    EXPECT_EQ (Snapshots::matchGolden ("golden", "self_check", red), juce::String());
    // The match above runs in both modes; the mismatches expected from here on are tested only
    // when not recording.
    if (juce::SystemStats::getEnvironmentVariable ("ZORVEL_UPDATE_SNAPSHOTS", {}) == "1")
        GTEST_SKIP() << "recording";

    auto changed = red.createCopy();
    // The blue band is 20 x 5 = 100 of 400 pixels, which gives the 25.00% in the message.
    changed.clear ({ 0, 0, 20, 5 }, juce::Colours::blue);
    const auto dir = Snapshots::folder ("golden");
    // Results of an earlier run are removed first, so the images loaded below must come from this
    // call.
    dir.getChildFile ("self_check.actual.png").deleteFile();
    dir.getChildFile ("self_check.diff.png").deleteFile();
    const auto message = Snapshots::matchGolden ("golden", "self_check", changed);
    EXPECT_TRUE (message.contains ("25.00% of the pixels differ")) << message;
    const auto actual = juce::ImageFileFormat::loadFrom (dir.getChildFile ("self_check.actual.png"));
    const auto diff = juce::ImageFileFormat::loadFrom (dir.getChildFile ("self_check.diff.png"));
    ASSERT_TRUE (actual.isValid());
    ASSERT_TRUE (diff.isValid());
    EXPECT_EQ (actual.getPixelAt (3, 2), juce::Colours::blue);
    EXPECT_EQ (diff.getPixelAt (3, 2), juce::Colours::red);
    // The golden image is red itself, so this shows that unchanged areas are not simply copied
    // into the difference image, where they would look like marked pixels.
    EXPECT_NE (diff.getPixelAt (3, 12), juce::Colours::red);

    // A name without a golden image is a clear failure, never a silent pass.
    const auto missing = Snapshots::matchGolden ("golden", "no_such_image", red);
    EXPECT_TRUE (missing.contains ("no golden image")) << missing;
    EXPECT_TRUE (missing.contains ("ZORVEL_UPDATE_SNAPSHOTS=1")) << missing;
}
