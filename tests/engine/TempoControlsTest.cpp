/*
 * Checks the tempo and grid state behind the tempo box, without any user interface. Most tests
 * start from one dynamic, already matched state, change a few fields, call one operation and
 * compare the fields it may and may not touch. The box holds 30 to 240, while the base grid tempo
 * may lie outside that range, so the two are compared separately. The last test covers a function
 * without state that places the playhead and the visible range.
 */
#include "engine/TempoControls.h"
#include <gtest/gtest.h>
#include <limits>

namespace
{
// The three tempos differ on purpose: a wrong source shows at once, as 117.3 can only be the
// untouched box, 120 the base grid and 121 the analysed tempo.
TempoControls dynamicMatched()
{
    TempoControls t;
    t.tempoBox = 117.3;
    t.baseGridBpm = 120.0;
    t.originalBpm = 121.0;
    t.dynamicMode = true;
    t.matchedBpmState = true;
    return t;
}
}

TEST (TempoControls, BoxRangeClampsAndReplacesNaN)
{
    struct Case
    {
        double in, out;
    };
    // Infinities go to the nearer limit, but NaN compares false with both limits and would slip
    // through a plain clamp, so it needs a value of its own, 120.
    const Case cases[] = { { 10.0, 30.0 },
                           { 30.0, 30.0 },
                           { 128.5, 128.5 },
                           { 600.0, 240.0 },
                           { std::numeric_limits<double>::infinity(), 240.0 },
                           { -std::numeric_limits<double>::infinity(), 30.0 },
                           { std::numeric_limits<double>::quiet_NaN(), 120.0 } };
    for (const auto& c : cases)
        EXPECT_EQ (TempoControls::clampToBox (c.in), c.out) << c.in;
}

TEST (TempoControls, EditingTheBoxInDynamicModeSwitchesToAFixedGridAtThatTempo)
{
    auto t = dynamicMatched();
    t.tempoBox = 96.0;
    EXPECT_TRUE (t.tempoBoxEdited (false));
    EXPECT_FALSE (t.dynamicMode);
    EXPECT_FALSE (t.matchedBpmState);
    EXPECT_EQ (t.baseGridBpm, 96.0);
    EXPECT_EQ (t.matchButtonText(), "Match");

    // Written by "Match": nothing changes but the box.
    auto s = dynamicMatched();
    // The flag alone separates the two halves: the same box value of 96 leaves mode, match and
    // base grid as they were.
    s.tempoBox = 96.0;
    EXPECT_FALSE (s.tempoBoxEdited (true));
    EXPECT_TRUE (s.dynamicMode);
    EXPECT_TRUE (s.matchedBpmState);
    EXPECT_EQ (s.baseGridBpm, 120.0);
}

TEST (TempoControls, MatchOnlyInDynamicModeWithAnAverageAndNotYetMatched)
{
    struct Case
    {
        const char* what;
        bool dynamic;
        bool matched;
        double average;
        bool applies;
        double box;
    };
    const Case cases[] = {
        { "dynamic, unmatched", true, false, 131.25, true, 131.25 },
        { "clamped into the box", true, false, 300.0, true, 240.0 },
        { "fixed mode", false, false, 131.25, false, 117.3 },
        { "already matched", true, true, 131.25, false, 117.3 },
        { "no average", true, false, 0.0, false, 117.3 },
    };
    for (const auto& c : cases)
    {
        auto t = dynamicMatched();
        t.dynamicMode = c.dynamic;
        t.matchedBpmState = c.matched;
        EXPECT_EQ (t.match (c.average), c.applies) << c.what;
        EXPECT_EQ (t.tempoBox, c.box) << c.what;
        // A refused match must not clear a match made before, so the state afterwards is the old
        // flag or the new success.
        EXPECT_EQ (t.matchedBpmState, c.matched || c.applies) << c.what;
        EXPECT_EQ (t.matchButtonText(), juce::String (c.matched || c.applies ? "Matched" : "Match"));
    }
}

