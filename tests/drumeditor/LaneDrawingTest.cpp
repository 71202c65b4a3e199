/*
 * Covers lane drawing at three levels: the pure rules that turn beats, envelopes and pixel
 * positions into geometry, the render key that decides whether a kept picture is still valid, and
 * the pixels of painted lanes. The lane tests paint into an image, then read rebuild counters or
 * probe colours at computed positions. The counters add up over a lane's life, so the order of the
 * paints within a test matters.
 */
#include "LaneTestSupport.h"
#include "drumeditor/LaneDrawingRules.h"
#include "drumeditor/LaneRenderKey.h"
#include <functional>
#include <limits>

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

class GridLineRule : public ::testing::TestWithParam<StepCase>
{
};

TEST_P (GridLineRule, StepFollowsTheZoom)
{
    const auto& c = GetParam();
    const auto s = LaneDrawingRules::gridLineStep (c.sub, c.b0, c.b1, c.width);
    EXPECT_DOUBLE_EQ (s.step, c.step) << c.what;
    EXPECT_DOUBLE_EQ (s.start, c.start) << c.what;
}

// The step follows from pixels per beat. In the first row 800 / 7.9 is about 101 px, so a
// sixteenth gets 25 px. In the second 800 / 55.9 is about 14.3 px, which leaves a sixteenth 3.6 px
// but a beat enough. In the third a beat has only 8 px. The start is rounded down to a multiple of
// the step, so 5.0 with bars starts at 4.0. The last row has wide enough lines, about 11.9 px, but
// 70 * 24 = 1680 of them.
INSTANTIATE_TEST_SUITE_P (
    Table, GridLineRule,
    ::testing::Values (StepCase{ "sixteenths when they are wide enough", 0.25, 1.1, 9.0, 800.0, 1.0, 0.25 },
                       StepCase{ "beats when a sixteenth would be under 4.5 px", 0.25, 1.1, 57.0, 800.0, 1.0, 1.0 },
                       StepCase{ "bars when a beat is under 12 px", 0.25, 5.0, 105.0, 800.0, 4.0, 4.0 },
                       StepCase{ "no snap draws the grid as sixteenths", 0.0, 0.0, 8.0, 800.0, 0.0, 0.25 },
                       StepCase{ "more than 1500 lines fall back to bars", 1.0 / 24.0, 0.0, 70.0, 20000.0, 0.0, 4.0 }));

