/*
 * Checks the overview bar in two layers: first the plain arithmetic of OverviewBarGeometry, then
 * the component, which turns mouse events into callbacks. Most cases lay 600 s over 600 px, so one
 * pixel is one second and the expected values can be read off directly. The component reports a
 * wanted view and relies on its owner to send it back through setRange; the recording callbacks
 * here never do.
 */
#include "support/Snapshots.h"
#include "TestMouse.h"
#include "editor/timeline/OverviewBar.h"
#include <gtest/gtest.h>

namespace
{
juce::MouseEvent eventAt (juce::Component& c, int x, int y)
{
    return TestMouse::at (c, (float) x, (float) y);
}

OverviewBarGeometry geometry (double total, double vs, double ve)
{
    OverviewBarGeometry g;
    g.totalStart = 0.0;
    g.totalEnd = total;
    g.viewStart = vs;
    g.viewEnd = ve;
    return g;
}
}

TEST (OverviewBar, ThumbGeometry)
{
    struct Case
    {
        double total, vs, ve;
        int trackW;
        int x, w;
    };
    // Position and width are seconds times track width over total. In the last row 100 s over 400
    // px makes 4 px a second, so a view from 25 to 50 s starts at 100 px and is 100 px wide.
    const Case cases[] = {
        { 600.0, 0.0, 1.0, 600, 0, 4 },   // 1 px would be too thin: 4 px minimum
        { 600.0, 300.0, 330.0, 600, 300, 30 },
        { 10.0, 0.0, 10.0, 200, 0, 200 },
        { 100.0, 25.0, 50.0, 400, 100, 100 },
    };
    for (const auto& c : cases)
    {
        const auto thumb = geometry (c.total, c.vs, c.ve).thumbBounds ({ 0, 0, c.trackW, 20 });
        EXPECT_EQ (thumb.getX(), c.x);
        EXPECT_EQ (thumb.getWidth(), c.w);
        // The thumb is inset by one pixel at the top and bottom of the 20 px track.
        EXPECT_EQ (thumb.getY(), 1);
        EXPECT_EQ (thumb.getHeight(), 18);
    }
    // The label column takes 160 px on the left, leaving 540 of 700. A bar narrower than the
    // column gets a track of width 0, never a negative one.
    EXPECT_EQ (OverviewBarGeometry::trackBounds ({ 0, 0, 700, 20 }, true), juce::Rectangle<int> (160, 0, 540, 20));
    EXPECT_EQ (OverviewBarGeometry::trackBounds ({ 0, 0, 120, 20 }, true).getWidth(), 0);
}

TEST (OverviewBar, PressesAndDrags)
{
    const juce::Rectangle<int> track{ 0, 0, 600, 20 };
    struct Case
    {
        double vs, ve;
        int x;
        OverviewBarGeometry::Press::Kind kind;
        double newStart;
    };
    // A jump centres the view on the pressed time and then keeps it inside the total. For a 30 s
    // view, a press at 590 gives 575, held back to 570; a press at 5 gives -10, raised to 0.
    const Case cases[] = {
        { 0.0, 30.0, 590, OverviewBarGeometry::Press::jump, 570.0 },      // 10 s before the end: the last 30 s
        { 100.0, 130.0, 300, OverviewBarGeometry::Press::jump, 285.0 },   // centred on 300 s
        { 100.0, 130.0, 5, OverviewBarGeometry::Press::jump, 0.0 },
        { 100.0, 130.0, 110, OverviewBarGeometry::Press::grabThumb, 100.0 },
        { 0.0, 599.5, 300, OverviewBarGeometry::Press::ignored, 0.0 },   // 99.9 % shown
    };
    for (const auto& c : cases)
    {
        const auto p = geometry (600.0, c.vs, c.ve).press ({ c.x, 10 }, track);
        EXPECT_EQ (p.kind, c.kind) << c.x;
        // An ignored press asks for no new view, so its start is not compared.
        if (p.kind != OverviewBarGeometry::Press::ignored)
        {
            EXPECT_DOUBLE_EQ (p.newStart, c.newStart) << c.x;
        }
    }
    // With a total of zero there is no scale to turn pixels into time, so the press is ignored. In
    // the next line y 25 lies below the 20 px track.
    EXPECT_EQ (geometry (0.0, 0.0, 0.0).press ({ 10, 10 }, track).kind, OverviewBarGeometry::Press::ignored);
    EXPECT_EQ (geometry (600.0, 0.0, 30.0).press ({ 10, 25 }, track).kind, OverviewBarGeometry::Press::ignored);

    const auto g = geometry (600.0, 100.0, 130.0);
    // Takes the view start at the press, the pixels moved since then and the track width: 100 s
    // plus 50 px at one second a pixel is 150. The upper limit is 600 minus the view's 30 s.
    EXPECT_DOUBLE_EQ (g.dragStart (100.0, 50, 600), 150.0);
    EXPECT_DOUBLE_EQ (g.dragStart (100.0, -400, 600), 0.0);    // beyond the start
    EXPECT_DOUBLE_EQ (g.dragStart (100.0, 900, 600), 570.0);   // beyond the end
}

