/*
 * Checks the beat grid maths against synthetic drum songs whose true beat times follow from a
 * formula. Several tests build a song and a request, hand both to rebuildBeatGrid and compare the
 * beats, measures and anchor with the song, with hand-worked numbers or with a fixed grid. The
 * fixed mode is pinned down on its own, then serves as the reference for the dynamic mode on
 * steady songs. Times are in seconds and a bar has four beats, so a bar of s seconds runs at 240 /
 * s bpm.
 */
#include "engine/GridBuilder.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>

namespace
{
// A drummer's song: kicks on beats 1 and 3, snares on 2 and 4, beat times from a tempo
// that changes linearly from startBpm to endBpm over the song (first downbeat at t0).
struct Song
{
    // The times ascend, and every fourth entry of beats, counted from index 0, is a downbeat. Each
    // beat also goes into either kicks or snares, and into all.
    std::vector<double> beats, kicks, snares, all;
    double length = 0.0;

    // Finds the downbeat within 30 ms of barStart and derives the tempo from the distance to the
    // next one: a bar from 10.0 to 12.0 gives 240 / 2 = 120. Returns -1 when no downbeat is that
    // close, or when the bar found is the last and has no following downbeat.
    double trueBarBpm (double barStart) const
    {
        for (size_t i = 0; i + 4 < beats.size(); i += 4)
            if (std::abs (beats[i] - barStart) < 0.03)
                return 240.0 / (beats[i + 4] - beats[i]);
        return -1.0;
    }
    TempoHits hits() const { return TempoHits (kicks, snares, {}, all); }
};

// With backbeat false the same beat times are kept but the instruments swap, so snares fall on
// beats 1 and 3. The tempo must stay well above zero: a negative value under the root would give
// NaN, which never satisfies the exit test of the loop.
Song drummer (double startBpm, double endBpm, double seconds, double t0, bool backbeat = true)
{
    Song s;
    s.length = seconds;
    const double a = startBpm, b = (endBpm - startBpm) / seconds;   // bpm and bpm per second
    for (int k = 0;; ++k)
    {
        // Beat k falls where the tempo integrated over time reaches 60k: a*t + b*t*t/2 = 60k,
        // solved for t. A constant tempo has b = 0 and would divide by zero, so it uses 60k / a,
        // for example 0.5 s per beat at 120 bpm.
        const double t = t0 + (std::abs (b) < 1e-12 ? 60.0 * k / a : (-a + std::sqrt (a * a + 120.0 * b * k)) / b);
        if (t > seconds)
            break;
        s.beats.push_back (t);
        const bool kick = backbeat ? (k % 2 == 0) : (k % 2 == 1);
        (kick ? s.kicks : s.snares).push_back (t);
        s.all.push_back (t);
    }
    return s;
}

// Fills only the four basic fields. Tests that need an offset, a shift or a pivot set it on the
// returned request.
GridBuilder::Request request (double length, double tempo, double anchor, bool dynamic)
{
    GridBuilder::Request r;
    r.trackLength = length;
    r.tempo = tempo;
    r.anchor = anchor;
    r.dynamicMode = dynamic;
    return r;
}

// Steps through downbeats only, so the result is a real bar start of the song and can serve as a
// pivot. The song needs at least one beat, and on a tie the earlier bar wins.
double barNearest (const Song& song, double t)
{
    double best = song.beats.front();
    for (size_t i = 0; i < song.beats.size(); i += 4)
        if (std::abs (song.beats[i] - t) < std::abs (best - t))
            best = song.beats[i];
    return best;
}
}

