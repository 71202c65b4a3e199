/*
 * Tests mouse editing of one lane of hits: converting a position to a time, snapping to nearby
 * hits, and placing, dragging and deleting. A LaneDrag goes through press, drag and release on a
 * LaneHits list, and the caller refreshes its separate list of times after each drag step. That
 * list must stay sorted while a hit passes its neighbours.
 */
#include "extractor/TimelineHitEdit.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace TimelineHitEdit;

namespace
{
// Builds a lane of unedited hits, so a user flag seen later must come from the edit under test.
LaneHits lane (std::initializer_list<double> times)
{
    LaneHits hits;
    for (double t : times)
        hits.add ({ t, false, 0.0 });
    return hits;
}

bool sorted (const std::vector<double>& v)
{
    return std::is_sorted (v.begin(), v.end());
}
}

TEST (TimelineHitEdit, SnapRules)
{
    const std::vector<double> list{ 1.0, 1.04, 2.0 };
    // 1.03 is 10 ms from 1.04 and 30 ms from 1.0, so the nearer one wins. With nothing within 50
    // ms, as for 1.5, the time comes back unchanged.
    EXPECT_DOUBLE_EQ (snap (list, 1.03), 1.04);
    EXPECT_DOUBLE_EQ (snap (list, 1.02), 1.0 + 0.0);   // equal distance 0.02: the first
    EXPECT_DOUBLE_EQ (snap (list, 1.5), 1.5);
    EXPECT_DOUBLE_EQ (snap (list, 1.03, 1), 1.0);   // the excluded entry is skipped
    // Half of the width is half of the time range: 10 + 50 / 100 * 2 = 11. A width of 0 gives the
    // start instead of a division by zero, and an empty range counts as 0.1 s long, so its right
    // edge is 5.1.
    EXPECT_DOUBLE_EQ (timeAt (150.0f, 100.0f, 100.0f, 10.0, 12.0), 11.0);
    EXPECT_DOUBLE_EQ (timeAt (150.0f, 100.0f, 0.0f, 10.0, 12.0), 10.0);
    EXPECT_DOUBLE_EQ (timeAt (200.0f, 100.0f, 100.0f, 5.0, 5.0), 5.1);
}

TEST (TimelineHitEdit, AHitDragged20msMoves20ms)
{
    auto hits = lane ({ 1.0, 2.0, 3.0 });
    auto times = timesOf (hits);
    LaneDrag drag;
    int undoSteps = 0;
    // Pressing on an existing hit grabs it, and the undo callback runs here, once for the whole
    // drag and not for each step.
    const auto r = drag.press (hits, 2.0, times, Button::left, 0.25, [&] { ++undoSteps; });
    EXPECT_TRUE (r.moved);
    EXPECT_EQ (undoSteps, 1);
    for (int step = 1; step <= 4; ++step)
    {
        // The list still contains the dragged hit, 5 ms away from the new position. Unless
        // snapping leaves it out, the hit would be pulled back on every step and could not move
        // slowly.
        drag.drag (hits, 2.0 + 0.005 * step, times);
        times = timesOf (hits);   // the editor copies the lane back into the lists after each step
        EXPECT_TRUE (sorted (times));
    }
    const auto done = drag.release (hits);
    EXPECT_TRUE (done.moved && done.structural);
    times = timesOf (hits);
    EXPECT_TRUE (sorted (times));
    EXPECT_EQ (times.size(), 3u);
    EXPECT_NEAR (times[1], 2.02, 1e-12);
    EXPECT_TRUE (hits[1].user);
    EXPECT_FALSE (drag.isDragging());
}

TEST (TimelineHitEdit, DraggingPastNeighboursKeepsListsSorted)
{
    auto hits = lane ({ 1.0, 1.2, 1.4 });
    auto times = timesOf (hits);
    LaneDrag drag;
    drag.press (hits, 1.0, times, Button::left, 0.0);
    // The targets are 100 ms or more from the other hits, so nothing snaps. The hit passes 1.2 and
    // then 1.4 and finally jumps back to the front, so its index changes while LaneDrag has to
    // keep hold of the same hit.
    for (double t : { 1.1, 1.3, 1.5, 1.7, 0.5 })
    {
        drag.drag (hits, t, times);
        times = timesOf (hits);
        EXPECT_TRUE (sorted (times)) << t;
    }
    drag.release (hits);
    times = timesOf (hits);
    EXPECT_EQ (times, (std::vector<double>{ 0.5, 1.2, 1.4 }));
}

TEST (TimelineHitEdit, SnapsOntoOtherHitsButNotItself)
{
    auto hits = lane ({ 1.0, 1.5 });
    auto times = timesOf (hits);
    LaneDrag drag;
    drag.press (hits, 1.0, times, Button::left, 0.0);
    drag.drag (hits, 1.47, times);   // within 50 ms of the other hit: snaps onto it
    EXPECT_DOUBLE_EQ (drag.dragTime(), 1.5);
}

TEST (TimelineHitEdit, PlaceAndDelete)
{
    auto hits = lane ({ 1.0 });
    LaneDrag drag;
    // A left press with no hit nearby adds one, and the grid value passed in is stored with it.
    auto r = drag.press (hits, 3.3, timesOf (hits), Button::left, 0.5);
    EXPECT_TRUE (r.structural);
    drag.release (hits);
    ASSERT_EQ (hits.size(), 2);
    EXPECT_DOUBLE_EQ (hits[1].time, 3.3);   // nothing within 50 ms: exactly under the mouse
    EXPECT_TRUE (hits[1].user);
    EXPECT_DOUBLE_EQ (hits[1].grid, 0.5);

    int undoSteps = 0;
    // The hit at 1.0 is found from 1.05, so the deleting click need not be exact.
    r = drag.press (hits, 1.05, timesOf (hits), Button::right, 0.0, [&] { ++undoSteps; });
    EXPECT_TRUE (r.structural);
    EXPECT_EQ (undoSteps, 1);
    EXPECT_EQ (timesOf (hits), (std::vector<double>{ 3.3 }));

    r = drag.press (hits, 9.0, timesOf (hits), Button::right, 0.0, [&] { ++undoSteps; });
    EXPECT_FALSE (r.structural);
    EXPECT_EQ (undoSteps, 1);   // nothing to delete: no undo step
    r = drag.press (hits, 9.0, timesOf (hits), Button::other, 0.0);
    EXPECT_FALSE (r.moved || r.structural);
}

// Names ignore case, a version suffix such as "_V2" leads to the base instrument's lane, and
// unknown or empty names give -1.
TEST (TimelineHitEdit, LaneNames)
{
    const struct
    {
        const char* name;
        int lane;
    } cases[] = {
        { "Kick", 0 },   { "Snare", 1 },   { "Hats", 2 }, { "Hi-Hats", 2 }, { "Open Hat", 4 },
        { "O HAT", 4 },  { "Ride", 5 },    { "Toms", 3 }, { "Clap", 6 },    { "Crash", 7 },
        { "Shaker", 8 }, { "Kick_V2", 0 }, { "", -1 },    { "SPLASH", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (laneChannelForSampleName (c.name), c.lane) << c.name;
}
