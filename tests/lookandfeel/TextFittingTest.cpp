/*
 * Checks how text is made to fit a limited width, first as plain values and then as drawn pixels.
 * The TitleFit and ReadoutRuns tests call the fitting functions directly and compare text, font
 * height, runs and factors. The DigitalReadout tests draw a label through DigitalScreenLF into an
 * image in memory, then measure where the bright pixels lie, so they need no window.
 */
#include <gtest/gtest.h>
#include "lookandfeel/DisplayFont.h"
#include "lookandfeel/ReadoutRun.h"
#include "lookandfeel/TitleFit.h"

TEST (TitleFit, ATitleThatFitsIsLeftAlone)
{
    const auto font = getDisplayFont (27.0f, 0.08f);
    const auto fit = TitleFit::fit (font, "ZORVEL", 600.0f);
    EXPECT_EQ (fit.text, "ZORVEL");
    EXPECT_FLOAT_EQ (fit.font.getHeight(), 27.0f);
    // The text may use the label's width less 12 px, here 588.
    EXPECT_LE (fit.width, 600.0f - 12.0f);
}

TEST (TitleFit, WideTitlesShrinkThenShortenButNeverBelowTheMinimumHeight)
{
    const auto font = getDisplayFont (27.0f, 0.08f);
    const juce::String title = "THE VERY LONG SONG NAME OF A DRUMMER";
    // At 10000 px nothing has to shrink, so this is the width at the full height of 27. The cases
    // build on it instead of on fixed pixel counts.
    const float natural = TitleFit::fit (font, title, 10000.0f).width;

    struct Case
    {
        float labelWidth;
        bool shortened;
    };
    const Case cases[] = {
        { natural + 12.0f, false },          // exactly fits
        { natural * 0.8f + 12.0f, false },   // shrinking alone makes it fit
        { 120.0f, true },                    // shrink floors at 12.5, then "..."
        { 40.0f, true },
    };
    for (const auto& c : cases)
    {
        const auto fit = TitleFit::fit (font, title, c.labelWidth);
        // The room left for the text is the label's width less 12, but at least 10: a label of 120
        // leaves 108 and one of 40 leaves 28.
        const float avail = juce::jmax (c.labelWidth - 12.0f, 10.0f);
        EXPECT_GE (fit.font.getHeight(), 12.5f) << c.labelWidth;
        EXPECT_LE (fit.font.getHeight(), 27.0f);
        EXPECT_EQ (fit.text.endsWith ("..."), c.shortened) << c.labelWidth << " " << fit.text;
        if (c.shortened)
        {
            // Characters are cut only once the height has reached its minimum, so a shortened
            // title has exactly that height.
            EXPECT_FLOAT_EQ (fit.font.getHeight(), 12.5f);
            // Without its three dots, the result must be a plain beginning of the title.
            EXPECT_TRUE (title.startsWith (fit.text.dropLastCharacters (3).trimEnd())) << fit.text;
            // Either it fits, or the working copy got down to 4 characters.
            EXPECT_TRUE (fit.width <= avail || fit.text.length() <= 4 + 3) << fit.text;
        }
        else
        {
            EXPECT_EQ (fit.text, title);
        }
    }
}

