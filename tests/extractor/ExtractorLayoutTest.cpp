/*
 * Runs ExtractorLayout::compute over window sizes from zero to large and checks the rectangles it
 * returns; no window is created. Each call takes the bounds, a flag that picks the compact form,
 * and an earlier layout, which is empty in all tests but the last. The helpers check one layout
 * for negative sizes and list its visible pads. The other tests pin the switch that places the pad
 * grid, the knob positions on a low panel, and fixed positions at 1400 x 900.
 */
#include "extractor/ExtractorLayout.h"
#include <gtest/gtest.h>

namespace
{
// A template because the layout mixes float areas with integer component bounds. A size of zero
// passes, since that is how an area without room is expected to come out.
template<typename R>
void expectNotNegative (const R& r, const char* what, const juce::String& where)
{
    EXPECT_GE (r.getWidth(), 0) << what << " " << where;
    EXPECT_GE (r.getHeight(), 0) << what << " " << where;
}

void expectAllNotNegative (const ExtractorLayout& l, const juce::String& where)
{
// #name turns the member's name into text, so a failure says which rectangle was negative and at
// which window size. A rectangle added to the layout is covered only once it gets its own line
// here.
#define CHECK_AREA(name) expectNotNegative (l.name, #name, where)
    CHECK_AREA (libraryArea);
    CHECK_AREA (workArea);
    CHECK_AREA (sampleViewArea);
    CHECK_AREA (controlsArea);
    CHECK_AREA (padGridArea);
    CHECK_AREA (versionCardArea);
    CHECK_AREA (browserArea);
    CHECK_AREA (browserHeaderArea);
    CHECK_AREA (browserToolbarArea);
    CHECK_AREA (timelineArea);
    CHECK_AREA (timelineRulerArea);
    CHECK_AREA (timelineWaveArea);
    CHECK_AREA (inspectorArea);
    CHECK_AREA (inspectorHeaderArea);
    CHECK_AREA (hitViewArea);
    CHECK_AREA (inspectorButtonsArea);
    CHECK_AREA (controlsPanel);
    CHECK_AREA (versionCardAreaInt);
    CHECK_AREA (overviewStrip);
    CHECK_AREA (libraryTitle);
    CHECK_AREA (sideScrollBar);
    CHECK_AREA (sampleTree);
    CHECK_AREA (inspectTitle);
    CHECK_AREA (browseLabel);
    CHECK_AREA (hitFilterCombo);
    CHECK_AREA (validCount);
    CHECK_AREA (validCaption);
    CHECK_AREA (totalCount);
    CHECK_AREA (totalCaption);
    CHECK_AREA (setAsVersion1);
    CHECK_AREA (downloadSample);
    CHECK_AREA (exportHit);
    CHECK_AREA (eqView);
    CHECK_AREA (eqLabel);
    CHECK_AREA (normalize);
    CHECK_AREA (reverse);
#undef CHECK_AREA
    for (const auto& p : l.pads)
        expectNotNegative (p, "pad", where);
    for (const auto& c : l.versionCards)
        expectNotNegative (c, "card", where);
    for (const auto& k : l.knobs)
        expectNotNegative (k, "knob", where);
}

// The indices come out in ascending order, so the expected lists have to be sorted too.
std::vector<int> visiblePads (const ExtractorLayout& l)
{
    std::vector<int> v;
    for (int i = 0; i < 16; ++i)
        if (l.padVisible[(size_t) i])
            v.push_back (i);
    return v;
}
}

TEST (ExtractorLayout, NoNegativeSizesAndTheRightPads)
{
    // The compact form shows its eight pads at each size in the table, even 0 x 0. The full form
    // shows none up to 300 x 200 and at the two large sizes adds pad 7.
    const std::vector<int> none, compact{ 0, 1, 4, 8, 9, 11, 12, 14 }, grid{ 0, 1, 4, 7, 8, 9, 11, 12, 14 };
    const struct
    {
        int w, h;
        bool embedded;
        // A reference, so the three vectors above have to outlive the table.
        const std::vector<int>& pads;
    } cases[] = {
        { 0, 0, false, none },       { 10, 5, false, none },       { 19, 9, false, none },  { 300, 200, false, none },
        { 1400, 900, false, grid },  { 2400, 1400, false, grid },  { 0, 0, true, compact }, { 10, 5, true, compact },
        { 300, 100, true, compact }, { 1200, 320, true, compact },
    };
    for (const auto& c : cases)
    {
        const auto where = juce::String (c.w) + "x" + juce::String (c.h) + (c.embedded ? " compact" : " full");
        const auto l = ExtractorLayout::compute ({ 0, 0, c.w, c.h }, c.embedded, {});
        expectAllNotNegative (l, where);
        EXPECT_EQ (visiblePads (l), c.pads) << where;
    }
}

