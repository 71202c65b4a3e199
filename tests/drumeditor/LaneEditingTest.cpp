/*
 * Drives a TrackLaneComponent with synthetic mouse events and checks what its model holds
 * afterwards. Fixture prepares a lane showing 0 to 4 s at 120 bpm and counts the two edit
 * callbacks; press, dragTo and release turn times into pixels, at 206 px per second over the 824
 * px body. A gesture has to run in that order, because an added hit is committed by the release.
 * The tables cover adding and dropping hits, the single tests the layout, the threshold line,
 * grabbing, deletion, peak snapping and a lane that refuses edits.
 */
#include "LaneTestSupport.h"
#include "drumeditor/LaneClusters.h"

using namespace LaneTest;

namespace
{
constexpr double beat = 0.5;   // 120 bpm

struct Fixture
{
    TrackLaneComponent lane;
    int beforeEdits = 0, edits = 0;

    // The name selects the lane's rules: below, HI-HATS fits a roll and SHAKER refuses edits. The
    // callbacks capture this, so a Fixture has to stay where it was built.
    explicit Fixture (const juce::String& name)
        : lane (name)
    {
        prepare (lane);
        lane.onBeforeEdit = [this] { ++beforeEdits; };
        lane.onHitsEdited = [this] { ++edits; };
    }
};
}

TEST (LaneLayout, InteractionLayoutOfATwoHundredPixelLane)
{
    const auto l = LaneInteractionLayout::make (0, 0, 1000, 200);
    EXPECT_EQ (l.T, 128);
    EXPECT_EQ (l.onsetTop, 65);
    EXPECT_EQ (l.onsetBottom, 136);
    EXPECT_EQ (l.onsetHeight, 71);
    // The line travels 66 px, 5 less than the onset height: 136 - 0.05 * 66 = 132.7.
    EXPECT_NEAR (l.thresholdLineY (0.05f), 132.7, 1e-4);
    // Positions above and below the area are clamped, so a drag that leaves it still yields a
    // threshold between 0 and 1.
    EXPECT_NEAR (l.thresholdForY (0.0), 1.0 - 5.0 / 66.0, 1e-6) << "the top of the area is not 1";
    EXPECT_EQ (l.thresholdForY (500.0), 0.0f);
    // The body gets what 168 px on the left and 8 px on the right leave: 1000 - 168 - 8 = 824.
    EXPECT_EQ (l.bodyLeft, 168);
    EXPECT_EQ (l.bodyWidth, 824);
    EXPECT_EQ (l.stripTop, 142);
    EXPECT_EQ (l.stripBottom, 192);

    // Here 170 - 168 - 8 would be negative. The width stops at 0, and hasBody() lets a caller
    // avoid dividing by it.
    const auto narrow = LaneInteractionLayout::make (0, 0, 170, 200);
    EXPECT_EQ (narrow.bodyWidth, 0);
    EXPECT_FALSE (narrow.hasBody());
    const auto r = LaneRenderLayout::make (0, 0, 1000, 200);
    EXPECT_EQ (r.waveform.h, 50);
    EXPECT_EQ (r.onset.y, 56);
    EXPECT_EQ (r.onset.h, 88);
    EXPECT_EQ (r.blocks.y, 150);
    EXPECT_EQ (r.blocks.h, 42);
}

TEST (LaneEditing, ThresholdGrabAndDrag)
{
    Fixture f ("KICK");
    float reported = -1.0f;
    int stateChanges = 0;
    f.lane.onThresholdChanged = [&] (float t) { reported = t; };
    f.lane.onStateChanged = [&] { ++stateChanges; };
    // The threshold starts at 0.05, so the line is at 132.7; a press near it is enough to take
    // hold.
    f.lane.mouseDown (mouse (f.lane, 500.0f, 141.0f, left()));   // 8.3 px below the line
    EXPECT_TRUE (f.lane.model.thresholdDragging);
    // The result fits 1 - (98 - 65) / 66 = 0.5, where 65 is the top of the onset area.
    f.lane.mouseDrag (mouse (f.lane, 500.0f, 98.0f, left(), true));
    EXPECT_FLOAT_EQ (f.lane.model.threshold, 0.5f);
    EXPECT_FLOAT_EQ (reported, 0.5f);
    EXPECT_EQ (stateChanges, 1);
    f.lane.mouseUp (mouse (f.lane, 500.0f, 103.0f, {}));
    EXPECT_FALSE (f.lane.model.thresholdDragging);
    // A threshold drag changes no hit, so neither edit callback may fire.
    EXPECT_EQ (f.beforeEdits, 0);
    EXPECT_EQ (f.edits, 0);
}

