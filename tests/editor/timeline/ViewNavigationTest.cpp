/*
 * Runs tables of views, pointer positions and track lengths through the navigation functions and
 * compares the views they return. Views and track lengths are in seconds, pointers and areas in
 * pixels, and an empty optional means that the input gives no new view. Most calls take the
 * current view as an argument, so the tests chain steps by feeding a result back in. State between
 * calls lives in two places: the drag object, which goes from press through the drag steps to
 * release, and the store of views per tab.
 */
#include "editor/timeline/ViewNavigation.h"
#include <gtest/gtest.h>
#include <vector>

using ViewNavigation::Range;

// One wheel step scales the view's length by 0.85 for dy = 1 and by 1.15 for dy = -1. In the first
// case x = 500 is halfway across the strip, at 5 s; the new length is 8.5 s and half of it lies on
// each side, giving 0.75 to 9.25.
TEST (ViewNavigation, WaveformWheelZoomKeepsThePointersTime)
{
    const juce::Rectangle<int> wave{ 100, 0, 800, 75 };
    struct Case
    {
        Range view;
        float x;
        float dy;
        double length;
        bool extractor;
        double start, end;
    };
    // A view that leaves the track is shifted, not cut. For 10 to 60 the pointer is at 35 s and
    // the new length is 57.5 s, so the raw view is 6.25 to 63.75; moving it back by 3.75 s gives
    // 2.5 to 60.
    const Case cases[] = {
        { { 0, 10 }, 500.0f, 1.0f, 60.0, false, 0.75, 9.25 },          // pointer at 5 s stays at 5 s
        { { 20, 30 }, 100.0f, -1.0f, 60.0, false, 20.0, 31.5 },        // left edge: start stays
        { { 0, 50 }, 500.0f, -1.0f, 60.0, false, 0.0, 57.5 },          // negative start moved to 0
        { { 10, 60 }, 500.0f, -1.0f, 60.0, false, 2.5, 60.0 },         // end past the track moved in
        { { 0, 0.105 }, 500.0f, 1.0f, 60.0, false, 0.0025, 0.1025 },   // never below 0.1 s
        { { 0, 4.8 }, 100.0f, -1.0f, 600.0, true, 0.0, 5.0 },          // extractor tab: at most 5 s
        { { 0, 4.0 }, 100.0f, -1.0f, 4.5, true, 0.0, 4.5 },            // ... of tracks of 5 s or more
    };
    for (const auto& c : cases)
    {
        const auto r = ViewNavigation::zoomWaveform (c.view, c.x, wave, c.dy, c.length, c.extractor);
        // A fatal check, because the next lines dereference the optional.
        ASSERT_TRUE (r.has_value());
        EXPECT_NEAR (r->start, c.start, 1e-9) << c.view.start << " " << c.view.end;
        EXPECT_NEAR (r->end, c.end, 1e-9) << c.view.start << " " << c.view.end;
    }
}

TEST (ViewNavigation, HorizontalOnlyWheelDoesNotZoom)
{
    EXPECT_FALSE (ViewNavigation::zoomWaveform ({ 0, 10 }, 500.0f, { 100, 0, 800, 75 }, 0.0f, 60.0, false).has_value());
    EXPECT_FALSE (
        ViewNavigation::zoomExtractor ({ 0, 10 }, { 500.0f, 50.0f }, { 0, 0, 800, 120 }, 0.0f, 60.0, {}).has_value());
}

