#include "editor/timeline/ChannelHitMarkers.h"
#include "editor/timeline/WaveformGeometry.h"
#include <gtest/gtest.h>

using namespace WaveformGeometry;

TEST (WaveformGeometry, BandColumnsTakeTheLargestFrameUnderEachPixel)
{
    // 256-sample frames at 25600 Hz: 100 frames a second. 1 s over 10 px: 10 frames a column.
    std::vector<WaveformBandFrame> frames (100);
    frames[12] = { 0.5f, 0.0f, 0.0f, 0.5f };   // column 1: low only
    frames[45] = { 0.0f, 0.4f, 0.0f, 1.0f };   // column 4: mid, with a full peak far above
    frames[77] = { 0.0f, 0.0f, 0.8f, 0.8f };   // column 7: high only
    const auto cols = bandColumns (frames, 25600.0, 256, 0.0, 1.0, 10, 100);
    ASSERT_EQ (cols.size(), 10u);

    struct Case
    {
        size_t col;
        float low, mid, high, full;
        juce::Colour colour;
        bool peaks;
    };
    const Case cases[] = {
        { 0, 0.5f, 0.5f, 0.5f, 0.5f, juce::Colour (0, 0, 0), false },           // silence: the 0.5-px floor
        { 1, 20.5f, 0.5f, 0.5f, 20.5f, juce::Colour (0, 99, 254), false },      // low shows blue
        { 4, 0.5f, 16.4f, 0.5f, 41.0f, juce::Colour (254, 119, 0), true },      // mid orange, full peak far above
        { 7, 0.5f, 0.5f, 32.8f, 32.8f, juce::Colour (254, 254, 254), false },   // high white
    };
    for (const auto& c : cases)
    {
        const auto& col = cols[c.col];
        EXPECT_NEAR (col.low, c.low, 1e-3) << c.col;
        EXPECT_NEAR (col.mid, c.mid, 1e-3) << c.col;
        EXPECT_NEAR (col.high, c.high, 1e-3) << c.col;
        EXPECT_NEAR (col.full, c.full, 1e-3) << c.col;
        EXPECT_EQ (col.showsPeakLines(), c.peaks) << c.col;
        EXPECT_EQ (col.colour, c.colour) << c.col;
    }

    EXPECT_TRUE (bandColumns ({}, 25600.0, 256, 0.0, 1.0, 10, 100).empty());
    EXPECT_TRUE (bandColumns (frames, 0.0, 256, 0.0, 1.0, 10, 100).empty());
}

TEST (WaveformGeometry, SmoothingNeedsThreeColumnsAndKeepsEdgesAsTheirOwnNeighbours)
{
    std::vector<BandColumn> two (2);
    two[0].low = 10.0f;
    smoothColumns (two);
    EXPECT_EQ (two[0].low, 10.0f);

    std::vector<BandColumn> cols (3);
    cols[1].low = 10.0f;
    cols[1].high = 10.0f;
    cols[1].full = 10.0f;
    cols[0].low = 0.0f;
    cols[2].low = 0.0f;
    cols[0].high = cols[2].high = cols[0].full = cols[2].full = 0.0f;
    smoothColumns (cols);
    EXPECT_NEAR (cols[1].low, 5.6f, 1e-5);
    EXPECT_NEAR (cols[0].low, 2.2f, 1e-5);
    EXPECT_NEAR (cols[1].high, 6.4f, 1e-5);
    EXPECT_NEAR (cols[2].high, 1.8f, 1e-5);
    EXPECT_NEAR (cols[1].full, 6.0f, 1e-5);
}

TEST (WaveformGeometry, GateRegions)
{
    const double fs = 0.01;
    // Frames: run of 3 open at 10..12, run of 2 open at 20..21, an open run at the end.
    std::vector<double> env (40, 0.1);
    for (int k : { 10, 11, 12, 20, 21, 38, 39 })
        env[(size_t) k] = 0.9;
    struct Case
    {
        double att, rel;
        std::vector<TimeRegion> held;
    };
    const Case cases[] = {
        { 0.0, 0.0, { { 0.10, 0.13 }, { 0.20, 0.22 }, { 0.38, 0.39 } } },
        { 20.0, 60.0, { { 0.08, 0.28 }, { 0.36, 0.45 } } },   // 0.18 .. 0.28 overlaps the first: merged
    };
    for (const auto& c : cases)
    {
        const auto r = gateRegions (env, 1.0, 0.5, fs, 0.0, 0.39, c.att, c.rel);
        ASSERT_EQ (r.raw.size(), 3u);
        EXPECT_NEAR (r.raw[0].start, 0.10, 1e-9);
        EXPECT_NEAR (r.raw[0].end, 0.13, 1e-9);
        EXPECT_NEAR (r.raw[2].end, 0.39, 1e-9);   // still open at the last frame
        ASSERT_EQ (r.held.size(), c.held.size());
        for (size_t i = 0; i < c.held.size(); ++i)
        {
            EXPECT_NEAR (r.held[i].start, c.held[i].start, 1e-9);
            EXPECT_NEAR (r.held[i].end, c.held[i].end, 1e-9);
        }
    }
    // Only frames within the window count (the caller widens it by 2 s).
    EXPECT_EQ (gateRegions (env, 1.0, 0.5, fs, 0.15, 0.25, 0.0, 0.0).raw.size(), 1u);
    EXPECT_EQ (envelopeNormaliser ({ 0.1, 0.12 }), 1.0);
    EXPECT_EQ (envelopeNormaliser ({ 0.1, 0.6 }), 0.6);
    EXPECT_EQ (thresholdLabel (0.5), "THRESHOLD: 50%");
    EXPECT_EQ (thresholdLabel (0.057), "THRESHOLD: 5%");
    EXPECT_EQ (thresholdLabel (0.29), "THRESHOLD: 29%");
}