namespace
{
// Times are in seconds and grid steps in beats; analysis lists the hits present before the click.
struct AddCase
{
    const char* what;
    const char* lane;
    int snapId;
    std::vector<double> analysis;
    double click;
    double expectedTime, expectedGrid;
};
}

class LaneAdd : public ::testing::TestWithParam<AddCase>
{
};

TEST_P (LaneAdd, PlacesTheHitOnTheGridLineAtOrBeforeTheClick)
{
    const auto& c = GetParam();
    Fixture f (c.lane);
    // Without a notification no change callback runs, so the press has to pick up the id from the
    // combo itself.
    f.lane.snapCombo.setSelectedId (c.snapId, juce::dontSendNotification);
    juce::Array<double> times;
    for (double t : c.analysis)
        times.add (t);
    f.lane.setHits (times);
    press (f.lane, c.click);
    ASSERT_EQ (f.beforeEdits, 1) << c.what;
    // Between press and release the new hit is the grabbed one. The null check must stop the test,
    // since the next lines dereference g.
    const auto* g = f.lane.model.grabbed();
    ASSERT_NE (g, nullptr) << c.what;
    // The click passes through a float pixel position and back, so the time is compared with a
    // tolerance while the grid step is exact.
    EXPECT_NEAR (g->time, c.expectedTime, 1e-5) << c.what;
    EXPECT_DOUBLE_EQ (g->grid, c.expectedGrid) << c.what;
    EXPECT_TRUE (g->user);
    release (f.lane, c.click);
    EXPECT_EQ (f.lane.model.hits.size(), (int) c.analysis.size() + 1) << c.what;
    EXPECT_EQ (f.edits, 1) << "the added hit is committed on release";
}

// In the first case 1.2 s is 2.4 beats; the line before it is 2.25 beats, or 1.125 s, while
// rounding to the nearest would give 1.25 s. The roll case clicks 4 ms after a 1/24 line, two
// cells past the last roll hit, and still gets the roll's grid.
INSTANTIATE_TEST_SUITE_P (
    Table, LaneAdd,
    ::testing::Values (AddCase{ "Step snaps to the sixteenth before the click", "KICK", 6, {}, 1.2, 1.125, 0.25 },
                       AddCase{ "Beat snaps to the beat before", "KICK", 11, {}, 1.49, 1.0, 1.0 },
                       AddCase{ "(none) keeps the time", "KICK", 1, {}, 1.2, 1.2, 0.0 },
                       AddCase{ "inside a fitted hi-hat roll the roll's 1/24 grid wins",
                                "HI-HATS",
                                6,
                                { 2.0, 2.0 + beat / 24, 2.0 + 2 * beat / 24, 2.0 + 3 * beat / 24 },
                                2.0 + 5 * beat / 24 + 0.004,
                                2.0 + 5 * beat / 24,
                                1.0 / 24 },
                       AddCase{ "outside the roll the lane snap holds",
                                "HI-HATS",
                                6,
                                { 2.0, 2.0 + beat / 24, 2.0 + 2 * beat / 24, 2.0 + 3 * beat / 24 },
                                3.3,
                                3.25,
                                0.25 }));

TEST (LaneEditing, GrabTurnsAnAnalysisHitIntoAUserHitWithoutMovingIt)
{
    Fixture f ("SNARE");
    f.lane.setHits ({ 1.01, 3.0 });
    press (f.lane, 1.0 + 0.01);   // on the block at 1.0 s (quantised)
    ASSERT_EQ (f.lane.model.grabbedHit, 0);
    EXPECT_EQ (f.beforeEdits, 1);
    EXPECT_TRUE (f.lane.model.hits[0].user);
    // The hit takes a grid step but keeps its measured time of 1.01 s: quantising is a property
    // beside the time and does not overwrite it.
    EXPECT_DOUBLE_EQ (f.lane.model.hits[0].grid, 0.25);
    EXPECT_DOUBLE_EQ (f.lane.model.hits[0].time, 1.01);
    release (f.lane, 1.01);
    EXPECT_EQ (f.lane.model.hits.size(), 2);
    EXPECT_EQ (f.lane.model.grabbedHit, -1);
}

TEST (LaneEditing, RightClickDeletesAndCommits)
{
    Fixture f ("KICK");
    f.lane.setHits ({ 1.0, 2.0 });
    press (f.lane, 3.0, right());
    EXPECT_EQ (f.beforeEdits, 0) << "a right click on empty strip takes no snapshot";
    EXPECT_EQ (f.edits, 0);
    // 10 ms is about 2 px inside the block at 2.0 s. A deletion is complete on the press, so both
    // counters move without a release.
    press (f.lane, 2.01, right());
    EXPECT_EQ (f.beforeEdits, 1);
    EXPECT_EQ (f.edits, 1);
    ASSERT_EQ (f.lane.model.hits.size(), 1);
    EXPECT_DOUBLE_EQ (f.lane.model.hits[0].time, 1.0);
}