// Anchor, offset and shift add up to one bar position, which is extended in both directions. The
// beats begin on the last bar start below 0 s and run to at most one bar past the end: with 2 s
// bars, anchor 1.3 and length 10, from -0.7 to 11.8, because 12.3 would pass 12. Measures cover
// the bars that start within the track, including one that starts exactly at its end.
TEST (GridBuilderFixed, BeatsAndMeasuresFromTempoAnchorOffsetAndShift)
{
    struct Case
    {
        const char* what;
        double tempo, anchor, offset, shift, length;
        double firstBeat, lastBeat;
        std::vector<double> measureStarts;
        std::vector<int> barNumbers;   // empty: not checked
    };
    // The billion-second anchors must reduce to their position within a bar: 1.0e9 is a whole
    // number of 2 s bars and acts like 0.0, while -1.0e9 + 0.5 acts like 0.5. A start of -0.0005
    // is still listed as a measure but gets number 0, so bar 1 remains the first at or after 0 s.
    const Case cases[] = {
        { "anchor inside the first bar",
          120.0,
          1.3,
          0.0,
          0.0,
          10.0,
          -0.7,
          11.8,
          { 1.3, 3.3, 5.3, 7.3, 9.3 },
          { 1, 2, 3, 4, 5 } },
        { "anchor exactly on a bar",
          120.0,
          4.0,
          0.0,
          0.0,
          10.0,
          -2.0,
          12.0,
          { 0.0, 2.0, 4.0, 6.0, 8.0, 10.0 },
          { 1, 2, 3, 4, 5, 6 } },
        { "anchor at 0 s", 120.0, 0.0, 0.0, 0.0, 3.0, -2.0, 5.0, { 0.0, 2.0 }, { 1, 2 } },
        { "negative start stays",
          120.0,
          0.0,
          -0.5,
          0.0,
          10.0,
          -0.5,
          12.0,
          { 1.5, 3.5, 5.5, 7.5, 9.5 },
          { 1, 2, 3, 4, 5 } },
        { "offset and shift add up", 100.0, 1.0, 0.2, 0.1, 6.0, -1.1, 7.9, { 1.3, 3.7 }, { 1, 2 } },
        { "a bar just before 0 s is listed",
          120.0,
          0.0,
          -0.0005,
          0.0,
          4.0,
          -0.0005,
          5.9995,
          { -0.0005, 1.9995, 3.9995 },
          { 0, 1, 2 } },
        { "anchor of a billion seconds", 120.0, 1.0e9, 0.0, 0.0, 5.0, -2.0, 7.0, { 0.0, 2.0, 4.0 }, { 1, 2, 3 } },
        { "anchor a billion seconds back",
          120.0,
          -1.0e9 + 0.5,
          0.0,
          0.0,
          5.0,
          -1.5,
          7.0,
          { 0.5, 2.5, 4.5 },
          { 1, 2, 3 } },
    };
    for (const auto& c : cases)
    {
        auto rq = request (c.length, c.tempo, c.anchor, false);
        rq.gridOffset = c.offset;
        rq.gridShift = c.shift;
        const auto r = GridBuilder::rebuildBeatGrid (rq, TempoHits());
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (r.built);
        ASSERT_FALSE (r.beatTimes.isEmpty());
        EXPECT_NEAR (r.beatTimes.getFirst(), c.firstBeat, 1e-9);
        EXPECT_NEAR (r.beatTimes.getLast(), c.lastBeat, 1e-9);
        EXPECT_EQ (r.beatTimes, r.staticBeatTimes);
        // The fixed mode has no tracked anchor to report, and -1 marks that.
        EXPECT_DOUBLE_EQ (r.primaryAnchor, -1.0);
        ASSERT_EQ (r.measureTempos.size(), c.measureStarts.size());
        for (size_t i = 0; i < c.measureStarts.size(); ++i)
        {
            const auto& m = r.measureTempos[i];
            EXPECT_NEAR (m.start, c.measureStarts[i], 1e-9);
            EXPECT_NEAR (m.end - m.start, 240.0 / c.tempo, 1e-9);
            EXPECT_EQ (m.type, juce::String ("STATIC"));
            EXPECT_EQ (m.barBpm, c.tempo);
            EXPECT_EQ (m.dynamicBpm, c.tempo);
            EXPECT_EQ (m.bpmHistory, std::vector<double>{ c.tempo });
            EXPECT_EQ (m.barChangePercent, 0.0);
            if (! c.barNumbers.empty())
            {
                EXPECT_EQ (m.bar, c.barNumbers[i]);
            }
        }
        // With the first and last beats checked above, equal gaps settle the beats in between,
        // including those outside the listed measures.
        for (int i = 1; i < r.beatTimes.size(); ++i)
            EXPECT_NEAR (r.beatTimes[i] - r.beatTimes[i - 1], 60.0 / c.tempo, 1e-6);
    }
}