TEST (TitleFit, ShorteningAlwaysEndsAtFourCharacters)
{
    // A label far too small for anything: the loop must end, with 4 characters and "...".
    const auto fit = TitleFit::fit (getDisplayFont (27.0f, 0.08f), "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1.0f);
    // The room is max (1 - 12, 10) = 10 px. The cut goes from 26 characters down to 4 and stops
    // there, whether or not the result fits.
    EXPECT_EQ (fit.text, "ABCD...");
}

TEST (TitleFit, FourCharactersOrFewerAreNeverShortened)
{
    for (const juce::String title : { "ABCD", "AB", "WXYZ" })
    {
        // A label of 14 also leaves the least room of 10 px, so the height drops to its minimum
        // while the text stays whole, without dots.
        const auto fit = TitleFit::fit (getDisplayFont (27.0f, 0.08f), title, 14.0f);
        EXPECT_EQ (fit.text, title);
        EXPECT_FLOAT_EQ (fit.font.getHeight(), 12.5f);
    }
}

TEST (TitleFit, TrailingSpacesGoBeforeTheEllipsis)
{
    const auto font = getDisplayFont (27.0f, 0.08f);
    // Find a width at which the cut lands right after "ONE".
    const float target = TitleFit::fit (font.withHeight (12.5f), "ONE...", 10000.0f).width;
    // Adding 12 makes up for the margin, and the half pixel absorbs rounding, so "ONE..." just
    // fits. The cut text "ONE " must lose its space before the dots are added.
    const auto fit = TitleFit::fit (font, "ONE TWO THREE FOUR", target + 12.0f + 0.5f);
    EXPECT_EQ (fit.text, "ONE...");
}

TEST (ReadoutRuns, BeatFractionsBecomeSmallRuns)
{
    using Runs = std::vector<ReadoutRun>;
    // Each text is paired with its expected runs, where true marks a small one. In "Bar 2.1.2" the
    // digit 1 belongs to the first fraction and also serves as the digit before the second dot, so
    // two small runs follow each other.
    const std::pair<const char*, Runs> cases[] = {
        { "Bar 12.3", { { "Bar 12", false }, { ".3", true } } },
        { "Bar 1.4 / 4", { { "Bar 1", false }, { ".4", true }, { " / 4", false } } },
        { "Bar 12.5", { { "Bar 12.5", false } } },     // only 1..4
        { "Bar 12.34", { { "Bar 12.34", false } } },   // followed by a digit
        { "00:12.345", { { "00:12.345", false } } },
        { "Bar (12.3)", { { "Bar (12.3)", false } } },   // inside parentheses
        { "Bar (x) 2.1", { { "Bar (x) 2", false }, { ".1", true } } },
        { "Bar .3", { { "Bar .3", false } } },   // no digit before
        { "Bar 2.1.2", { { "Bar 2", false }, { ".1", true }, { ".2", true } } },
        { "Bar 3.0", { { "Bar 3.0", false } } },
        { "Bar 9.2x", { { "Bar 9", false }, { ".2", true }, { "x", false } } },
        { "", {} },
    };
    for (const auto& [text, expected] : cases)
    {
        const auto runs = ReadoutRun::split (text);
        // A wrong count must end the test here, because the loop below uses the same index for
        // both lists.
        ASSERT_EQ (runs.size(), expected.size()) << text;
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_TRUE (runs[i] == expected[i]) << text << " run " << i << ": '" << runs[i].text << "'";
    }
}

TEST (ReadoutRuns, OnlyBarTextsUseRunsInAnyLetterCase)
{
    EXPECT_TRUE (ReadoutRun::usesRuns ("Bar 12.3"));
    EXPECT_TRUE (ReadoutRun::usesRuns ("BAR 1.2"));
    EXPECT_TRUE (ReadoutRun::usesRuns ("bar 1"));
    // The letters "Bar" alone are not enough: here an "s" stands where the accepted texts have a
    // space.
    EXPECT_FALSE (ReadoutRun::usesRuns ("Bars12.3"));
    EXPECT_FALSE (ReadoutRun::usesRuns ("00:12.3"));
}

TEST (ReadoutRuns, ShrinkFactorNeverGoesBelowPoint45)
{
    // The factor is 0.98 times avail / width, held between 0.45 and 1. For 50 / 100 that gives
    // 0.49, while 10 / 100 would give 0.098 and is raised to 0.45.
    const std::tuple<float, float, float> cases[] = {
        { 100.0f, 50.0f, 1.0f },  { 98.0f, 100.0f, 0.9604f }, { 50.0f, 100.0f, 0.49f },
        { 10.0f, 100.0f, 0.45f }, { 0.0f, 100.0f, 0.45f },
    };
    for (const auto& [avail, width, factor] : cases)
        EXPECT_NEAR (ReadoutRun::shrinkFactor (avail, width), factor, 1e-4f) << avail << " / " << width;
}

#include "lookandfeel/DigitalScreenLF.h"
#include "lookandfeel/ZorvelFonts.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Lowest and highest rows with bright pixels in the columns [x0, x1).
std::pair<int, int> inkRows (const juce::Image& image, int x0, int x1)
{
    // Rows are visited from the top, so the first hit sets top and later hits move bottom down.
    // Both stay -1 when no pixel is bright.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = x0; x < x1; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
            {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    return { top, bottom };
}

// The columns where bright pixels start and end.
std::pair<int, int> inkColumns (const juce::Image& image)
{
    int left = -1, right = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
            {
                if (left < 0)
                    left = x;
                right = x;
                // One bright pixel is enough to count the column.
                break;
            }
    return { left, right };
}

// Draws the text as a white, centred label by calling drawLabel directly. The image starts out
// cleared, so its bright pixels come from the text.
juce::Image readout (const juce::String& text, int width)
{
    DigitalScreenLF lf;
    juce::Label label ({}, text);
    label.setFont (ZorvelFonts::sans (20.0f, true));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
    label.setSize (width, 30);
    juce::Image image (juce::Image::ARGB, width, 30, true);
    juce::Graphics g (image);
    lf.drawLabel (g, label);
    return image;
}
}

TEST (DigitalReadout, BeatFractionIsSmallerOnTheSameBaseline)
{
    const auto image = readout ("Bar 12.3", 160);
    const auto font = ZorvelFonts::sans (20.0f, true);
    const float total =
        font.getStringWidthFloat ("Bar 12") + font.withHeight (20.0f * 0.72f).getStringWidthFloat (".3");
    // Margins of 4 px on both sides leave 152 of the 160 px, and the two runs are centred in them
    // as one text.
    const int start = 4 + (int) ((152.0f - total) / 2.0f);
    const int split = start + (int) font.getStringWidthFloat ("Bar 12");
    // The column next to the split is left out on either side, so a soft glyph edge is not counted
    // for the wrong run.
    const auto normal = inkRows (image, start, split - 1);
    const auto small = inkRows (image, split + 1, 156);
    // A first row of -1 means nothing was drawn, and the comparisons below would then say nothing.
    ASSERT_GE (normal.first, 0);
    ASSERT_GE (small.first, 0);
    EXPECT_NEAR (small.second, normal.second, 1) << "one baseline";
    EXPECT_GT (small.first, normal.first + 2) << "smaller digits";
}

TEST (DigitalReadout, TooWideTextShrinksToAtMostPoint45AndIsThenClipped)
{
    // Moderately too wide: shrinks to fit inside the 4 px margins.
    const auto fitted = inkColumns (readout ("00:12.345 / 120.00", 110));
    // One pixel of slack is allowed at the left margin for soft glyph edges.
    EXPECT_GE (fitted.first, 3);
    EXPECT_LE (fitted.second, 110 - 4);
    // Far too wide: the shrink stops at 0.45 and the text runs to the clip edge.
    const auto clipped = inkColumns (readout ("A READ-OUT FAR FAR TOO WIDE TO FIT ANYWHERE", 110));
    EXPECT_GE (clipped.second, 110 - 6);
}
