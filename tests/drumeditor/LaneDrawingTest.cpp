#include "LaneTestSupport.h"
#include "drumeditor/LaneDrawingRules.h"
#include "drumeditor/LaneRenderKey.h"

using namespace LaneTest;

namespace
{
struct StepCase
{
    const char* what;
    double sub, b0, b1, width;
    double start, step;
};
}

class GridLineRule : public ::testing::TestWithParam<StepCase> {};

TEST_P (GridLineRule, StepFollowsTheZoom)
{
    const auto& c = GetParam();
    const auto s = LaneDrawingRules::gridLineStep (c.sub, c.b0, c.b1, c.width);
    EXPECT_DOUBLE_EQ (s.step, c.step) << c.what;
    EXPECT_DOUBLE_EQ (s.start, c.start) << c.what;
}

INSTANTIATE_TEST_SUITE_P (Table, GridLineRule, ::testing::Values (
    StepCase { "sixteenths when they are wide enough", 0.25, 1.1, 9.0, 800.0, 1.0, 0.25 },
    StepCase { "beats when a sixteenth would be under 4.5 px", 0.25, 1.1, 57.0, 800.0, 1.0, 1.0 },
    StepCase { "bars when a beat is under 12 px", 0.25, 5.0, 105.0, 800.0, 4.0, 4.0 },
    StepCase { "no snap draws the grid as sixteenths", 0.0, 0.0, 8.0, 800.0, 0.0, 0.25 },
    StepCase { "more than 1500 lines fall back to bars", 1.0 / 24.0, 0.0, 70.0, 20000.0, 0.0, 4.0 }
));

TEST (GateRegions, RunsWidenByAttackAndReleaseAndMerge)
{
    // Frames of 1/187.5 s; open runs at frames 10..12 and 20..21, and one open at the end.
    juce::Array<double> env;
    env.insertMultiple (0, 0.0, 40);
    for (int f : { 10, 11, 12, 20, 21, 39 })
        env.set (f, 1.0);
    const double secs = 40 * 512.0 / 96000.0;
    const double fr = 512.0 / 96000.0;
    const auto r = LaneDrawingRules::gateRegions (env, secs, 1.0, 0.5f, 0.0, secs, 10.0, 30.0);
    ASSERT_EQ (r.raw.size(), 3u);
    EXPECT_NEAR (r.raw[0].start, 10 * fr, 1e-12);
    EXPECT_NEAR (r.raw[0].end, 13 * fr, 1e-12);
    EXPECT_NEAR (r.raw[1].start, 20 * fr, 1e-12);
    EXPECT_NEAR (r.raw[2].start, 39 * fr, 1e-12);
    EXPECT_NEAR (r.raw[2].end, 39 * fr, 1e-12) << "a run open at the last frame ends there";
    // 13 fr + 30 ms reaches past 20 fr - 10 ms: the first two gated regions merge.
    ASSERT_EQ (r.gated.size(), 2u);
    EXPECT_NEAR (r.gated[0].start, 10 * fr - 0.010, 1e-12);
    EXPECT_NEAR (r.gated[0].end, 22 * fr + 0.030, 1e-12);
    EXPECT_NEAR (r.gated[1].start, 39 * fr - 0.010, 1e-12);

    const auto none = LaneDrawingRules::gateRegions ({}, 1.0, 1.0, 0.5f, 0.0, 1.0, 2.0, 50.0);
    EXPECT_TRUE (none.raw.empty());
    EXPECT_TRUE (none.gated.empty());
}