TEST (GridBuilderFixed, NothingIsBuiltWithoutATrack)
{
    // NaN is listed because it fails every ordered comparison, so a bare length <= 0 test would
    // let it through.
    for (double length : { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN() })
        EXPECT_FALSE (GridBuilder::rebuildBeatGrid (request (length, 120.0, 0.0, true), TempoHits()).built);
}

TEST (GridBuilderFixed, OutOfRangeTempoAnchorAndOffsetsAreBounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double tempo, anchor, offset, shift;
    };
    // Some inputs are finite but overflow when combined: offset and shift of 1.0e308 each add up
    // to infinity. An offset of inf with a shift of -inf adds up to NaN.
    const Case cases[] = {
        { 1.0e6, 0.0, 0.0, 0.0 },      { inf, 1.0e9, 0.0, 0.0 },
        { nan, nan, inf, -inf },       { 1.0e-300, 1.0e300, 1.0e308, 1.0e308 },
        { 120.0, -1.0e300, 0.0, 0.0 },
    };
    for (bool dynamic : { false, true })
        for (const auto& c : cases)
        {
            auto rq = request (240.0, c.tempo, c.anchor, dynamic);
            rq.gridOffset = c.offset;
            rq.gridShift = c.shift;
            // In dynamic mode the extreme anchor doubles as the pivot, so both inputs are bounded
            // in the same run.
            rq.pivotTime = dynamic ? c.anchor : -1.0;
            const auto r = GridBuilder::rebuildBeatGrid (rq, TempoHits ({ 1.0, 3.0 }, {}, {}, { 1.0, 3.0 }));
            ASSERT_TRUE (r.built);
            // A NaN tempo would fail both comparisons, so the pair also proves that the tempo is a
            // number.
            EXPECT_GE (r.tempo, GridBuilder::kMinTempo);
            EXPECT_LE (r.tempo, GridBuilder::kMaxTempo);
            // At most one beat per 60 ms (1000 bpm) over the track and a few bars around it.
            EXPECT_LE (r.beatTimes.size(), (240.0 + 100.0) / 0.06);
            EXPECT_FALSE (r.beatTimes.isEmpty());
            for (auto b : r.beatTimes)
                ASSERT_TRUE (std::isfinite (b));
        }
}

TEST (GridBuilderInputs, TempoAndAnchorFallbacks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TempoCase
    {
        double base, box, expected;
    };
    // The first value wins if it is a positive number, then the second, then 120. A usable value
    // outside 1 to 1000 is clamped instead of skipped: 0.5 becomes 1 although 90 is on offer, and
    // 1.0e6 becomes 1000.
    const TempoCase tempos[] = {
        { 128.0, 90.0, 128.0 }, { 300.0, 240.0, 300.0 }, { 0.0, 90.0, 90.0 }, { -1.0, 90.0, 90.0 },
        { nan, 90.0, 90.0 },    { 1.0e6, 90.0, 1000.0 }, { 0.0, nan, 120.0 }, { 0.5, 90.0, 1.0 },
    };
    for (const auto& c : tempos)
        EXPECT_EQ (GridBuilder::gridTempo (c.base, c.box), c.expected) << c.base << " " << c.box;

    // An anchor of zero or more is taken as given, so 0.0 is a real position and not a missing
    // one. Otherwise the first entry of the first non-empty list is used, and 0 when both are
    // empty.
    const juce::Array<double> grid ({ 0.42, 0.9 }), peaks ({ 0.17, 0.3 }), none;
    EXPECT_EQ (GridBuilder::gridAnchor (1.3, grid, peaks), 1.3);
    EXPECT_EQ (GridBuilder::gridAnchor (0.0, grid, peaks), 0.0);
    EXPECT_EQ (GridBuilder::gridAnchor (-1.0, grid, peaks), 0.42);
    EXPECT_EQ (GridBuilder::gridAnchor (nan, grid, peaks), 0.42);
    EXPECT_EQ (GridBuilder::gridAnchor (-1.0, none, peaks), 0.17);
    EXPECT_EQ (GridBuilder::gridAnchor (-1.0, none, none), 0.0);
    // A NaN at the head of the first list ends the search at 0.0; the second list's 0.17 is not
    // tried.
    EXPECT_EQ (GridBuilder::gridAnchor (-1.0, juce::Array<double> ({ nan }), peaks), 0.0);
}