// Unlike the waveform zoom, this one centres the new view on the pointer's time, or on the
// selected hit, instead of keeping the pointer's time in its place on screen.
TEST (ViewNavigation, ExtractorWheelZoom)
{
    const juce::Rectangle<int> area{ 0, 0, 1000, 120 };
    EXPECT_NEAR (ViewNavigation::zoomExtractor ({ 0, 10 }, { 500, 60 }, area, 1.0f, 60.0, {})->length(), 8.5, 1e-9);
    EXPECT_NEAR (ViewNavigation::zoomExtractor ({ 0, 10 }, { 500, 60 }, area, -1.0f, 60.0, {})->length(), 11.5, 1e-9);

    // Right edge of a 10-s view from 20 s: the new view is centred on 30 s.
    const auto r = ViewNavigation::zoomExtractor ({ 20, 30 }, { 1000, 60 }, area, 1.0f, 60.0, {});
    EXPECT_NEAR (r->start, 30.0 - 4.25, 1e-9);
    EXPECT_NEAR (r->end, 30.0 + 4.25, 1e-9);

    // A selected hit in view is the centre instead.
    const auto h = ViewNavigation::zoomExtractor ({ 20, 30 }, { 1000, 60 }, area, 1.0f, 60.0, 22.0);
    EXPECT_NEAR ((h->start + h->end) / 2.0, 22.0, 1e-9);

    // Each result is the next step's input, so the loops run into the length limits. Zooming out
    // from 10 s passes 30 s after 8 steps, since 1.15 to the 8th is about 3.06, and the remaining
    // steps must stay there.
    Range v{ 0, 10 };
    for (int i = 0; i < 40; ++i)
        v = *ViewNavigation::zoomExtractor (v, { 500, 60 }, area, -1.0f, 60.0, {});
    EXPECT_NEAR (v.length(), 30.0, 1e-9);
    // The view now starts longer than the 12-s track, and zooming out must still bring it down to
    // the track's length.
    for (int i = 0; i < 40; ++i)
        v = *ViewNavigation::zoomExtractor (v, { 500, 60 }, area, -1.0f, 12.0, {});
    EXPECT_NEAR (v.length(), 12.0, 1e-9);
    // From 12 s it takes 30 steps of 0.85 to get below 0.1 s, so 80 steps show that the lower
    // limit holds.
    for (int i = 0; i < 80; ++i)
        v = *ViewNavigation::zoomExtractor (v, { 500, 60 }, area, 1.0f, 12.0, {});
    EXPECT_NEAR (v.length(), 0.1, 1e-9);

    EXPECT_FALSE (
        ViewNavigation::zoomExtractor ({ 0, 10 }, { 500, 20 }, area, 1.0f, 60.0, {}).has_value());   // header band
    EXPECT_FALSE (ViewNavigation::zoomExtractor ({ 0, 10 }, { 500, 130 }, area, 1.0f, 60.0, {}).has_value());   // below
    EXPECT_FALSE (
        ViewNavigation::zoomExtractor ({ 0, 10 }, { 500, 60 }, area, 1.0f, 0.0, {}).has_value());   // no track
}