TEST (GateRegions, RunsWidenByAttackAndReleaseAndMerge)
{
    // Frames of 1/187.5 s; open runs at frames 10..12 and 20..21, and one open at the end.
    juce::Array<double> env;
    env.insertMultiple (0, 0.0, 40);
    for (int f : { 10, 11, 12, 20, 21, 39 })
        env.set (f, 1.0);
    // The length is exactly the 40 frames, so frame n starts at n * fr and the expected times can
    // be written in frames.
    const double secs = 40 * 512.0 / 96000.0;
    const double fr = 512.0 / 96000.0;
    const auto r = LaneDrawingRules::gateRegions (env, secs, 1.0, 0.5f, 0.0, secs, 10.0, 30.0);
    ASSERT_EQ (r.raw.size(), 3u);
    EXPECT_NEAR (r.raw[0].start, 10 * fr, 1e-12);
    // A run ends at the start of the first closed frame, so frames 10 to 12 end at 13 * fr.
    EXPECT_NEAR (r.raw[0].end, 13 * fr, 1e-12);
    EXPECT_NEAR (r.raw[1].start, 20 * fr, 1e-12);
    EXPECT_NEAR (r.raw[2].start, 39 * fr, 1e-12);
    EXPECT_NEAR (r.raw[2].end, 39 * fr, 1e-12) << "a run open at the last frame ends there";
    // 13 fr + 30 ms reaches past 20 fr - 10 ms: the first two gated regions merge.
    ASSERT_EQ (r.gated.size(), 2u);
    // In numbers, 13 fr + 30 ms is about 99.3 ms and 20 fr - 10 ms about 96.7 ms, so they overlap.
    // The merged region ends at about 147.3 ms, well before the last one starts at 198 ms, which
    // therefore stays apart.
    EXPECT_NEAR (r.gated[0].start, 10 * fr - 0.010, 1e-12);
    EXPECT_NEAR (r.gated[0].end, 22 * fr + 0.030, 1e-12);
    EXPECT_NEAR (r.gated[1].start, 39 * fr - 0.010, 1e-12);

    // An empty envelope gives no regions at all, rather than one over the whole view.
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
    // Paints once and returns the running total of image rebuilds, so an unchanged number means
    // the kept picture was used.
    auto paint = [&]
    {
        juce::Graphics g (image);
        lane.paint (g);
        return lane.imageRebuilds();
    };
    EXPECT_EQ (paint(), 1);
    EXPECT_EQ (paint(), 1) << "nothing changed";

    lane.setPlayhead (1.5);
    // These are written straight to the model and the button; the next paint must find that none
    // of them belongs to the body's picture.
    lane.model.smartSnap = false;
    lane.muteButton.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paint(), 1) << "playhead, smart snap and mute do not redraw the body";

    juce::Array<double> env;
    env.insertMultiple (0, 0.2, 700);
    lane.setOnsetEnvelope (env);
    EXPECT_EQ (paint(), 2);
    // The contents are equal too, so the redraw must come from the call to setOnsetEnvelope and
    // not from comparing lengths or values.
    lane.setOnsetEnvelope (env);   // a new envelope of the same length
    EXPECT_EQ (paint(), 3);

    BeatGrid grid;
    grid.set ({ 0.0, 0.5, 1.0, 1.5, 2.0 }, 120.0, 0.0);
    lane.setViewRange (0.0, 4.0, 120.0, 0.0, grid);
    EXPECT_EQ (paint(), 4);
    // Only the third beat moves, by 20 ms. A key that compared just the number of beats would keep
    // the old grid lines.
    grid.set ({ 0.0, 0.5, 1.02, 1.5, 2.0 }, 120.0, 0.0);   // an edited beat, same count
    lane.setViewRange (0.0, 4.0, 120.0, 0.0, grid);
    EXPECT_EQ (paint(), 5);

    // No setter runs here, so the change is noticed only because paint compares the hits
    // themselves.
    lane.model.hits.getReference (0).time = 1.01;
    EXPECT_EQ (paint(), 6);
    lane.model.threshold = 0.3f;
    EXPECT_EQ (paint(), 7);
    // View times are compared with a tolerance, so a rounding difference of a microsecond does not
    // cost a redraw.
    lane.model.viewStart += 1e-6;
    EXPECT_EQ (paint(), 7) << "within the tolerance";
}

TEST (LaneRenderKey, HashCoversOnlyTheHitsNearTheView)
{
    juce::Array<LaneHit> hits;
    hits.add ({ 1.0, false, 0.0 });
    hits.add ({ 9.0, true, 0.25 });
    const auto h = LaneRenderKey::hashHits (hits, 0.0, 4.0);
    // The hit at 9 s lies far outside the view of 0 to 4 s, so moving it must leave the hash
    // alone.
    hits.getReference (1).time = 9.5;
    EXPECT_EQ (LaneRenderKey::hashHits (hits, 0.0, 4.0), h);
    // The user flag counts as well as the time, since it changes the colour a hit is drawn in.
    hits.getReference (0).user = true;
    EXPECT_NE (LaneRenderKey::hashHits (hits, 0.0, 4.0), h);
    // With no hits the hash keeps its fixed starting value.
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
        // Only the step from not red to red counts, so a dot several pixels wide is one marker.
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
    // Without a notification no listener copies the value into the model, so paint has to read the
    // controls itself before it compares keys.
    lane.releaseKnob.setValue (200.0, juce::dontSendNotification);   // as a session restore does
    EXPECT_EQ (paint(), 2);
    // The model must hold the new value after the paint, not just the picture.
    EXPECT_DOUBLE_EQ (lane.model.releaseMs, 200.0);
    lane.snapCombo.setSelectedId (12, juce::dontSendNotification);
    EXPECT_EQ (paint(), 3);
    EXPECT_EQ (lane.model.snapId, 12);
}

