/*
 * Checks the numbers and texts that the look-and-feel classes compute before anything is drawn:
 * tooltip and fader rectangles, menu item sizes, shortened combo texts and knob angles. Most tests
 * feed a table of inputs to a static function and compare the result exactly; the tooltip width
 * and menu tests create the look-and-feel object and call its JUCE overrides. The tables hold the
 * limits as well as the ordinary case, so a changed constant or a changed order of clamping shows
 * up as a failing row.
 */
#include <gtest/gtest.h>
#include "lookandfeel/ChannelSnapComboLF.h"
#include "lookandfeel/CustomMenuLF.h"
#include "lookandfeel/CustomRotaryKnobLookAndFeel.h"
#include "lookandfeel/CustomTooltipLF.h"
#include "lookandfeel/RangeComboLookAndFeel.h"
#include "lookandfeel/StartFaderHorizontalLF.h"
#include <cmath>

TEST (Tooltip, BoundsAreCentredAboveTheMouseAndKeptInsideTheArea)
{
    const juce::Rectangle<int> area (0, 0, 800, 600);
    struct Case
    {
        int textWidth;
        juce::Point<int> mouse;
        juce::Rectangle<int> area, expected;
    };
    // The width is the text plus 18 and the height 24, both cut to the area before the tip is
    // moved inside it. In the row with an area 20 high, the height becomes 20 and the tip can then
    // sit at y = 50 alone; in the row 90 wide, the tip takes the whole width from x = 100.
    const Case cases[] = {
        { 82, { 400, 300 }, area, { 350, 264, 100, 24 } },                  // w = 100, centred, 36 above
        { 83, { 400, 300 }, area, { 350, 264, 101, 24 } },                  // 101 / 2 = 50 (integer division)
        { 82, { 790, 300 }, area, { 700, 264, 100, 24 } },                  // pushed left to end at the right edge
        { 82, { 10, 300 }, area, { 0, 264, 100, 24 } },                     // pushed right to the left edge
        { 82, { 400, 20 }, area, { 350, 0, 100, 24 } },                     // pushed down to the top
        { 82, { 400, 700 }, area, { 350, 576, 100, 24 } },                  // kept above the bottom
        { 1000, { 400, 300 }, area, { 0, 264, 800, 24 } },                  // wider than the area: cut
        { 82, { 400, 300 }, { 100, 50, 600, 20 }, { 350, 50, 100, 20 } },   // area under 25 high
        { 82, { 400, 300 }, { 100, 50, 90, 400 }, { 100, 264, 90, 24 } },   // tip not narrower than the area
    };
    for (const auto& c : cases)
        EXPECT_EQ (CustomTooltipLF::boundsFor (c.textWidth, c.mouse, c.area), c.expected)
            << c.textWidth << " at " << c.mouse.toString() << " in " << c.area.toString();
}

TEST (Tooltip, WidthComesFromTheBoldTwelveFont)
{
    CustomTooltipLF lf;
    const juce::String tip = "Reset grid using detected tempo";
    const auto bounds = lf.getTooltipBounds (tip, { 400, 300 }, { 0, 0, 800, 600 });
    // The same 18 as in the table above, here added to the measured text. The mouse is in the
    // middle of a wide area, so that clamping does not hide the sum.
    EXPECT_EQ (bounds.getWidth(), CustomTooltipLF::tipFont().getStringWidth (tip) + 18);
    EXPECT_TRUE (CustomTooltipLF::tipFont().isBold());
    EXPECT_FLOAT_EQ (CustomTooltipLF::tipFont().getHeight(), 12.0f);
}

TEST (Menu, ItemsAreAtLeast24HighAndSeparatorsSeven)
{
    CustomMenuLF lf;
    struct Case
    {
        juce::String text;
        bool separator;
        int standard;
        int height;
    };
    // An item takes the larger of the standard height and 24: 17 becomes 24, while 30 stays 30. A
    // separator ignores the standard height and is 7 high for both 17 and 30.
    const Case cases[] = {
        { "Open...", false, 17, 24 }, { "Open...", false, 24, 24 }, { "Open...", false, 30, 30 },
        { "", true, 30, 7 },          { "", true, 17, 7 },
    };
    for (const auto& c : cases)
    {
        int w = 0, h = 0;
        lf.getIdealPopupMenuItemSize (c.text, c.separator, c.standard, w, h);
        EXPECT_EQ (h, c.height) << c.text << " " << c.standard;
        // Separators have a fixed width. For text the fractional width is rounded up before the 28
        // is added, so the last character is not cut.
        if (c.separator)
            EXPECT_EQ (w, 50);
        else
            EXPECT_EQ (w, (int) std::ceil (lf.getPopupMenuFont().getStringWidthFloat (c.text)) + 28);
    }
    EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), 12.5f);
    EXPECT_FALSE (lf.getPopupMenuFont().isBold());
}