namespace
{
struct DropCase
{
    const char* what;
    LaneHit other;         // the hit already in the lane
    double grabbedStart;   // the hit that is dragged
    double dropAt;
    int expectedCount;
    double expectedGrid;   // of the dropped hit, when it stays
};
}

class LaneDrop : public ::testing::TestWithParam<DropCase>
{
};

TEST_P (LaneDrop, MergesOrSplitsOnTheFineGrid)
{
    const auto& c = GetParam();
    Fixture f ("KICK");
    // Peak snapping is off so that the drop position alone decides the time.
    f.lane.model.smartSnap = false;
    f.lane.replaceHits ({ c.other, LaneHit{ c.grabbedStart, true, 0.25 } });
    // Press and drag are both 0.01 s late. The grab offset cancels out, and the hit itself lands
    // on dropAt.
    press (f.lane, c.grabbedStart + 0.01);
    ASSERT_GE (f.lane.model.grabbedHit, 0) << c.what;
    dragTo (f.lane, c.dropAt + 0.01);
    release (f.lane, c.dropAt + 0.01);
    EXPECT_EQ (f.lane.model.hits.size(), c.expectedCount) << c.what;
    if (c.expectedCount == 2)
    {
        // The dropped hit is searched by its unrounded time: in the 1/24 case it stays 0.3 ms
        // behind the grid line, and only its grid field names the step.
        bool found = false;
        for (const auto& h : f.lane.model.hits)
            if (std::abs (h.time - c.dropAt) < 1e-5)
            {
                found = true;
                EXPECT_DOUBLE_EQ (h.grid, c.expectedGrid) << c.what;
            }
        EXPECT_TRUE (found) << c.what;
    }
    EXPECT_TRUE (std::is_sorted (f.lane.model.hits.begin(), f.lane.model.hits.end(),
                                 [] (const LaneHit& a, const LaneHit& b) { return a.time < b.time; }));
}

// 1.005 s is 2.01 beats, the same sixteenth as the hit at 1.0 s, so one hit remains. About 21 ms
// away the sixteenth is still shared, but the 1/24 step of 20.8 ms tells the two apart.
INSTANTIATE_TEST_SUITE_P (
    Table, LaneDrop,
    ::testing::Values (DropCase{ "a drop onto the same sixteenth merges", { 1.0, false, 0 }, 3.0, 1.005, 1, 0 },
                       DropCase{ "a drop 20 ms off an analysis hit splits onto 1/24",
                                 { 1.0, false, 0 },
                                 3.0,
                                 1.0 + beat / 24 + 0.0003,
                                 2,
                                 1.0 / 24 },
                       DropCase{ "a drop far from any hit keeps its step", { 1.0, false, 0 }, 3.0, 2.0, 2, 0.25 }));

TEST (LaneEditing, SmartSnapPullsTheHitOntoTheNearestPeak)
{
    Fixture f ("KICK");
    juce::Array<double> env;
    // A frame lasts 512 / 96000 s, about 5.33 ms, so 800 frames cover the whole 4 s view.
    env.insertMultiple (0, 0.0, 800);
    env.set (250, 1.0);   // 1.3333 s
    env.set (254, 0.5);
    f.lane.setOnsetEnvelope (env);
    f.lane.model.visibleEnvelopeMax = 1.0;
    f.lane.replaceHits ({ LaneHit{ 3.0, true, 0.25 } });
    press (f.lane, 3.01);
    // 1.36 s is 5 ms from frame 254 and 27 ms from frame 250. The nearer peak wins although it is
    // only half as high.
    dragTo (f.lane, 1.36 + 0.01);   // frame 255: the peak at 254 is nearer than 250
    EXPECT_NEAR (f.lane.model.hits[0].time, 254.0 * 512.0 / 96000.0, 1e-9);
    dragTo (f.lane, 1.328 + 0.01);   // frame 249: the peak at 250
    EXPECT_NEAR (f.lane.model.hits[0].time, 250.0 * 512.0 / 96000.0, 1e-9);
    dragTo (f.lane, 2.5 + 0.01);   // no peak within 25 ms: the mouse decides
    EXPECT_NEAR (f.lane.model.hits[0].time, 2.5, 1e-5);
    release (f.lane, 2.5);
}

// Both an add and a delete are refused before a snapshot is taken, so a refused gesture leaves no
// empty undo step behind.
TEST (LaneEditing, TheShakerTakesNoEditing)
{
    Fixture f ("SHAKER");
    f.lane.setHits ({ 1.0 });
    press (f.lane, 2.0);
    press (f.lane, 1.01, right());
    EXPECT_EQ (f.lane.model.hits.size(), 1);
    EXPECT_EQ (f.beforeEdits, 0);
}