TEST (LaneDrawingRules, StackedLinesDarkenAsDrawingThemOneByOneWould)
{
    // 1.5 px lines at alpha 0.6: centred on 10.75 one covers column 10 whole and halves of 9
    // and 11; a second one on the same spot leaves 1 - 0.4^2.
    const auto one = LaneDrawingRules::stackedLineOpacity ({ 10.75f }, 1.5f, 0.6f, 20);
    EXPECT_FLOAT_EQ (one[10], 0.6f);
    EXPECT_FLOAT_EQ (one[9], 0.0f);
    EXPECT_FLOAT_EQ (one[11], 0.3f);
    EXPECT_FLOAT_EQ (one[12], 0.0f);
    const auto two = LaneDrawingRules::stackedLineOpacity ({ 10.75f, 10.75f }, 1.5f, 0.6f, 20);
    // Each line lets 0.4 through, so two leave 0.4 * 0.4 = 0.16 and the opacity is 0.84, not the
    // sum 1.2.
    EXPECT_NEAR (two[10], 1.0f - 0.16f, 1e-6);
    // The line at -0.25 spans -1.0 to 0.5 and covers half of column 0. The one at 19.9 starts at
    // 19.15 and covers 0.85 of column 19. The NaN position must add nothing and must not become an
    // index.
    const auto edges = LaneDrawingRules::stackedLineOpacity ({ -0.25f, 19.9f, std::numeric_limits<float>::quiet_NaN() },
                                                             1.5f, 0.6f, 20);
    EXPECT_FLOAT_EQ (edges[0], 0.6f * 0.5f) << "cut at the first column";
    EXPECT_NEAR (edges[19], 0.6f * 0.85f, 1e-6) << "and at the last";
}

TEST (LaneDrawingRules, OverlappingBlocksShowWhatTheLaterOnesLeave)
{
    // A 3 px block at 10: fill over 10..13, outline 10.5..12.5.
    const auto one = LaneDrawingRules::overlappingBlocks ({ 10.0f }, 3.0f, 20);
    for (int c : { 10, 11, 12 })
        EXPECT_FLOAT_EQ (one.fill[(size_t) c], 1.0f) << c;
    EXPECT_FLOAT_EQ (one.fill[13], 0.0f);
    EXPECT_FLOAT_EQ (one.outline[10], 0.5f);
    EXPECT_FLOAT_EQ (one.outline[11], 1.0f);
    EXPECT_FLOAT_EQ (one.outline[12], 0.5f);

    // One at 11 over it (given in any order): the first shows only over 10..11, where its
    // outline covers the second half of column 10; the later block's fill covers its outline.
    const auto two = LaneDrawingRules::overlappingBlocks ({ 11.0f, 10.0f }, 3.0f, 20);
    EXPECT_FLOAT_EQ (two.outline[10], 0.5f);
    EXPECT_FLOAT_EQ (two.outline[11], 0.5f);
    EXPECT_FLOAT_EQ (two.outline[12], 1.0f);
    EXPECT_FLOAT_EQ (two.outline[13], 0.5f);
    for (int c = 10; c <= 13; ++c)
        EXPECT_FLOAT_EQ (two.fill[(size_t) c], 1.0f) << c;
    EXPECT_FLOAT_EQ (two.fill[14], 0.0f);
}

TEST (LaneDrawingRules, OverlappingSpansJoinTouchingOnesStayApart)
{
    using S = LaneDrawingRules::PixelSpan;
    const std::vector<S> joined =
        LaneDrawingRules::joinOverlappingSpans ({ { 2, 5 }, { 4, 8 }, { 6, 7 }, { 8, 9 }, { 12, 12 }, { 13, 15 } });
    const std::vector<S> expected{ { 2, 8 }, { 8, 9 }, { 13, 15 } };
    EXPECT_EQ (joined, expected);
    EXPECT_TRUE (LaneDrawingRules::joinOverlappingSpans ({}).empty());
}

TEST (LaneDrawingRules, HitsGoByColumnWhereTheGridShowsBarsOnly)
{
    EXPECT_FALSE (LaneDrawingRules::drawsByColumn (0.0, 8.0, 840.0)) << "four seconds at 120 bpm";
    EXPECT_FALSE (LaneDrawingRules::drawsByColumn (0.0, 64.0, 840.0)) << "sixteen bars";
    EXPECT_TRUE (LaneDrawingRules::drawsByColumn (0.0, 1200.0, 840.0)) << "ten minutes";
    // At 70 beats in 840 px a beat has exactly 12 px, right at the limit of the bars rule. The
    // test fixes no answer here, only that both functions decide alike, so hits and grid change
    // style at the same zoom.
    EXPECT_EQ (LaneDrawingRules::drawsByColumn (0.0, 70.0, 840.0),
               LaneDrawingRules::gridLineStep (0.25, 0.0, 70.0, 840.0).step == 4.0);
}