TEST (WaveformGeometry, ResultsBeatMarksByWidth)
{
    // Beats every 0.5 s from -2 s; the first bar at or after 0 s is bar 1.
    std::vector<double> beats;
    for (int i = 0; i < 40; ++i)
        beats.push_back (-2.0 + 0.5 * i);

    struct Case
    {
        double span;
        int stripW;
        bool beatTicks, barLines, suffix;
    };
    const Case cases[] = {
        { 10.0, 280, false, true, false },     // 14 px a beat: no beat marks; 56 px a bar: bar lines
        { 10.0, 300, true, true, false },      // 15 px: beat ticks
        { 10.0, 700, true, true, true },       // 35 px: ".1"
        { 100.0, 380, false, false, false },   // 1.9 px a beat, a bar 7.6 px: nothing
    };
    for (const auto& c : cases)
    {
        const auto marks = resultsBeatMarks (beats, 120.0, 0.0, c.span, 0, c.stripW);
        bool sawBeat = false, sawBar = false, sawSuffix = false;
        for (const auto& m : marks)
        {
            sawBeat |= ! m.isBar;
            sawBar |= m.isBar;
            sawSuffix |= m.suffix;
        }
        EXPECT_EQ (sawBeat, c.beatTicks) << c.stripW;
        EXPECT_EQ (sawBar, c.barLines) << c.stripW;
        EXPECT_EQ (sawSuffix, c.suffix) << c.stripW;
    }
    const auto marks = resultsBeatMarks (beats, 120.0, 0.0, 10.0, 0, 700);
    ASSERT_FALSE (marks.empty());
    EXPECT_TRUE (marks[0].isBar);
    EXPECT_EQ (marks[0].barNumber, 1);
    EXPECT_DOUBLE_EQ (marks[0].time, 0.0);
    EXPECT_EQ (marks[1].beatInBar, 2);
    // Bars of 4 beats 19 px wide get no line, 20 px do.
    EXPECT_TRUE (resultsBeatMarks (beats, 120.0, 0.0, 10.0, 0, 95).empty());
    EXPECT_FALSE (resultsBeatMarks (beats, 120.0, 0.0, 10.0, 0, 100).empty());
}

TEST (WaveformGeometry, TrimHandlePickingAndDragging)
{
    struct Case
    {
        double x, startX, endX;
        TrimHandle expected;
    };
    const Case cases[] = {
        { 110.0, 100.0, 120.0, TrimHandle::start },   // exactly between: the start handle
        { 112.0, 100.0, 120.0, TrimHandle::end },   { 108.0, 100.0, 120.0, TrimHandle::start },
        { 85.0, 100.0, 300.0, TrimHandle::start },   // 15 px
        { 84.0, 100.0, 300.0, TrimHandle::none },   { 310.0, 100.0, 300.0, TrimHandle::end },
        { 200.0, 100.0, 300.0, TrimHandle::none },
    };
    for (const auto& c : cases)
        EXPECT_EQ (pickTrimHandle (c.x, c.startX, c.endX, 15.0), c.expected) << c.x;

    const Trim trim{ 2.0, 8.0 };
    EXPECT_DOUBLE_EQ (dragTrim (trim, TrimHandle::start, 9.0).start, 7.9);
    EXPECT_DOUBLE_EQ (dragTrim (trim, TrimHandle::end, 1.0).end, 2.1);
    EXPECT_DOUBLE_EQ (dragTrim (trim, TrimHandle::end, 5.0).end, 5.0);
    EXPECT_DOUBLE_EQ (dragTrim (trim, TrimHandle::none, 5.0).start, 2.0);
}

TEST (ChannelHitMarkers, LaneHitsTakeTheClassOfTheHitWithinAMillisecond)
{
    ChannelHitInput in;
    in.instrumentName = "snare";
    for (int i = 0; i < 8; ++i)
        in.hitTimes.push_back (0.5 + 0.5 * i);
    in.onsetEnvelope.assign (1000, 0.0);
    for (auto t : in.hitTimes)
        in.onsetEnvelope[(size_t) (t / (512.0 / 96000.0))] = 1.0;
    in.threshold = 0.3;
    in.durationSeconds = 5.0;

    const auto plain = channelHitMarkers (in);
    ASSERT_EQ (plain.size(), in.hitTimes.size());

    juce::Array<LaneHit> lane{ LaneHit{ 1.0005, false, 0.0 }, LaneHit{ 1.2, false, 0.0 }, LaneHit{ 2.25, true, 0.25 } };
    in.laneHits = &lane;
    const auto markers = channelHitMarkers (in);
    ASSERT_EQ (markers.size(), 3u);
    EXPECT_EQ (markers[0].hitClass, plain[1].hitClass);   // 1.0005 matches the hit at 1.0
    EXPECT_EQ (markers[1].hitClass, 1);                   // nothing within 1 ms: rejected
    EXPECT_TRUE (markers[2].user);

    in.instrumentName = "PERC";   // no lane of that name
    EXPECT_EQ (channelHitMarkers (in).size(), in.hitTimes.size());
    EXPECT_TRUE (hasDrumEditorLane ("OPEN_HAT"));
    EXPECT_FALSE (hasDrumEditorLane ("HI HAT"));
}
