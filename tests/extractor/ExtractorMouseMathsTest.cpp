/*
 * Checks the functions that turn mouse positions into thresholds, envelope settings and hit
 * ranges. They work on plain rectangles and numbers, so no component or mouse event is needed.
 * Much of the input is degenerate: views without inner room, positions outside the view, NaN, an
 * empty source and a reversed trim. In those cases the old value has to survive or a finite value
 * within its limits has to come back.
 */
#include "extractor/ExtractorMouseMaths.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace ExtractorMouseMaths;

namespace
{
bool allFinite (const SampleEditParams& c)
{
    for (double v : { c.start, c.length, c.attack, c.hold, c.decay, c.sustain, c.release })
        if (! std::isfinite (v))
            return false;
    return true;
}
}

TEST (ExtractorMouseMaths, TimelineZonesAndThreshold)
{
    // The top 28 px belong to neither zone. The remaining 100 px split into 45 for navigation and
    // 55 for the lane, which ends at 228.
    const auto z = timelineZones ({ 10.0f, 100.0f, 500.0f, 128.0f });
    EXPECT_EQ (z.navigation, juce::Rectangle<int> (10, 128, 500, 45));
    EXPECT_EQ (z.lane, juce::Rectangle<int> (10, 173, 500, 55));
    EXPECT_FLOAT_EQ (thresholdLineY (z, 0.5f), 228.0f - 25.0f);
    // The last argument is the threshold before the drag. This lane is high enough to be used, so
    // 0.4 is ignored and the result is clamped to 0.01 to 0.99.
    EXPECT_FLOAT_EQ (thresholdFromY (z, 0.0f, 0.4f), 0.99f);      // above the lane
    EXPECT_FLOAT_EQ (thresholdFromY (z, 1000.0f, 0.4f), 0.01f);   // below it
    // The line for 0.5 is at y 203. A press 7 px away still counts as on it, one 23 px away does
    // not.
    EXPECT_TRUE (isOnThresholdLine (z, 0.5f, { 50, 210 }));
    EXPECT_FALSE (isOnThresholdLine (z, 0.5f, { 50, 180 }));
}

TEST (ExtractorMouseMaths, LowLanesKeepTheThreshold)
{
    // Less the 28 px on top, 37 leaves 9 px, of which the lane gets 5. With so little height a
    // position says nothing useful, so the old threshold has to come back for each y.
    for (float h : { 0.0f, 10.0f, 28.0f, 35.0f, 37.0f })   // lanes of 0 to 5 px
    {
        const auto z = timelineZones ({ 0.0f, 0.0f, 300.0f, h });
        ASSERT_LE (z.laneHeight, 5) << h;
        for (float y : { -10.0f, 0.0f, 30.0f, 100.0f })
        {
            const float t = thresholdFromY (z, y, 0.37f);
            EXPECT_TRUE (std::isfinite (t)) << h << " " << y;
            EXPECT_FLOAT_EQ (t, 0.37f) << h << " " << y;
        }
    }
}

TEST (ExtractorMouseMaths, ZeroSizeViews)
{
    SampleEditParams c;
    for (float w : { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f })
        for (float h : { 0.0f, 3.0f, 100.0f })
        {
            const juce::Rectangle<float> area (5.0f, 5.0f, w, h);
            const auto env = envelopeOf (c, 1000, 44100.0);
            for (const auto& p : envelopePoints (env, area))
                EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y)) << w << "x" << h;
            // Inner width or height of 0: nothing can be grabbed or dragged.
            EXPECT_EQ (pickEnvelopeHandle (env, area, { 7.0f, 7.0f }), -1) << w << "x" << h;
            // The drag works on a copy, so comparing it with c shows that a refused drag changed
            // nothing.
            auto d = c;
            EXPECT_FALSE (dragEnvelopeHandle (d, 1, area, { 6.0f, 6.0f }, 1000, 44100.0)) << w << "x" << h;
            EXPECT_EQ (d, c);
            // The point lies 2 px inside the left edge: width 4 gives 0.5, width 1 would give 2
            // and is clamped to 1, and width 0 gives 0 instead of a division by zero.
            EXPECT_EQ (fractionAt (area, 7.0f), w > 0.0f ? juce::jlimit (0.0, 1.0, 2.0 / w) : 0.0);
        }
    EXPECT_EQ (fractionAt ({ 0, 0, 100, 10 }, NAN), 0.0);
}

TEST (ExtractorMouseMaths, EnvelopeHandlesStayFiniteAndAttackNotNegative)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 404.0f, 104.0f);
    const struct
    {
        const char* what;
        double start, end, hold, decay;
        int samples;
    } cases[] = {
        { "plenty of room", 0, 100, 100, 5, 44100 },
        { "trim shorter than hold and decay", 40, 41, 400, 300, 44100 },
        { "no source", 0, 100, 100, 5, 0 },
        { "start after end", 90, 10, 100, 5, 44100 },
    };
    for (const auto& c : cases)
        for (int handle : { 1, 2, 3 })
            for (float x : { -50.0f, 0.0f, 100.0f, 402.0f, 900.0f })
            {
                SampleEditParams p;
                p.start = c.start;
                // length takes the end position in percent, not a duration. From 40 to 41 of one
                // second is 10 ms, far less than the 400 ms hold.
                p.length = c.end;
                p.hold = c.hold;
                p.decay = c.decay;
                ASSERT_TRUE (dragEnvelopeHandle (p, handle, area, { x, 30.0f }, c.samples, 44100.0)) << c.what;
                EXPECT_TRUE (allFinite (p)) << c.what << " handle " << handle << " x " << x;
                EXPECT_GE (p.attack, 0.0) << c.what << " handle " << handle << " x " << x;
                EXPECT_GE (p.release, 5.0) << c.what << " handle " << handle << " x " << x;
                EXPECT_GE (p.decay, 2.0) << c.what;
            }
}

TEST (ExtractorMouseMaths, GrabOrderPrefersHigherHandles)
{
    SampleEditParams c;
    c.attack = 0.0;
    c.hold = 0.0;
    c.decay = 2.0;
    c.sustain = 100.0;   // points 1, 2 and 3 nearly on top of each other
    const juce::Rectangle<float> area (0.0f, 0.0f, 404.0f, 104.0f);
    const auto env = envelopeOf (c, 44100, 44100.0);
    const auto points = envelopePoints (env, area);
    // The press is exactly on point 1, but with the points stacked the highest handle wins.
    EXPECT_EQ (pickEnvelopeHandle (env, area, points[1]), 3);
    EXPECT_EQ (pickEnvelopeHandle (env, area, points[0] + juce::Point<float> (0.0f, 30.0f)), -1);
}

TEST (ExtractorMouseMaths, HitHandlesKeepTheirGap)
{
    // s and e carry over from call to call. The start stops 0.01 before the end, at 0.59; the end
    // then stops 0.01 after that, at 0.60; a NaN position moves nothing.
    double s = 0.2, e = 0.6;
    dragHitHandle (s, e, true, 0.9);
    EXPECT_NEAR (s, 0.59, 1e-9);
    dragHitHandle (s, e, false, 0.1);
    EXPECT_NEAR (e, 0.60, 1e-9);
    dragHitHandle (s, e, true, NAN);
    EXPECT_NEAR (s, 0.59, 1e-9);
}