TEST (LaneRenderKey, BackdropKeepsOnlyGridAndWaveformInputs)
{
    // Each field gets a value of its own first, so that every change made below is a real
    // difference from it.
    LaneRenderKey k;
    k.width = 1000;
    k.height = 200;
    k.scalePercent = 100;
    k.viewStart = 0.0;
    k.viewEnd = 4.0;
    k.bpm = 120.0;
    k.gridOffset = 0.0;
    k.threshold = 0.05;
    k.attack = 2.0;
    k.release = 50.0;
    k.totalLength = 10.0;
    k.finishedSamples = 441000;
    k.snapId = 6;
    k.envelopeFrames = 700;
    k.hitCount = 3;
    k.hitsHash = 99u;
    k.gridHasBeats = true;
    k.envelopeGeneration = 4;
    k.beatTimesHash = 7u;
    k.waveformGeneration = 2;
    const auto base = k.backdropInputs();

    // These fields affect only the hits and the gate drawing. Changing them must leave the
    // backdrop valid while the full key no longer matches, so the content is redrawn over the kept
    // grid and waveform.
    auto content = k;
    content.threshold = 0.5;
    content.attack = 9.0;
    content.release = 90.0;
    content.envelopeFrames = 10;
    content.hitCount = 4;
    content.hitsHash = 1u;
    content.envelopeGeneration = 5;
    EXPECT_TRUE (content.backdropInputs().matches (base));
    EXPECT_FALSE (content.matches (k));

    using Change = std::function<void (LaneRenderKey&)>;
    // Each row changes one field on a fresh copy, so a field dropped from backdropInputs fails
    // under its own name. A new input of the grid or waveform needs a row here.
    for (const auto& [what, change] :
         std::initializer_list<std::pair<const char*, Change>>{
             { "width", [] (LaneRenderKey& x) { x.width = 900; } },
             { "scale", [] (LaneRenderKey& x) { x.scalePercent = 200; } },
             { "view start", [] (LaneRenderKey& x) { x.viewStart = 0.5; } },
             { "view end", [] (LaneRenderKey& x) { x.viewEnd = 8.0; } },
             { "tempo", [] (LaneRenderKey& x) { x.bpm = 100.0; } },
             { "grid offset", [] (LaneRenderKey& x) { x.gridOffset = 0.1; } },
             { "audio length", [] (LaneRenderKey& x) { x.totalLength = 11.0; } },
             { "finished samples", [] (LaneRenderKey& x) { x.finishedSamples = 1000; } },
             { "snap", [] (LaneRenderKey& x) { x.snapId = 7; } },
             { "beats", [] (LaneRenderKey& x) { x.beatTimesHash = 8u; } },
             { "waveform source", [] (LaneRenderKey& x) { x.waveformGeneration = 3; } } })
    {
        auto changed = k;
        change (changed);
        EXPECT_FALSE (changed.backdropInputs().matches (base)) << what;
    }
}

namespace
{
// A lane showing the whole of ten minutes, where hits are drawn per pixel column, and
// probes for the marks a paint left in its picture.
struct WholeTrackLane
{
    TrackLaneComponent lane{ "SNARE" };
    juce::Image image{ juce::Image::ARGB, 1000, 200, true };
    // The layout is made for the same 1000 by 200 area as the image, so probe positions agree with
    // what the lane paints.
    const LaneRenderLayout L = LaneRenderLayout::make (0, 0, 1000, 200);

    WholeTrackLane() { prepare (lane, 600.0); }

    void paint()
    {
        juce::Graphics g (image);
        lane.paint (g);
    }

    int xAt (double t) const
    {
        // The same linear mapping as the drawing, from the current view to body pixels: in a 600 s
        // view, 100 s lies a sixth of the way across the body. It reads the model on each call, so
        // it follows view changes.
        return (int) (L.x0 + (t - lane.model.viewStart) / (lane.model.viewEnd - lane.model.viewStart) * L.bw);
    }

