/*
 * Checks the tempo debug view against one fixed list of six measures: finding a measure by time,
 * formatting texts and colours, the header, row clicks and the window's close button. The first
 * four tests use the content component or its static helpers without a desktop window, and the
 * last builds the real window. Row numbers and times expected in the tests follow from measures(),
 * which builds a fresh list on each call, so one test can't disturb another.
 */
#include "editor/overlays/DynamicBpmDebugWindow.h"
#include "editor/overlays/OverlayPainting.h"
#include <gtest/gtest.h>

using Content = DynamicBpmDebugWindow::ContentComponent;

namespace
{
// Builds six touching two-second bars: row i starts at 1 + 2i, so the starts are 1, 3, 5, 7, 9 and
// 11 and the last bar ends at 13. Changing the spacing or the types moves the expected rows,
// header texts and click times below.
std::vector<MeasureTempo> measures()
{
    std::vector<MeasureTempo> list;
    const char* types[]{ "A1", "SNAP", "GAP", "MISS", "A2+", "STATIC" };
    for (int i = 0; i < 6; ++i)
    {
        MeasureTempo m;
        m.bar = i + 1;
        m.start = 1.0 + 2.0 * i;
        m.end = m.start + 2.0;
        m.barBpm = 120.0 + (i % 3) - 1;
        m.dynamicBpm = 120.0 + 0.1 * i;
        m.barChangePercent = i == 0 ? 0.0 : (i % 2 ? 0.83 : -0.5);
        m.stepChangePercent = i == 0 ? 0.0 : 0.08;
        // Gives the rows 0, 1, 2, 3, 3 and 3 history entries, so the list holds rows with no
        // history as well as full ones.
        for (int h = 0; h < juce::jmin (i, 3); ++h)
            m.bpmHistory.push_back (119.5 + h);
        m.type = types[i];
        list.push_back (m);
    }
    return list;
}
}

TEST (DebugWindow, MeasureIndexAt)
{
    const auto m = measures();
    // A measure owns its start but not its end: 3.0 is row 1, while 2.9995 still lies in row 0.
    // Times before the first start give row 0, and times from 13.0 on give the last row, 5.
    const std::pair<double, int> table[]{ { 0.0, 0 },    { 0.9995, 0 }, { 1.0, 0 },    { 2.9999, 0 },
                                          { 2.9995, 0 }, { 3.0, 1 },    { 2.9992, 0 }, { 4.9995, 1 },
                                          { 12.5, 5 },   { 13.0, 5 },   { 100.0, 5 },  { -5.0, 0 } };
    for (auto [t, row] : table)
        EXPECT_EQ (Content::measureIndexAt (m, t), row) << t;
    // With no measures there is no row to clamp to, so the result is -1 and callers have to check
    // for it.
    EXPECT_EQ (Content::measureIndexAt ({}, 1.0), -1);

    // Just before a measure that follows a gap belongs to that measure.
    auto gapped = m;
    // Leaves 3.0 to 3.5 uncovered. At 3.4995 the next start is 0.0005 away and wins, whereas 3.2
    // is too far from it.
    gapped[1].start = 3.5;
    gapped[0].end = 3.0;
    EXPECT_EQ (Content::measureIndexAt (gapped, 3.4995), 1);
    EXPECT_EQ (Content::measureIndexAt (gapped, 3.2), 5);   // in no measure and after the first: the last
}