TEST (OverviewBar, ReportsMovesAndTheCentreAndRepaintsOnlyForRealChanges)
{
    OverviewBar bar;
    bar.setBounds (0, 0, 600, 20);
    bar.setRange (0.0, 600.0, 100.0, 130.0);
    const int repaints = bar.getRepaintRequests();
    // Differences of half a millionth of a second count as no change, so rounding noise in the
    // owner's values does not cause a repaint.
    bar.setRange (0.0, 600.0 + 5e-7, 100.0 - 5e-7, 130.0);
    EXPECT_EQ (bar.getRepaintRequests(), repaints);
    bar.setRange (0.0, 600.0, 101.0, 131.0);
    EXPECT_EQ (bar.getRepaintRequests(), repaints + 1);
    // Back to the view that the mouse steps below reckon from.
    bar.setRange (0.0, 600.0, 100.0, 130.0);

    std::vector<std::pair<double, double>> moves;
    int started = 0;
    std::vector<double> ended;
    // The callbacks only record. None calls setRange, so the bar's stored view stays at 100 to 130
    // through all the steps below.
    bar.onViewRangeChanged = [&] (double s, double e) { moves.emplace_back (s, e); };
    bar.onDragStarted = [&] { ++started; };
    bar.onDragEnded = [&] (double c) { ended.push_back (c); };

    bar.mouseDown (eventAt (bar, 110, 10));   // on the thumb: no move yet
    EXPECT_EQ (started, 1);
    EXPECT_TRUE (moves.empty());
    bar.mouseDrag (eventAt (bar, 160, 10));
    ASSERT_EQ (moves.size(), 1u);
    // The pointer went from 110 to 160, which is 50 s, so the view moves from 100 to 150 and keeps
    // its length of 30 s.
    EXPECT_DOUBLE_EQ (moves[0].first, 150.0);
    EXPECT_DOUBLE_EQ (moves[0].second, 180.0);
    bar.mouseUp (eventAt (bar, 160, 10));
    ASSERT_EQ (ended.size(), 1u);
    EXPECT_DOUBLE_EQ (ended[0], 115.0);   // the owner has not answered: the stored view's centre

    bar.mouseDown (eventAt (bar, 500, 10));   // elsewhere: centres there at once
    // Two in all also shows that letting go of the thumb reported no further move.
    ASSERT_EQ (moves.size(), 2u);
    EXPECT_DOUBLE_EQ (moves[1].first, 485.0);
    // A press beside the thumb goes straight on as a drag, without a second press.
    EXPECT_TRUE (bar.isDragging());
}

TEST (OverviewBar, PaintsTrackAndThumbAndTheLabelColumn)
{
    OverviewBar bar;
    bar.showLabel = true;
    // 760 px is the 160 px label column plus a 600 px track, so a pixel is again one second and
    // the thumb starts at 160 + 300.
    bar.setBounds (0, 0, 760, 20);
    bar.setRange (0.0, 600.0, 300.0, 360.0);
    juce::Image image (juce::Image::ARGB, 760, 20, true);
    {
        // The inner scope ends the Graphics before the image is saved and its pixels are read.
        juce::Graphics g (image);
        bar.paintEntireComponent (g, false);
    }
    Snapshots::write ("editor", "overview-bar", image);
    EXPECT_TRUE (Snapshots::hasInk (image, { 20, 2, 120, 16 }));   // "OVERVIEW"
    const auto thumbEdge = image.getPixelAt (160 + 300, 10);       // thumb's left outline
    EXPECT_GT (thumbEdge.getGreen(), 180);
    EXPECT_GT (thumbEdge.getBlue(), 180);
}