    // A hit line of the colour near the time, in the waveform panel (which has no audio).
    bool lineAt (double t, bool user) const
    {
        // Looks one column to each side as well, because a line's position may round differently
        // from xAt. User hits count as green and analysis hits as red.
        for (int x = xAt (t) - 1; x <= xAt (t) + 1; ++x)
        {
            const auto p = image.getPixelAt (x, L.waveform.y + L.waveform.h / 2);
            if (user ? (p.getGreen() > 120 && p.getRed() < 80) : (p.getRed() > 120 && p.getGreen() < 80))
                return true;
        }
        return false;
    }
};
}

TEST (LaneDrawing, ZoomedOutEditsShowOnTheNextPaint)
{
    WholeTrackLane w;
    auto& lane = w.lane;
    // The test is about the per-column path, so it stops here if ten minutes were still drawn hit
    // by hit.
    ASSERT_TRUE (lane.drawsByColumn());
    lane.setHits ({ 100.0, 200.0 });
    w.paint();
    EXPECT_TRUE (w.lineAt (100.0, false));
    EXPECT_TRUE (w.lineAt (200.0, false));
    EXPECT_FALSE (w.lineAt (400.0, true));
    // Taken after the first paint, so that later counts show only rebuilds caused by the edits.
    const int backdrops = lane.backdropImageRebuilds();

    press (lane, 400.0);   // adds a user hit
    release (lane, 400.0);
    w.paint();
    EXPECT_TRUE (w.lineAt (400.0, true)) << "an added hit";

    press (lane, 400.0);
    dragTo (lane, 450.0);
    release (lane, 450.0);
    w.paint();
    EXPECT_FALSE (w.lineAt (400.0, true)) << "a moved hit leaves its old place";
    EXPECT_TRUE (w.lineAt (450.0, true)) << "and shows at the new one";

    press (lane, 200.0);   // grabbing an analysis hit makes it the user's
    release (lane, 200.0);
    w.paint();
    EXPECT_TRUE (w.lineAt (200.0, true));
    // The old red mark must be gone too, or the hit would show in both colours.
    EXPECT_FALSE (w.lineAt (200.0, false));

    press (lane, 450.0, right());
    w.paint();
    EXPECT_FALSE (w.lineAt (450.0, true)) << "a deleted hit";
    EXPECT_TRUE (w.lineAt (100.0, false));
    EXPECT_EQ (lane.backdropImageRebuilds(), backdrops) << "hit edits keep the grid and waveform";

    // Kept before the view changes, since xAt gives another column afterwards. With 300 s in view,
    // 100 s moves from a sixth to a third of the body.
    const int oldX = w.xAt (100.0);
    lane.setViewRange (0.0, 300.0, 120.0, 0.0, lane.model.beatGrid);
    w.paint();
    EXPECT_EQ (lane.backdropImageRebuilds(), backdrops + 1);
    EXPECT_TRUE (w.lineAt (100.0, false)) << "a view change moves the marks";
    EXPECT_NE (w.xAt (100.0), oldX);
    bool redAtOldPlace = false;
    for (int x = oldX - 1; x <= oldX + 1; ++x)
    {
        // Reads the pixels directly because lineAt takes a time, and the old column now stands for
        // a different one.
        const auto p = w.image.getPixelAt (x, w.L.waveform.y + w.L.waveform.h / 2);
        redAtOldPlace = redAtOldPlace || (p.getRed() > 120 && p.getGreen() < 80);
    }
    EXPECT_FALSE (redAtOldPlace);
}

TEST (LaneDrawing, ZoomedOutThresholdStepsHideAndShowHits)
{
    // The marks' layers are kept between paints while the marks stay: a threshold step
    // that hides a weak hit, and one that shows it again, must both reach the picture.
    WholeTrackLane w;
    juce::Array<double> env;
    // One value per envelope frame for the full 600 s, so a time divided by frameSeconds is its
    // index.
    env.insertMultiple (0, 0.0, (int) (600.0 / OnsetEnvelope::frameSeconds));
    env.set ((int) (100.0 / OnsetEnvelope::frameSeconds), 0.3);
    env.set ((int) (400.0 / OnsetEnvelope::frameSeconds), 1.0);
    w.lane.setOnsetEnvelope (env);
    w.lane.setHits ({ 100.0, 400.0 });
    // The weak hit has strength 0.3 against a peak of 1.0: it shows at 0.1 and is hidden at 0.6.
    // The step to 0.65 changes no mark, so the kept layers may be reused, and the return to 0.1
    // must still bring the hit back.
    for (const auto& [threshold, weakShows] :
         { std::pair (0.1f, true), std::pair (0.6f, false), std::pair (0.65f, false), std::pair (0.1f, true) })
    {
        w.lane.model.threshold = threshold;
        w.paint();
        EXPECT_EQ (w.lineAt (100.0, false), weakShows) << "threshold " << threshold;
        EXPECT_TRUE (w.lineAt (400.0, false)) << "threshold " << threshold;
    }
}