TEST (ViewNavigation, ExtractorWheelZoomEdgeCases)
{
    // The area starts away from the origin, so a time computed without subtracting its x would
    // miss the expected values. The pointer's y of 150 used below lies under the header band.
    const juce::Rectangle<int> area{ 100, 50, 800, 200 };   // header band down to y 78
    const juce::Rectangle<int> noWidth{ 100, 50, 0, 200 };
    struct Case
    {
        const char* what;
        Range view;
        float x;
        float dy;
        double length;
        std::optional<double> hit;
        juce::Rectangle<int> area;
        std::optional<Range> expected;
    };
    // With "crosses 0" the pointer is at 0 s, so 11.5 s centred there would be -5.75 to 5.75 and
    // is shifted to start at 0. With "hit outside" x = 300 is a quarter across, so the centre is
    // 22.5 s and 8.5 s around it gives 18.25 to 26.75. The empty window is treated as 5 to 5.1:
    // its middle is 5.05 s and its new length 0.115 s.
    const Case cases[] = {
        { "no track", { 0, 10 }, 500, 1, 0.0, {}, area, std::nullopt },
        { "negative track length", { 0, 10 }, 500, 1, -4.0, {}, area, std::nullopt },
        { "zero-width area", { 0, 10 }, 100, 1, 60.0, {}, noWidth, std::nullopt },
        { "crosses 0: starts at 0", { 0, 10 }, 100, -1, 60.0, {}, area, Range{ 0, 11.5 } },
        { "crosses the end: ends there", { 50, 60 }, 900, -1, 60.0, {}, area, Range{ 48.5, 60 } },
        { "hit inside the old window", { 20, 30 }, 100, 1, 60.0, 25.0, area, Range{ 20.75, 29.25 } },
        { "hit on the window's start", { 20, 30 }, 900, 1, 60.0, 20.0, area, Range{ 15.75, 24.25 } },
        { "hit outside: the mouse time", { 20, 30 }, 300, 1, 60.0, 35.0, area, Range{ 18.25, 26.75 } },
        { "pointer left of the area", { 20, 30 }, 40, 1, 60.0, {}, area, Range{ 15.75, 24.25 } },
        { "track shorter than the zoom", { 0, 10 }, 500, -1, 8.0, {}, area, Range{ 0, 8 } },
        { "empty window counts 0.1 s", { 5, 5 }, 500, -1, 60.0, {}, area, Range{ 4.9925, 5.1075 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto r = ViewNavigation::zoomExtractor (c.view, { c.x, 150.0f }, c.area, c.dy, c.length, c.hit);
        // Comparing presence first lets the cases without a result end here, before either
        // optional is dereferenced.
        ASSERT_EQ (r.has_value(), c.expected.has_value());
        if (! r)
            continue;
        EXPECT_NEAR (r->start, c.expected->start, 1e-9);
        EXPECT_NEAR (r->end, c.expected->end, 1e-9);
    }
}

// The view of 10 s over 1000 px makes one pixel 0.01 s, and dragging right moves the view to
// earlier times. A step of 2.5 px therefore turns 10 to 20 into 9.975 to 19.975.
TEST (ViewNavigation, RulerDragPansOnlyPastTwoPixels)
{
    struct Case
    {
        const char* what;
        // The distances are totals from the press, not increments: after 100 and then 1 px the
        // view is 0.01 s from where it was pressed, not 1.01 s.
        std::vector<double> steps;   // dx of each drag step from the press, px
        double length, width;
        bool moved;
        std::optional<Range> last;   // what the last step gives
    };
    const Case cases[] = {
        { "2 px is still a click", { 1.0, 2.0 }, 60.0, 1000.0, false, std::nullopt },
        { "-2 px is still a click", { -2.0 }, 60.0, 1000.0, false, std::nullopt },
        { "past 2 px pans", { 1.0, 2.5 }, 60.0, 1000.0, true, Range{ 9.975, 19.975 } },
        { "once moved, small steps pan too", { 100.0, 1.0 }, 60.0, 1000.0, true, Range{ 9.99, 19.99 } },
        { "left of 0: starts at 0", { 5000.0 }, 60.0, 1000.0, true, Range{ 0, 10 } },
        { "past the end: ends there", { -5000.0 }, 60.0, 1000.0, true, Range{ 50, 60 } },
        { "no track", { 50.0 }, 0.0, 1000.0, false, std::nullopt },
        { "zero-width area", { 50.0 }, 60.0, 0.0, false, std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The press stores the view, and later steps are measured against it. The drag object is
        // changed by the steps, so each case needs a new one.
        auto drag = ViewNavigation::pressRuler ({ 10, 20 });
        EXPECT_FALSE (drag.moved);
        std::optional<Range> last;
        for (auto dx : c.steps)
            last = ViewNavigation::dragRuler (drag, dx, c.width, c.length);
        // Without a track or a width the drag must not count as moved, even at 50 px.
        EXPECT_EQ (drag.moved, c.moved);
        ASSERT_EQ (last.has_value(), c.last.has_value());
        if (last)
        {
            EXPECT_NEAR (last->start, c.last->start, 1e-9);
            EXPECT_NEAR (last->end, c.last->end, 1e-9);
        }
    }
}

// A plain click maps x to a time in the view and is held to the view's edges, so x = 50 gives 10 s
// and x = 2000 gives 20 s. After a pan the pointer's place no longer matters.
TEST (ViewNavigation, RulerReleaseTime)
{
    const juce::Rectangle<int> area{ 100, 0, 1000, 40 };
    struct Case
    {
        const char* what;
        bool moved;
        float x;
        juce::Rectangle<int> area;
        double time;
    };
    const Case cases[] = {
        { "click: the clicked time", false, 600.0f, area, 15.0 },
        { "click left of the area", false, 50.0f, area, 10.0 },
        { "click right of the area", false, 2000.0f, area, 20.0 },
        { "after a pan: the centre", true, 150.0f, area, 15.0 },
        { "zero-width area: the centre", false, 600.0f, { 100, 0, 0, 40 }, 15.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The pressed view, 0 to 10, differs from the current one, 10 to 20, on purpose: a centre
        // of 15 s shows that the current view is used, where the pressed one would give 5 s.
        ViewNavigation::RulerDrag drag{ { 0, 10 }, c.moved };
        EXPECT_DOUBLE_EQ (ViewNavigation::rulerReleaseTime (drag, { 10, 20 }, c.x, c.area), c.time);
    }
}

TEST (ViewNavigation, CentreFollowAndDrag)
{
    struct Centre
    {
        Range view;
        double t, length;
        double start, end;
    };
    // Centring keeps the length and shifts at the ends: 58 s would give 53 to 63, which becomes 50
    // to 60. Only a track shorter than the view shortens it.
    const Centre centres[] = {
        { { 0, 10 }, 30.0, 60.0, 25.0, 35.0 },
        { { 20, 30 }, 2.0, 60.0, 0.0, 10.0 },
        { { 0, 10 }, 58.0, 60.0, 50.0, 60.0 },
        { { 0, 10 }, 3.0, 6.0, 0.0, 6.0 },   // track shorter than the view
    };
    for (const auto& c : centres)
    {
        const auto r = ViewNavigation::centreOn (c.view, c.t, c.length);
        EXPECT_DOUBLE_EQ (r.start, c.start);
        EXPECT_DOUBLE_EQ (r.end, c.end);
    }

    struct FollowCase
    {
        Range view;
        double t, length;
        double playhead, start, end;
    };
    // The time is first clamped to the track. If it lies outside the view, the new view starts a
    // quarter of its length earlier: 40 - 2.5 = 37.5. At the track's end this view is cut instead
    // of shifted, so 90 s gives 57.5 to 60, just 2.5 s long.
    const FollowCase follows[] = {
        { { 0, 10 }, 5.0, 60.0, 5.0, 0.0, 10.0 },      // inside: the view stays
        { { 0, 10 }, 40.0, 60.0, 40.0, 37.5, 47.5 },   // a quarter in
        { { 0, 10 }, -3.0, 60.0, 0.0, 0.0, 10.0 },
        { { 0, 10 }, 90.0, 60.0, 60.0, 57.5, 60.0 },   // clamped to the track
    };
    for (const auto& c : follows)
    {
        const auto f = ViewNavigation::seekAndFollow (c.view, c.t, c.length);
        EXPECT_DOUBLE_EQ (f.playhead, c.playhead);
        EXPECT_DOUBLE_EQ (f.view.start, c.start);
        EXPECT_DOUBLE_EQ (f.view.end, c.end);
    }

    // The extractor drag takes the pressed view and the total distance, without a drag object: 100
    // px at 0.01 s each is 1 s. The extra parentheses keep the macro from splitting the braces at
    // their comma.
    EXPECT_EQ (ViewNavigation::dragExtractor ({ 10, 20 }, 100.0, 1000.0, 60.0), (Range{ 9, 19 }));
    EXPECT_EQ (ViewNavigation::dragExtractor ({ 10, 20 }, 5000.0, 1000.0, 60.0), (Range{ 0, 10 }));
    EXPECT_EQ (ViewNavigation::dragExtractor ({ 10, 20 }, -5000.0, 1000.0, 60.0), (Range{ 50, 60 }));
}

TEST (ViewNavigation, EachTabRemembersItsOwnView)
{
    ViewNavigation::TabViews views;
    EXPECT_FALSE (views.restore (0).has_value());
    views.save (0, { 1, 5 }, 3);
    views.save (1, { 7, 9 }, 4);   // the editor tab keeps nothing
    views.save (2, { 20, 25 }, 8);
    // Restoring does not use up the saved entry, so the same tab can be read several times.
    ASSERT_TRUE (views.restore (0).has_value());
    EXPECT_EQ (views.restore (0)->view, (Range{ 1, 5 }));
    EXPECT_EQ (views.restore (0)->selectedHit, 3);
    EXPECT_EQ (views.restore (2)->view, (Range{ 20, 25 }));
    EXPECT_FALSE (views.restore (1).has_value());
    views.reset();
    EXPECT_FALSE (views.restore (2).has_value());
}