TEST (ExtractorLayout, PadGridNeedsRoomBesideTheControls)
{
    // The grid needs a control band wider than 422 px plus the EQ width.
    bool sawBoth[2] = { false, false };
    // The switch falls inside this sweep. A band of 502 px has an EQ width of 80 and needs more
    // than 502, so there is no grid; at 503 px the EQ width is still 80 and the grid fits.
    for (int w = 500; w <= 1000; w += 10)
    {
        const auto l = ExtractorLayout::compute ({ 0, 0, w, 800 }, false, {});
        const int cw = juce::roundToInt (l.controlsArea.getWidth());
        const int eq = juce::jmax (60, (int) (cw * 0.16));
        EXPECT_EQ (l.padGridPlaced, cw > 422 + eq) << w;
        sawBoth[l.padGridPlaced ? 1 : 0] = true;
    }
    // Without this check the sweep could pass while seeing only one of the two outcomes.
    EXPECT_TRUE (sawBoth[0] && sawBoth[1]);
}

TEST (ExtractorLayout, CompactKnobsScaleOnLowPanels)
{
    // A control band under 115 px high still gets knobs of at least 0.95 x 48 px.
    const auto l = ExtractorLayout::compute ({ 0, 0, 1200, 200 }, true, {});
    // Stops here if the band is not low, because the knob limits below would then test the wrong
    // case.
    ASSERT_LT (l.controlsArea.getHeight(), 115.0f);
    // 0.95 x 48 is 45.6, so the smallest whole width is 46.
    EXPECT_GE (l.knobs[ExtractorLayout::gain].getWidth(), 46);
    EXPECT_LE (l.knobs[ExtractorLayout::gain].getWidth(), 48);
    // GAIN sits above PAN in column 0; PITCH starts column 1.
    EXPECT_EQ (l.knobs[ExtractorLayout::gain].getX(), l.knobs[ExtractorLayout::pan].getX());
    EXPECT_LT (l.knobs[ExtractorLayout::gain].getY(), l.knobs[ExtractorLayout::pan].getY());
    EXPECT_GT (l.knobs[ExtractorLayout::pitch].getX(), l.knobs[ExtractorLayout::gain].getX());
}

TEST (ExtractorLayout, FullFormAreasFollowEachOther)
{
    const auto l = ExtractorLayout::compute ({ 0, 0, 1400, 900 }, false, {});
    EXPECT_EQ (l.libraryArea.getWidth(), 155.0f);
    EXPECT_EQ (l.browserArea.getWidth(), 924.0f);   // 66 % of the width
    EXPECT_TRUE (l.hasOverviewStrip);
    EXPECT_EQ (l.overviewStrip.getHeight(), 16);
    EXPECT_EQ (l.overviewStrip.getY(), (int) l.timelineArea.getY() + 12);
    EXPECT_EQ (l.hitViewArea.getY(), l.timelineWaveArea.getY());
    EXPECT_EQ (l.hitLabel.getWidth(), 162);
    EXPECT_GT (l.versionCards[3].getWidth(), 0);
    EXPECT_GE (l.sampleViewArea.getX(), l.padGridArea.getRight());
}

TEST (ExtractorLayout, CompactFormKeepsTheFullFormAreas)
{
    // Serves as the earlier layout for the compact call. The browser area has to come through
    // unchanged although the compact bounds are only 1000 wide, while the sample view is laid out
    // anew and the overview strip is switched off.
    const auto full = ExtractorLayout::compute ({ 0, 0, 1400, 900 }, false, {});
    const auto compact = ExtractorLayout::compute ({ 0, 0, 1000, 300 }, true, full);
    EXPECT_EQ (compact.browserArea, full.browserArea);
    EXPECT_NE (compact.sampleViewArea, full.sampleViewArea);
    EXPECT_FALSE (compact.hasOverviewStrip);
}