TEST (DebugWindow, Formatters)
{
    // Changes as small as 0.02 either way print as an unsigned zero; larger ones carry their sign,
    // plus included.
    const std::pair<double, const char*> percents[]{ { 0.015, "0.00%" }, { -0.02, "0.00%" }, { 0.0, "0.00%" },
                                                     { -0.5, "-0.50%" }, { 0.83, "+0.83%" }, { 12.345, "+12.35%" } };
    for (auto [v, text] : percents)
        EXPECT_EQ (Content::formatPercent (v), text) << v;

    const std::pair<double, const char*> times[]{
        { 75.5, "1:15.50" }, { 5.25, "0:05.25" }, { -3.0, "0:00.00" }, { 600.0, "10:00.00" }, { 59.999, "0:60.00" }
    };
    for (auto [v, text] : times)
        EXPECT_EQ (Content::formatTime (v), text) << v;

    using OverlayPainting::colour;
    // The same small-change rule picks the neutral colour here: 0.015 counts as no change, while
    // 0.5 and -0.5 get the rising and falling colours.
    EXPECT_EQ (Content::barColour (0.015), colour ("#FFE6EDF3"));
    EXPECT_EQ (Content::barColour (-0.5), colour ("#FFFF4C4C"));
    EXPECT_EQ (Content::barColour (0.5), colour ("#FF00FF66"));
    EXPECT_EQ (Content::stepColour (0.0), colour ("#FF00E5FF"));
    EXPECT_EQ (Content::typeColour ("A1"), colour ("#FF00FF66"));
    EXPECT_EQ (Content::typeColour ("A2+"), colour ("#FF39D353"));
    EXPECT_EQ (Content::typeColour ("GAP"), colour ("#FFFFAA00"));
    EXPECT_EQ (Content::typeColour ("MISS"), colour ("#FFFF6B6B"));
    EXPECT_EQ (Content::typeColour ("STATIC"), juce::Colour (0xFF808080));
    EXPECT_EQ (Content::typeColour ("SNAP"), colour ("#FF00E5FF"));
    EXPECT_EQ (Content::trendText (0.08), "INCREASING  +0.08%");
    EXPECT_EQ (Content::trendText (-1.25), "DECREASING  -1.25%");
    EXPECT_EQ (Content::trendText (0.01), "STABLE  0.00%");
}

TEST (DebugWindow, HeaderTextsAndHighlight)
{
    Content c;
    EXPECT_EQ (c.titleText(), "NO GRID LOADED");
    // The last argument is the time to highlight: 5.5 falls in the bar from 5.0 to 7.0, which is
    // row 2, bar 3, type GAP.
    c.setMeasures (measures(), 120.0, 1.0, true, 5.5);
    EXPECT_EQ (c.getHighlightedRow(), 2);
    EXPECT_EQ (c.titleText(), "MEASURE 3   [0:05.00]   (GAP)");
    EXPECT_EQ (c.baseLineText(), "Base: 120.00 BPM  |  Anchor 1: 0:01.00");
    // A negative anchor time means there is none, so the base line drops its anchor part.
    c.setMeasures (c.getMeasures(), 98.5, -1.0, false, 0.0);   // its own list again
    EXPECT_EQ (c.getMeasures().size(), 6u);
    EXPECT_EQ (c.baseLineText(), "Base: 98.50 BPM");

    // The result tells whether the row changed: row 0 is already highlighted at 1.5, 9.0 moves to
    // row 4, and 9.5 stays within row 4.
    EXPECT_FALSE (c.highlightTime (1.5));
    EXPECT_TRUE (c.highlightTime (9.0));
    EXPECT_EQ (c.getHighlightedRow(), 4);
    EXPECT_FALSE (c.highlightTime (9.5));
}

TEST (DebugWindow, RowClicksReportTheMeasureStart)
{
    Content c;
    c.setMeasures (measures(), 120.0, -1.0, true, 0.0);
    std::vector<double> clicked;
    c.onMeasureClicked = [&] (double t) { clicked.push_back (t); };
    const juce::MouseEvent* none = nullptr;
    juce::ignoreUnused (none);
    const auto now = juce::Time::getCurrentTime();
    juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                        now, {}, now, 1, false);
    // Row 3 starts at 7.0, the one time reported. Rows -1 and 6 lie just outside the valid 0 to 5
    // and must be ignored without reading the list.
    c.listBoxItemClicked (3, e);
    c.listBoxItemClicked (-1, e);
    c.listBoxItemClicked (6, e);
    EXPECT_EQ (clicked, std::vector<double>{ 7.0 });
    EXPECT_EQ (c.getHighlightedRow(), 0);   // a click does not move the highlight by itself
}

TEST (DebugWindow, WindowHighlightsOnlyWhileVisibleAndReportsClose)
{
    // DISPLAY names the X11 display, so the test is skipped wherever that variable is unset, as on
    // a headless build machine.
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "a desktop window needs a display";
    int closed = 0;
    DynamicBpmDebugWindow window ([&] { ++closed; }, [] (double) {});
    EXPECT_FALSE (window.isVisible());
    EXPECT_EQ (window.getName(), "ZORVEL - Dynamic BPM Debugger");
    window.setMeasures (measures(), 120.0, 1.0, true, 0.0);
    // 9.0 would be row 4, but a hidden window ignores the call and keeps row 0, set from the time
    // given to setMeasures.
    window.highlightTime (9.0);
    EXPECT_EQ (window.getContent()->getHighlightedRow(), 0);
    window.closeButtonPressed();
    EXPECT_EQ (closed, 1);
    EXPECT_FALSE (window.isVisible());
}