TEST (Menu, NoShadowAndNoBorder)
{
    CustomMenuLF lf;
    EXPECT_EQ (lf.getMenuWindowFlags(), 0);
    EXPECT_EQ (lf.getPopupMenuBorderSize(), 0);
    // JUCE has a border query with options and one without, so both must answer 0.
    EXPECT_EQ (lf.getPopupMenuBorderSizeWithOptions (juce::PopupMenu::Options()), 0);
}

TEST (Combos, ShownTextsOfTheSnapAndRangeCombos)
{
    // Two spaces before a bracket mark the part to drop, while a single space, as in the triplet
    // row, keeps the bracket. "(none)  (off)" still shows as Off, but a text that begins with the
    // two spaces is cut to nothing.
    const std::pair<const char*, const char*> snap[] = {
        { "(none)", "Off" },        { "1/16  (Sixteenth)", "1/16" },      { "  (none)  (x)", "" },
        { "(none)  (off)", "Off" }, { "1/8 (triplet)", "1/8 (triplet)" }, { "", "" },
    };
    for (const auto& [in, out] : snap)
        EXPECT_EQ (ChannelSnapComboLF::shownText (in), juce::String (out)) << in;

    // The bracket goes for measures and for the entire track, but "(Half)" stays, so brackets are
    // not stripped blindly. Lower-case "free" passes through unchanged.
    const std::pair<const char*, const char*> range[] = {
        { "Free (Entire Track)", "Free" },
        { "32/4 (8 Measures)", "32/4" },
        { "4/4 (1 Measure)", "4/4" },
        { "8/4", "8/4" },
        { "16/4 (4 Measures)", "16/4" },
        { "2/4 (Half)", "2/4 (Half)" },
        { "free", "free" },
    };
    for (const auto& [in, out] : range)
        EXPECT_EQ (RangeComboLookAndFeel::shownText (in), juce::String (out)) << in;
}

TEST (Knob, ReferenceAngleIsTheMiddleForPanKnobs)
{
    // The middle is 2.0 pi. JUCE counts rotary angles clockwise from the top, so this is a full
    // turn and points straight up.
    const float start = juce::MathConstants<float>::pi * 1.2f, end = juce::MathConstants<float>::pi * 2.8f;
    const float middle = (start + end) / 2.0f;
    // "pan" counts in any case and anywhere in the name, but its letters must be adjacent: "Pa n"
    // is treated like a gain knob and starts at the low end.
    const std::pair<const char*, float> cases[] = {
        { "Pan", middle }, { "PAN", middle }, { "pan", middle }, { "Stem Pan", middle },
        { "Gain", start }, { "", start },     { "Pa n", start },
    };
    for (const auto& [name, angle] : cases)
        EXPECT_FLOAT_EQ (CustomRotaryKnobLookAndFeel::referenceAngle (name, start, end), angle) << name;

    // A centred pan knob draws no arc; at either end half an arc from the middle.
    EXPECT_FALSE (CustomRotaryKnobLookAndFeel::drawsArc (middle, middle));
    EXPECT_TRUE (CustomRotaryKnobLookAndFeel::drawsArc (start, middle));
    EXPECT_TRUE (CustomRotaryKnobLookAndFeel::drawsArc (end, middle));
    // A gap of 0.005 radians from the reference still counts as resting there, so tiny rounding
    // differences draw no sliver of an arc.
    EXPECT_FALSE (CustomRotaryKnobLookAndFeel::drawsArc (start + 0.005f, start));
}

TEST (StartFader, LayoutPutsTheValueBoxAtTheRight)
{
    // First row: the box is 78 x 26, so x = 300 - 78 = 222 and y = (40 - 26) / 2 = 7; the slider
    // starts 11 in and is 300 - 112 = 188 wide. In the second row 120 - 112 = 8 is raised to 40.
    // The third row shows that the offset of the bounds is carried into both results.
    const std::tuple<juce::Rectangle<int>, juce::Rectangle<int>, juce::Rectangle<int>> cases[] = {
        { { 0, 0, 300, 40 }, { 11, 0, 188, 40 }, { 222, 7, 78, 26 } },
        { { 0, 0, 120, 30 }, { 11, 0, 40, 30 }, { 42, 2, 78, 26 } },     // slider never below 40
        { { 5, 3, 300, 27 }, { 16, 3, 188, 27 }, { 227, 3, 78, 26 } },   // (27 - 26) / 2 = 0
    };
    for (const auto& [bounds, slider, box] : cases)
    {
        const auto layout = StartFaderHorizontalLF::layoutFor (bounds);
        EXPECT_EQ (layout.sliderBounds, slider) << bounds.toString();
        EXPECT_EQ (layout.textBoxBounds, box) << bounds.toString();
    }
}