TEST (TempoControls, SwitchingTheDynamicGridOffClearsTheMatchAndRestoresTheBaseTempo)
{
    auto t = dynamicMatched();
    // The base tempo of 300 lies outside the box range, so both the returned value and the box
    // show it clamped to 240.
    t.baseGridBpm = 300.0;
    EXPECT_EQ (t.setDynamicMode (false), 240.0);
    EXPECT_FALSE (t.matchedBpmState);
    EXPECT_EQ (t.tempoBox, 240.0);

    auto u = dynamicMatched();
    u.baseGridBpm = 0.0;
    EXPECT_EQ (u.setDynamicMode (false), 0.0);
    EXPECT_EQ (u.tempoBox, 117.3);   // no base tempo: the box keeps its value

    TempoControls v;
    v.matchedBpmState = false;
    EXPECT_EQ (v.setDynamicMode (true), 0.0);
    EXPECT_TRUE (v.dynamicMode);
}

TEST (TempoControls, ResetGridReturnsToTheAnalysis)
{
    auto t = dynamicMatched();
    // The analysed 250 goes unclamped into the base grid and clamped to 240 into the box. Both
    // times fall back to -1, which stands for none, because 0 s is a valid position.
    t.originalBpm = 250.0;
    t.gridOffset = 0.3;
    t.gridShift = -0.1;
    t.pivotTime = 12.0;
    t.primaryAnchor = 11.9;
    t.secondaryAnchors = { 40.0, 80.0 };
    EXPECT_TRUE (t.resetGrid());
    EXPECT_EQ (t.baseGridBpm, 250.0);
    EXPECT_EQ (t.tempoBox, 240.0);
    EXPECT_FALSE (t.matchedBpmState);
    EXPECT_EQ (t.gridOffset, 0.0);
    EXPECT_EQ (t.gridShift, 0.0);
    EXPECT_EQ (t.pivotTime, -1.0);
    EXPECT_EQ (t.primaryAnchor, -1.0);
    EXPECT_TRUE (t.secondaryAnchors.isEmpty());
    EXPECT_TRUE (t.dynamicMode);   // the mode stays

    auto u = dynamicMatched();
    // Without an analysed tempo there is nothing to return to, so the reset is refused as a whole
    // and even the offset stays.
    u.originalBpm = 0.0;
    u.gridOffset = 0.3;
    EXPECT_FALSE (u.resetGrid());
    EXPECT_EQ (u.gridOffset, 0.3);
    EXPECT_TRUE (u.matchedBpmState);
}

TEST (TempoControls, TappedTempoClearsTheMatchAndClampsIntoTheBox)
{
    auto t = dynamicMatched();
    t.tappedTempo (600.0);
    EXPECT_EQ (t.tempoBox, 240.0);
    EXPECT_FALSE (t.matchedBpmState);
}

TEST (TempoControls, MeasureClickMovesThePlayheadAndKeepsItInView)
{
    struct Case
    {
        const char* what;
        double click, start, end, playhead, newStart, newEnd;
    };
    // The view keeps its width of 40 s. A click at 100 puts the start at 100 - 40 / 4 = 90. A
    // click at 195 would give 185 to 225, so the view slides back to 160 to 200, and at 5 the
    // start of -5 becomes 0.
    const Case cases[] = {
        { "inside the view: the view stays", 30.0, 20.0, 60.0, 30.0, 20.0, 60.0 },
        { "after the view: a quarter width before the playhead", 100.0, 20.0, 60.0, 100.0, 90.0, 130.0 },
        { "before the view, near the start: from 0 s", 5.0, 20.0, 60.0, 5.0, 0.0, 40.0 },
        { "near the end: the view ends at the track end", 195.0, 20.0, 60.0, 195.0, 160.0, 200.0 },
        { "past the end: clamped to the track", 250.0, 20.0, 60.0, 200.0, 160.0, 200.0 },
        { "before 0 s", -3.0, 20.0, 60.0, 0.0, 0.0, 40.0 },
    };
    for (const auto& c : cases)
    {
        const auto j = TempoControls::measureClicked (c.click, 200.0, c.start, c.end);
        EXPECT_DOUBLE_EQ (j.playhead, c.playhead) << c.what;
        EXPECT_DOUBLE_EQ (j.viewStart, c.newStart) << c.what;
        EXPECT_DOUBLE_EQ (j.viewEnd, c.newEnd) << c.what;
    }
}