TEST (LaneDrawing, ZoomedOutColumnsShowEveryDot)
{
    // Two hits 0.1 s apart share a pixel column at ten minutes: both dots show, each at the
    // height of its strength, as they do zoomed in.
    WholeTrackLane w;
    juce::Array<double> env;
    env.insertMultiple (0, 0.0, (int) (600.0 / OnsetEnvelope::frameSeconds));
    const int f1 = (int) (300.0 / OnsetEnvelope::frameSeconds), f2 = (int) (300.1 / OnsetEnvelope::frameSeconds);
    env.set (f1, 0.3);
    env.set (f2, 1.0);
    w.lane.setOnsetEnvelope (env);
    // With the threshold at zero neither hit is hidden, so a missing dot can only come from the
    // drawing.
    w.lane.model.threshold = 0.0f;
    w.lane.setHits ({ 300.0, 300.1 });
    w.paint();
    const auto& B = w.L.onset;
    auto redDotAt = [&] (double strength)
    {
        // The dot's height follows its strength: 0 lies on the panel's bottom edge and 1.0 lies 5
        // px below its top. Both dots are looked for in the one column they share.
        const int y = (int) std::round (B.bottom() - (B.h - 5) * strength);
        const auto p = w.image.getPixelAt (w.xAt (300.05), y);
        return p.getRed() > 200 && p.getGreen() < 60;
    };
    EXPECT_TRUE (redDotAt (1.0));
    EXPECT_TRUE (redDotAt (0.3));
}

TEST (LaneDrawing, BackdropFollowsTheWaveformAndKeepsItOverContentChanges)
{
    TrackLaneComponent lane ("KICK");
    prepare (lane);
    // Both sources last 4 s and differ only in where the click is, so comparing lengths could not
    // tell them apart.
    Thumbnail loud (clicks (4.0, { { 1.0, 0.9f } })), quiet (clicks (4.0, { { 3.0, 0.9f } }));
    lane.setWaveformSource (&loud.thumb);
    juce::Image image (juce::Image::ARGB, 1000, 200, true);
    auto paint = [&]
    {
        juce::Graphics g (image);
        lane.paint (g);
    };
    const auto L = LaneRenderLayout::make (0, 0, 1000, 200);
    // Searches a few columns around the time for a bright pixel, which stands for the waveform.
    auto waveAt = [&] (double t)
    {
        // The upper half of the panel, above the line silence draws along its middle.
        const int xt = (int) (L.x0 + t / 4.0 * L.bw);
        for (int x = xt - 1; x <= xt + 3; ++x)
            for (int y = L.waveform.y + 2; y < L.waveform.y + L.waveform.h / 2 - 3; ++y)
                if (image.getPixelAt (x, y).getBrightness() > 0.35f)
                    return true;
        return false;
    };
    paint();
    EXPECT_TRUE (waveAt (1.0));
    EXPECT_FALSE (waveAt (3.0));
    const int backdrops = lane.backdropImageRebuilds();
    // Threshold and hits are content, so the next paint must draw them over the kept backdrop
    // without building it again.
    lane.model.threshold = 0.4f;
    lane.setHits ({ 2.0 });
    paint();
    EXPECT_EQ (lane.backdropImageRebuilds(), backdrops);
    EXPECT_TRUE (waveAt (1.0)) << "the kept backdrop still shows the waveform";

    lane.setWaveformSource (&quiet.thumb);   // another source of the same length
    paint();
    EXPECT_EQ (lane.backdropImageRebuilds(), backdrops + 1);
    EXPECT_FALSE (waveAt (1.0));
    EXPECT_TRUE (waveAt (3.0));
    // The thumbnails were declared after the lane and are destroyed before it, so the lane must
    // let go of its pointer first.
    lane.setWaveformSource (nullptr);
}
