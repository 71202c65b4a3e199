/*
 * Checks the seconds ruler and the bar-and-beat ruler, first through their geometry functions,
 * which need no component, then through the components' mouse handling and painting. Both
 * components keep a caption column of 160 px on the left; the rest of the width shows the range
 * given to setViewRange, and pointer positions are turned into times from that. A range therefore
 * has to be set before any press or wheel move means something.
 */
#include "support/Snapshots.h"
#include "TestMouse.h"
#include "editor/timeline/SecondsRuler.h"
#include "editor/timeline/SecondsRulerGeometry.h"
#include "editor/timeline/TimelineRuler.h"
#include "editor/timeline/TimelineRulerGeometry.h"
#include <gtest/gtest.h>

TEST (SecondsRuler, StepIsTheFirstTableEntryOfAtLeastASeventhOfTheSpan)
{
    struct Case
    {
        double span, step;
    };
    // A span of 10 s gives 1.43, so the step is 2; a span of 1 s gives 0.143, so it is 0.25.
    // Exactly a seventh is enough: 7 s gives a step of 1. This keeps the ticks to about seven or
    // fewer, whatever the zoom.
    const Case cases[] = { { 10.0, 2.0 },  { 0.3, 0.05 },   { 7.0, 1.0 },     { 0.7, 0.1 },      { 1.0, 0.25 },
                           { 60.0, 10.0 }, { 100.0, 15.0 }, { 600.0, 120.0 }, { 4200.0, 600.0 }, { 9000.0, 1800.0 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (SecondsRulerGeometry::tickStep (c.span), c.step) << "span " << c.span;
}

TEST (SecondsRuler, LabelsComeFromWholeHundredths)
{
    struct Case
    {
        double t;
        const char* end;
        const char* mid;
        double step;
    };
    // End labels carry tenths in every row. In the tick labels, steps of 0.5 and 0.1 keep the
    // tenths and drop the "s", while steps of 2 and 5 give whole seconds with it. From a minute up
    // both switch to minutes and two-digit seconds. Tenths are cut, not rounded: 59.96 is 5996
    // hundredths, or 599 whole tenths, so it never shows as 60.0.
    const Case cases[] = {
        { 2.3, "2.3s", "2.3", 0.5 },   // 2.3 is 2.2999... in binary: still 2.3
        { 0.3 + 2.0, "2.3s", "2.3", 0.1 },
        { 4.6, "4.6s", "4s", 2.0 },
        { 7.5, "7.5s", "7.5", 0.5 },
        { 12.5, "12.5s", "12.5", 0.5 },
        { 30.0, "30.0s", "30s", 5.0 },
        { 59.96, "59.9s", "59.9", 0.5 },   // tenths are whole tenths of the hundredths
        { 75.0, "1:15.0", "1:15", 15.0 },
        { 75.25, "1:15.2", "1:15", 15.0 },
        { 605.7, "10:05.7", "10:05", 60.0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (SecondsRulerGeometry::endLabel (c.t), c.end) << c.t;
        EXPECT_EQ (SecondsRulerGeometry::tickLabel (c.t, c.step), c.mid) << c.t;
    }
}

TEST (SecondsRuler, TicksCloserThanFourTenthsOfAStepToAnEndAreLeftOut)
{
    // 0.9 .. 10.9 s: step 2; multiples 2 (1.1 from start), 4, 6, 8, 10 (0.9 from end) all kept.
    auto ticks = SecondsRulerGeometry::ticks (0.9, 10.9);
    juce::StringArray labels;
    for (const auto& t : ticks)
        labels.add (t.label);
    // Both end labels come first in the list, ahead of the inner ticks, so the order is not the
    // order in time.
    EXPECT_EQ (labels.joinIntoString (" "), "0.9s 10.9s 2s 4s 6s 8s 10s");

    // 1.5 .. 11.7: 2 lies 0.5 from the start (< 0.8) and is dropped; 10 stays, 1.7 from the end.
    ticks = SecondsRulerGeometry::ticks (1.5, 11.7);
    // The list is shared by both halves of the test and has to be emptied before it is filled
    // again.
    labels.clear();
    for (const auto& t : ticks)
        labels.add (t.label);
    // The span of 10.2 s still gives a step of 2, so the limit is 0.8 s. The tick at 2 would crowd
    // the label of the start.
    EXPECT_EQ (labels.joinIntoString (" "), "1.5s 11.7s 4s 6s 8s 10s");

    // An empty or reversed range gives nothing at all, not even the two end labels.
    EXPECT_TRUE (SecondsRulerGeometry::ticks (5.0, 5.0).empty());
    EXPECT_TRUE (SecondsRulerGeometry::ticks (5.0, 4.0).empty());
}

TEST (TimelineRuler, TickVisibilityByBeatWidth)
{
    BeatGrid grid;   // 120 BPM: a beat is 0.5 s
    struct Case
    {
        double pps;
        bool bar, suffix, beat, subBeat;
    };
    // The rows sit on both sides of each limit: a bar is hidden at 18 px and shown at 20, a beat
    // at 14 and 15, a sixteenth at 5 and 6.25, and the suffix at 25 and 35. A bar is four beats,
    // or 2 s here, so its width is twice the pixels per second.
    const Case cases[] = {
        { 50.0, true, false, true, true },     // 25 px a beat, 6.25 px a sixteenth
        { 70.0, true, true, true, true },      // 35 px: the ".1" suffix joins
        { 40.0, true, false, true, false },    // a sixteenth would be 5 px
        { 30.0, true, false, true, false },    // 15 px: the beat line shows
        { 28.0, true, false, false, false },   // 14 px: no beat line, the bar (56 px) still
        { 10.0, true, false, false, false },   // 20 px a bar
        { 9.0, false, false, false, false },   // 18 px a bar
    };
    for (const auto& c : cases)
    {
        const auto f = grid.tickVisibility (1.0, 0.25, c.pps, true);
        EXPECT_EQ (f.bar, c.bar) << c.pps;
        EXPECT_EQ (f.barSuffix, c.suffix) << c.pps;
        EXPECT_EQ (f.beat, c.beat) << c.pps;
        EXPECT_EQ (f.subBeat, c.subBeat) << c.pps;
    }
    // The last argument can switch the subdivisions off: the same 6.25 px sixteenths that show in
    // the first row are now hidden.
    EXPECT_FALSE (grid.tickVisibility (1.0, 0.25, 50.0, false).subBeat);
}

TEST (TimelineRuler, MarksAtOneHundredTwentyBeatsAMinute)
{
    BeatGrid grid;
    // 4 s over 200 px: 50 px a second, 25 px a beat; sixteen subdivisions a bar.
    const auto marks = TimelineRulerGeometry::marks (grid, 0.0, 4.0, 16, 200.0);
    int bars = 0, beats = 0, subs = 0;
    for (const auto& m : marks)
    {
        // Each comparison adds 0 or 1, so the three sums count the marks by kind.
        bars += m.kind == TimelineRulerGeometry::Mark::bar;
        beats += m.kind == TimelineRulerGeometry::Mark::beat;
        subs += m.kind == TimelineRulerGeometry::Mark::subBeat;
        if (m.kind == TimelineRulerGeometry::Mark::bar)
        {
            EXPECT_FALSE (m.suffix);
        }
    }
    // The end of the range is included, which is why bar 3 at exactly 4 s counts. Together the
    // kinds make 33 marks: 32 sixteenths of 0.125 s plus the one at the end.
    EXPECT_EQ (bars, 3);    // bars 1, 2, 3 at 0, 2, 4 s
    EXPECT_EQ (beats, 6);   // beats 2..4 of two bars
    EXPECT_EQ (subs, 24);   // three sixteenths between each beat
    EXPECT_EQ (marks.front().number, 1);
    // Marks come in time order with the kinds mixed, so the first sixteenth, at 0.125 s, follows
    // bar 1 directly.
    EXPECT_EQ (marks[1].kind, TimelineRulerGeometry::Mark::subBeat);

    // 70 px a second: ".1" joins the bar numbers.
    const auto wide = TimelineRulerGeometry::marks (grid, 0.0, 4.0, 16, 280.0);
    EXPECT_TRUE (wide.front().suffix);

    // A two-hour view at 1000 px: more than 1500 positions fall back to whole bars.
    const auto longView = TimelineRulerGeometry::marks (grid, 0.0, 7200.0, 16, 1000.0);
    for (const auto& m : longView)
        EXPECT_EQ (m.kind, TimelineRulerGeometry::Mark::bar);
}

TEST (TimelineRuler, StepRule)
{
    // The first argument is the width of a beat in pixels, the second the subdivision in beats. At
    // 11.9 a sixteenth is 2.975 px, under the limit of 3, and the step is a whole bar of four
    // beats. At 12 it is exactly 3 px and the step is one beat; at 18 it is 4.5 px and the
    // sixteenths themselves are used.
    EXPECT_EQ (TimelineRulerGeometry::stepInBeats (11.9, 0.25), 4.0);
    EXPECT_EQ (TimelineRulerGeometry::stepInBeats (12.0, 0.25), 1.0);   // 3 px sixteenths
    EXPECT_EQ (TimelineRulerGeometry::stepInBeats (18.0, 0.25), 0.25);
    // No subdivisions means steps of one beat, so the zero is never divided by.
    EXPECT_EQ (TimelineRulerGeometry::subBeatLength (0), 1.0);
    // The numbers count subdivisions in a bar: "Bar" is 1, "Beat" 4 and "Step" 16. Fractions
    // multiply these, so a sixth of a step is 16 times 6, or 96, and a third of a beat is 4 times
    // 3, or 12.
    const std::pair<const char*, int> snaps[] = { { "(none)", 0 },    { "1/6 Step", 96 }, { "1/4 Step", 64 },
                                                  { "1/3 Step", 48 }, { "1/2 Step", 32 }, { "1/6 Beat", 24 },
                                                  { "1/3 Beat", 12 }, { "1/2 Beat", 8 },  { "Beat", 4 },
                                                  { "Bar", 1 },       { "Step", 16 },     { "", 16 } };
    for (const auto& [name, subdivisions] : snaps)
        EXPECT_EQ (TimelineRulerGeometry::subdivisionsForSnapName (name), subdivisions) << name;
    EXPECT_EQ (TimelineRulerGeometry::subBeatLength (96), 4.0 / 96);
}

TEST (TimelineRuler, CaptionPressDoesNotSeekButTheTimeAreaDoes)
{
    TimelineRuler ruler;
    ruler.setBounds (0, 0, 560, 24);
    // 560 px less the caption leaves 400 px for 4 s, or 100 px a second. A press at 360 is 200 px
    // into the time area: 10 s plus 2 s.
    ruler.setViewRange (10.0, 14.0);
    std::vector<double> seeks;
    ruler.onSeek = [&] (double t) { seeks.push_back (t); };

    ruler.mouseDown (TestMouse::at (ruler, 80.0f, 10.0f));
    EXPECT_TRUE (seeks.empty());
    ruler.mouseDown (TestMouse::at (ruler, 360.0f, 10.0f));
    ASSERT_EQ (seeks.size(), 1u);
    EXPECT_NEAR (seeks[0], 12.0, 1e-9);
}

TEST (Rulers, WheelOverTheTimeAreaIsReportedWithTheTimeUnderThePointer)
{
    SecondsRuler seconds;
    seconds.setBounds (0, 0, 560, 20);
    seconds.setViewRange (0.0, 8.0);
    std::vector<std::tuple<double, float, float>> wheels;
    seconds.onWheel = [&] (double t, float dx, float dy) { wheels.emplace_back (t, dx, dy); };
    // The two deltas differ in size and sign, so a swap of the axes or a lost sign would show.
    juce::MouseWheelDetails w{ 0.25f, -0.5f, false, false, false };

    seconds.mouseWheelMove (TestMouse::at (seconds, 100.0f, 5.0f), w);   // caption: ignored
    // Here 400 px hold 8 s, or 50 px a second; 260 lies 100 px past the caption and so means 2 s.
    seconds.mouseWheelMove (TestMouse::at (seconds, 260.0f, 5.0f), w);
    ASSERT_EQ (wheels.size(), 1u);
    EXPECT_NEAR (std::get<0> (wheels[0]), 2.0, 1e-9);
    EXPECT_EQ (std::get<1> (wheels[0]), 0.25f);
    EXPECT_EQ (std::get<2> (wheels[0]), -0.5f);
}

TEST (Rulers, PaintedRulersShowLabelsTicksAndThePlayhead)
{
    SecondsRuler seconds;
    seconds.setBounds (0, 0, 760, 20);
    seconds.setViewRange (0.0, 2.3);
    TimelineRuler timeline;
    timeline.setBounds (0, 0, 760, 24);
    // 600 px for 6 s is 100 px a second, which puts the playhead at 3 s 300 px into the time area.
    timeline.setViewRange (0.0, 6.0);
    timeline.setPlayhead (3.0);

    juce::Image sheet (juce::Image::ARGB, 760, 50, true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colours::black);
        seconds.paintEntireComponent (g, false);
        // Moves the second ruler below the first with a gap of 6 px. Its 24 px then end exactly at
        // the sheet's height of 50, and the pixel checks below add the same 26.
        g.setOrigin (0, 26);
        timeline.paintEntireComponent (g, false);
    }
    Snapshots::write ("editor", "rulers", sheet);
    EXPECT_TRUE (Snapshots::hasInk (sheet, { 0, 0, 160, 20 }));    // caption
    EXPECT_TRUE (Snapshots::hasInk (sheet, { 700, 2, 60, 14 }));   // "2.3s" at the right end
    const int playheadX = 160 + 300;
    EXPECT_GT (sheet.getPixelAt (playheadX, 26 + 2).getGreen(), 200);   // yellow triangle
    EXPECT_LT (sheet.getPixelAt (playheadX, 26 + 2).getBlue(), 100);
}