TEST (GridBuilderDynamic, MeasuresFollowTheTrackedBars)
{
    // The bars hold a start, a type, a smoothed length and a tempo history. They are written by
    // hand so that each rule shows: one bar lies before 0 s, one beyond the 6 s track, one has no
    // smoothed length, and one is followed by a large gap.
    BeatTracker::Result tracked;
    tracked.bars = { { -1.0, "MISS", 2.0, { 120.0 } },
                     { 1.0, "A1", 2.05, { 120.0, 240.0 / 2.1 } },
                     { 3.1, "SNAP", 2.05, { 120.0, 240.0 / 2.1 } },
                     { 5.1, "SNAP", 0.0, {} },
                     { 12.0, "MISS", 2.0, { 120.0 } } };
    juce::Array<double> beats;
    std::vector<MeasureTempo> measures;
    GridBuilder::dynamicBeatsAndMeasures (tracked, 120.0, 6.0, beats, measures);

    // Bar lengths 2.0, 2.1, 2.0, then 6.9 is out of range (keeps 2.0), and the last bar uses it too.
    const double expectedBeats[] = { -1.0, -0.5, 0.0, 0.5, 1.0, 1.525, 2.05, 2.575, 3.1,  3.6,
                                     4.1,  4.6,  5.1, 5.6, 6.1, 6.6,   12.0, 12.5,  13.0, 13.5 };
    // All five bars give four evenly spaced beats each, even those outside the track. The 2.1 s
    // bar from 1.0 steps by 0.525.
    ASSERT_EQ (beats.size(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR (beats[i], expectedBeats[i], 1e-12) << i;

    // Only the bars at 1.0, 3.1 and 5.1 start inside the track, and numbering begins at the first
    // of them.
    ASSERT_EQ (measures.size(), 3u);
    EXPECT_EQ (measures[0].bar, 1);
    EXPECT_EQ (measures[2].bar, 3);
    EXPECT_NEAR (measures[0].end, 3.1, 1e-12);
    EXPECT_NEAR (measures[0].barBpm, 240.0 / 2.1, 1e-9);
    EXPECT_NEAR (measures[1].barBpm, 120.0, 1e-9);
    EXPECT_NEAR (measures[2].end, 7.1, 1e-12);
    EXPECT_NEAR (measures[0].dynamicBpm, 240.0 / 2.05, 1e-9);
    EXPECT_NEAR (measures[2].dynamicBpm, 120.0, 1e-9);   // no smoothed length: the nominal bar
    // The first listed measure reports no change, although the unlisted bar at -1.0 ran at a
    // different tempo.
    EXPECT_EQ (measures[0].barChangePercent, 0.0);
    // The bar change compares the bars' own tempos: 120 against 240 / 2.1 = 114.29 is 5 percent
    // up. The step change below compares the smoothed tempos: 120 against 240 / 2.05 = 117.07 is
    // 2.5 percent up.
    EXPECT_NEAR (measures[1].barChangePercent, 5.0, 1e-9);
    EXPECT_NEAR (measures[2].stepChangePercent, (120.0 - 240.0 / 2.05) / (240.0 / 2.05) * 100.0, 1e-9);
    EXPECT_EQ (measures[0].type, juce::String ("A1"));
    EXPECT_EQ (measures[1].bpmHistory, (std::vector<double>{ 120.0, 240.0 / 2.1 }));
}

// On a constant tempo both modes must agree to within 5 ms per beat, so switching modes does not
// move the grid of a steady song. The dynamic mode also reports its anchor, where the fixed mode
// reports -1.
TEST (GridBuilderDynamic, SteadySongGivesTheFixedGrid)
{
    const auto song = drummer (120.0, 120.0, 240.0, 0.37);
    const auto hits = song.hits();
    const auto fixed = GridBuilder::rebuildBeatGrid (request (song.length, 120.0, 0.37, false), hits);
    const auto dynamic = GridBuilder::rebuildBeatGrid (request (song.length, 120.0, 0.37, true), hits);
    // Both start at the last bar before 0 s; the fixed grid ends one bar past the end,
    // the tracked one two.
    ASSERT_EQ (dynamic.beatTimes.size(), fixed.beatTimes.size() + 4);
    for (int i = 0; i < fixed.beatTimes.size(); ++i)
        EXPECT_NEAR (dynamic.beatTimes[i], fixed.beatTimes[i], 0.005) << i;
    EXPECT_EQ (dynamic.measureTempos.size(), fixed.measureTempos.size());
    EXPECT_DOUBLE_EQ (dynamic.primaryAnchor, 0.37);
    EXPECT_FALSE (dynamic.downbeatCorrected);
}

TEST (GridBuilderDynamic, DriftingTempoIsFollowedBarByBar)
{
    // Drifts within the tracker's bar-length window (0.94 .. 1.06 of the grid's bar):
    // from the first downbeat, and from a pivot in the middle of the song.
    struct Case
    {
        const char* what;
        double fromBpm, toBpm, gridBpm;
        bool pivotInTheMiddle;
    };
    // In the first case the fastest bar is about 117 / 124 = 0.944 of the grid's bar, just inside
    // the window.
    const Case cases[] = {
        { "rising from the grid tempo", 117.0, 124.0, 117.0, false },
        { "110 to 124 bpm around a pivot", 110.0, 124.0, 117.0, true },
        { "falling 124 to 110 bpm around a pivot", 124.0, 110.0, 117.0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto song = drummer (c.fromBpm, c.toBpm, 240.0, 0.3);
        auto rq = request (song.length, c.gridBpm, 0.3, true);
        if (c.pivotInTheMiddle)
            rq.pivotTime = barNearest (song, 120.0);
        const auto r = GridBuilder::rebuildBeatGrid (rq, song.hits());
        // Bars of about 2 s over 240 s give well over 100 measures, so a tracker that gives up
        // early cannot pass on a short list.
        ASSERT_GT (r.measureTempos.size(), 100u);
        for (const auto& m : r.measureTempos)
        {
            const double truth = song.trueBarBpm (m.start);
            // This must come before the assertion, because trueBarBpm returns -1 for the last bar.
            // At most three beats follow the last downbeat, about 1.64 s at 110 bpm, so 2.6 s is
            // enough to leave it out.
            if (m.start > song.beats.back() - 2.6)
                continue;   // the song's last bar has no end to measure
            ASSERT_GT (truth, 0.0) << "bar " << m.bar << " at " << m.start << " is off the song's bars";
            EXPECT_NEAR (m.barBpm, truth, 1.0) << "bar " << m.bar;
            EXPECT_NEAR (m.dynamicBpm, truth, 1.0) << "bar " << m.bar;
        }
    }
}

// Snares on beats 1 and 3 mean the grid is a beat off, so the anchor moves one beat earlier, from
// 2.3 to 1.8. The bar at 3.8 then starts on a kick.
TEST (GridBuilderDynamic, DownbeatCheckMovesSnaresOffBeatsOneAndThree)
{
    struct Case
    {
        const char* what;
        bool backbeat;
        double seconds;
        bool corrected;
    };
    // From 2.3 s, a 30 s song holds 56 beats or 14 bars, while the 10 s song holds 16 beats or 4
    // bars, too few to justify a correction.
    const Case cases[] = {
        { "snares on 1 and 3", false, 30.0, true },
        { "a normal backbeat", true, 30.0, false },
        { "fewer than six counted bars", false, 10.0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // 120 bpm; the anchor is the first hit at 2.3 s.
        const auto song = drummer (120.0, 120.0, c.seconds, 2.3, c.backbeat);
        const auto r = GridBuilder::rebuildBeatGrid (request (song.length, 120.0, 2.3, true), song.hits());
        EXPECT_EQ (r.downbeatCorrected, c.corrected);
        EXPECT_DOUBLE_EQ (r.primaryAnchor, c.corrected ? 1.8 : 2.3);
        // The expected bars come from a fixed grid on the corrected anchor. Measures are compared
        // instead of beats because the dynamic beat list runs on for another bar.
        const auto fixed =
            GridBuilder::rebuildBeatGrid (request (song.length, 120.0, c.corrected ? 1.8 : 2.3, false), song.hits());
        ASSERT_EQ (r.measureTempos.size(), fixed.measureTempos.size());
        for (size_t i = 0; i < fixed.measureTempos.size(); ++i)
            EXPECT_NEAR (r.measureTempos[i].start, fixed.measureTempos[i].start, 1e-9);
    }

    // With a pivot the user's downbeat stands.
    const auto song = drummer (120.0, 120.0, 30.0, 2.3, false);
    auto rq = request (song.length, 120.0, 2.3, true);
    // The song is the one that is corrected without a pivot, so the pivot alone makes the
    // difference.
    rq.pivotTime = 2.3;
    EXPECT_FALSE (GridBuilder::rebuildBeatGrid (rq, song.hits()).downbeatCorrected);
}

TEST (GridBuilderDynamic, DownbeatCorrectionGoesLaterWhenEarlierWouldBeNegative)
{
    // The first hit at 0.3 s is a snare on the grid's beat 1: one beat earlier is below 0.
    const auto song = drummer (120.0, 120.0, 30.0, 0.3, false);
    // One beat earlier would be 0.3 - 0.5 = -0.2, so the anchor goes to 0.8. Either direction
    // lands on a kick, because kicks and snares alternate.
    const auto r = GridBuilder::rebuildBeatGrid (request (song.length, 120.0, 0.3, true), song.hits());
    EXPECT_TRUE (r.downbeatCorrected);
    EXPECT_DOUBLE_EQ (r.primaryAnchor, 0.8);
}

// A drag adds the same amount to the beats, the static beats, both ends of a measure and the
// anchor, without tracking again. The snapshot is left as it was, so a shift is measured from the
// drag's start.
TEST (GridBuilderDrag, ShiftMovesTheSnapshot)
{
    const auto song = drummer (120.0, 120.0, 20.0, 0.5);
    const auto snapshot = GridBuilder::rebuildBeatGrid (request (song.length, 120.0, 0.5, true), song.hits());
    const auto moved = GridBuilder::applyDragShift (snapshot, 0.25);
    ASSERT_EQ (moved.beatTimes.size(), snapshot.beatTimes.size());
    ASSERT_EQ (moved.staticBeatTimes.size(), snapshot.staticBeatTimes.size());
    for (int i = 0; i < moved.beatTimes.size(); ++i)
        EXPECT_DOUBLE_EQ (moved.beatTimes[i], snapshot.beatTimes[i] + 0.25);
    for (int i = 0; i < moved.staticBeatTimes.size(); ++i)
        EXPECT_DOUBLE_EQ (moved.staticBeatTimes[i], snapshot.staticBeatTimes[i] + 0.25);
    EXPECT_DOUBLE_EQ (moved.primaryAnchor, 0.75);
    EXPECT_DOUBLE_EQ (moved.measureTempos.front().start, snapshot.measureTempos.front().start + 0.25);
    EXPECT_DOUBLE_EQ (moved.measureTempos.front().end, snapshot.measureTempos.front().end + 0.25);

    auto fixedSnapshot = GridBuilder::rebuildBeatGrid (request (song.length, 120.0, 0.5, false), song.hits());
    // The -1 of a fixed grid is a marker and not a time, so it must not become -0.75.
    EXPECT_DOUBLE_EQ (GridBuilder::applyDragShift (fixedSnapshot, 0.25).primaryAnchor, -1.0);
}

// Bars start at every fourth entry from index 0, and the first such entry at or after 0 s is
// returned. In the first list that is index 4 at 1.3, not the earlier beat at 0.3. Without one the
// result is 0.
TEST (GridBuilderPublish, FirstBarTime)
{
    EXPECT_EQ (GridBuilder::firstBarTime (juce::Array<double> ({ -0.7, -0.2, 0.3, 0.8, 1.3, 1.8 })), 1.3);
    EXPECT_EQ (GridBuilder::firstBarTime (juce::Array<double> ({ -0.7, -0.2 })), 0.0);
    EXPECT_EQ (GridBuilder::firstBarTime (juce::Array<double> ({ 0.0, 0.5 })), 0.0);
    EXPECT_EQ (GridBuilder::firstBarTime ({}), 0.0);
}