TEST (LaneRenderKey, RedrawsOnlyWhenAnInputChanges)
{
    TrackLaneComponent lane ("SNARE");
    prepare (lane);
    lane.setHits ({ 1.0, 2.0 });
    juce::Image image (juce::Image::ARGB, 1000, 200, true);
    auto paint = [&]
    {
        juce::Graphics g (image);
        lane.paint (g);
        return lane.imageRebuilds();
    };
    EXPECT_EQ (paint(), 1);
    EXPECT_EQ (paint(), 1) << "nothing changed";

    lane.setPlayhead (1.5);
    lane.model.smartSnap = false;
    lane.muteButton.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint(), 1) << "playhead, smart snap and mute do not redraw the body";

    juce::Array<double> env;
    env.insertMultiple (0, 0.2, 700);
    lane.setOnsetEnvelope (env);
    EXPECT_EQ (paint(), 2);
    lane.setOnsetEnvelope (env);   // a new envelope of the same length
    EXPECT_EQ (paint(), 3);

    BeatGrid grid;
    grid.set ({ 0.0, 0.5, 1.0, 1.5, 2.0 }, 120.0, 0.0);
    lane.setViewRange (0.0, 4.0, 120.0, 0.0, grid);
    EXPECT_EQ (paint(), 4);
    grid.set ({ 0.0, 0.5, 1.02, 1.5, 2.0 }, 120.0, 0.0);   // an edited beat, same count
    lane.setViewRange (0.0, 4.0, 120.0, 0.0, grid);
    EXPECT_EQ (paint(), 5);

    lane.model.hits.getReference (0).time = 1.01;
    EXPECT_EQ (paint(), 6);
    lane.model.threshold = 0.3f;
    EXPECT_EQ (paint(), 7);
    lane.model.viewStart += 1e-6;
    EXPECT_EQ (paint(), 7) << "within the tolerance";
}

TEST (LaneRenderKey, HashCoversOnlyTheHitsNearTheView)
{
    juce::Array<LaneHit> hits;
    hits.add ({ 1.0, false, 0.0 });
    hits.add ({ 9.0, true, 0.25 });
    const auto h = LaneRenderKey::hashHits (hits, 0.0, 4.0);
    hits.getReference (1).time = 9.5;
    EXPECT_EQ (LaneRenderKey::hashHits (hits, 0.0, 4.0), h);
    hits.getReference (0).user = true;
    EXPECT_NE (LaneRenderKey::hashHits (hits, 0.0, 4.0), h);
    EXPECT_EQ (LaneRenderKey::hashHits ({}, 0.0, 4.0), 2166136261u);
}

TEST (LaneDrawing, WithoutEnvelopeEveryHitIsDrawn)
{
    // The export and the picking keep hits when there is no envelope; the drawing must
    // show them too. Count the red analysis markers in the onset panel.
    TrackLaneComponent lane ("KICK");
    prepare (lane);
    lane.setHits ({ 0.5, 1.5, 2.5 });
    juce::Image image (juce::Image::ARGB, 1000, 200, true);
    {
        juce::Graphics g (image);
        lane.paint (g);
    }
    int markers = 0;
    const int y = 56 + 88 - 5;   // the dot row of a hit without envelope
    bool inside = false;
    for (int x = 160; x < 1000; ++x)
    {
        const auto p = image.getPixelAt (x, y);
        const bool red = p.getRed() > 200 && p.getGreen() < 80 && p.getBlue() < 80;
        if (red && ! inside)
            ++markers;
        inside = red;
    }
    EXPECT_EQ (markers, 3);
}

TEST (LaneRenderKey, ControlsSetWithoutNotificationStillRedraw)
{
    TrackLaneComponent lane ("RIDE");
    prepare (lane);
    juce::Image image (juce::Image::ARGB, 1000, 200, true);
    auto paint = [&]
    {
        juce::Graphics g (image);
        lane.paint (g);
        return lane.imageRebuilds();
    };
    EXPECT_EQ (paint(), 1);
    lane.releaseKnob.setValue (200.0, juce::dontSendNotification);   // as a session restore does
    EXPECT_EQ (paint(), 2);
    EXPECT_DOUBLE_EQ (lane.model.releaseMs, 200.0);
    lane.snapCombo.setSelectedId (12, juce::dontSendNotification);
    EXPECT_EQ (paint(), 3);
    EXPECT_EQ (lane.model.snapId, 12);
}
