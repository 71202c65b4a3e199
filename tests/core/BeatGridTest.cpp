/*
 * Checks how a list of beat times is turned into a grid that converts between seconds and beat
 * numbers and decides which tick marks fit at a zoom level. Each test fills a BeatGrid through
 * set, which settles the tempo and finds the first bar start at or after 0 s. The conversions
 * count from that beat, so it is beat 0 and earlier beats are negative. Between two beats their
 * own interval counts; beyond the ends the nearest interval is carried on, or the tempo where that
 * interval is empty or there are fewer than two beats.
 */
#include "core/BeatGrid.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>

namespace
{
// The default tempo of 120 makes a beat 0.5 s long wherever the grid has to fall back to the
// tempo.
BeatGrid gridOf (std::initializer_list<double> beats, double bpm = 120.0, double offset = 0.0)
{
    BeatGrid g;
    g.set (juce::Array<double> (beats), bpm, offset);
    return g;
}
}

TEST (BeatGridSet, TempoFallsBackTo120UnlessPositiveAndFinite)
{
    struct Case
    {
        double given;
        double expected;
    };
    // The tempo serves as a divisor in 60 / bpm: zero or NaN would spoil each time worked out from
    // it, and infinity would make beats 0 s long.
    const Case cases[] = {
        { 97.5, 97.5 },
        { 0.0, 120.0 },
        { -40.0, 120.0 },
        { std::numeric_limits<double>::quiet_NaN(), 120.0 },
        { std::numeric_limits<double>::infinity(), 120.0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (gridOf ({ 0.0, 0.5 }, c.given).bpm, c.expected) << c.given;
}

TEST (BeatGridSet, FirstBarIsTheFirstBarStartAtOrAfterZero)
{
    struct Case
    {
        std::vector<double> beats;
        int expected;
    };
    // A bar starts at every fourth beat of the list, so only indices 0, 4 and 8 can be chosen. In
    // the third row beats[0] = -1.5 is too early and beats[4] = 0.5 is taken; in the last,
    // beats[4] = -2.0 is passed over for beats[8] = 0.1. With no such bar the index is 0.
    const Case cases[] = {
        { {}, 0 },
        { { -0.2 }, 0 },                               // no bar at 0 s or later
        { { -1.5, -1.0, -0.5, 0.0, 0.5, 1.0 }, 4 },    // beat 3 at 0 s is not a bar start
        { { -2.0, -1.5, -1.0, -0.5, 0.0, 0.5 }, 4 },   // a bar exactly at 0 s counts
        { { 0.3, 0.8, 1.3, 1.8, 2.3 }, 0 },
        { { -4.0, -3.5, -3.0, -2.5, -2.0, -1.5, -1.0, -0.5, 0.1 }, 8 },
    };
    for (const auto& c : cases)
    {
        BeatGrid g;
        g.set (juce::Array<double> (c.beats.data(), (int) c.beats.size()), 120.0, 0.0);
        EXPECT_EQ (g.firstBarBeatIndex, c.expected);
        EXPECT_EQ (g.beats.size(), (int) c.beats.size());
    }
}

TEST (BeatGridConversion, FewerThanTwoBeatsIsAPlainTempoGrid)
{
    // At 90 bpm a beat lasts 2/3 s, so beat 3 is at 0.25 + 3 * 2/3 = 2.25 s, and 0 s is beat -0.25
    // / (2/3) = -0.375. The single beat at 7.0 s has no influence: the offset alone places beat 0.
    for (const auto& g : { gridOf ({}, 90.0, 0.25), gridOf ({ 7.0 }, 90.0, 0.25) })
    {
        EXPECT_DOUBLE_EQ (g.beatToSeconds (0.0), 0.25);
        EXPECT_DOUBLE_EQ (g.beatToSeconds (3.0), 2.25);
        EXPECT_DOUBLE_EQ (g.beatToSeconds (-1.5), -0.75);
        EXPECT_DOUBLE_EQ (g.secondsToBeat (2.25), 3.0);
        EXPECT_DOUBLE_EQ (g.secondsToBeat (0.0), -0.375);
    }
}

TEST (BeatGridConversion, EvenGridExtrapolatesAtBothEnds)
{
    const auto g = gridOf ({ 0.5, 1.0, 1.5 });
    // Beat 0 is at 0.5 s. The last beat, number 2, is at 1.5 s, so beat 4 is two intervals later:
    // 1.5 + 2 * 0.5 = 2.5.
    EXPECT_DOUBLE_EQ (g.beatToSeconds (4.0), 2.5);
    EXPECT_DOUBLE_EQ (g.beatToSeconds (-2.0), -0.5);
    EXPECT_DOUBLE_EQ (g.beatToSeconds (0.5), 0.75);
    EXPECT_DOUBLE_EQ (g.secondsToBeat (0.25), -0.5);
    EXPECT_DOUBLE_EQ (g.secondsToBeat (2.5), 4.0);
    EXPECT_DOUBLE_EQ (g.secondsToBeat (1.25), 1.5);
}

TEST (BeatGridConversion, UnevenGridInterpolatesEachIntervalAndCountsFromTheFirstBar)
{
    // Bars start at -1.0 and 1.0: beat 0 is beats[4] = 1.0. Intervals differ at both ends.
    const auto g = gridOf ({ -1.0, -0.4, 0.0, 0.5, 1.0, 1.2, 1.6, 2.4 });
    ASSERT_EQ (g.firstBarBeatIndex, 4);

    struct Case
    {
        double beat;
        double seconds;
    };
    // Beat 1.25 is a quarter of the way from beats[5] = 1.2 to beats[6] = 1.6, so 1.2 + 0.25 * 0.4
    // = 1.3 s. Beat -3.5 is halfway from beats[0] to beats[1], so -1.0 + 0.5 * 0.6 = -0.7 s.
    const Case cases[] = {
        { 0.0, 1.0 },   { 0.5, 1.1 },   { 1.25, 1.3 },  { 2.5, 2.0 }, { 3.0, 2.4 },   // last beat
        { 4.0, 3.2 },                                     // after the last beat: last interval 0.8
        { -1.0, 0.5 },  { -3.5, -0.7 }, { -4.0, -1.0 },   // first beat
        { -5.0, -1.6 },                                   // before the first beat: first interval 0.6
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (g.beatToSeconds (c.beat), c.seconds, 1e-12) << c.beat;
        EXPECT_NEAR (g.secondsToBeat (c.seconds), c.beat, 1e-12) << c.seconds;
    }
}

TEST (BeatGridConversion, CollapsedEndIntervalsFallBackToTheTempo)
{
    // Equal first and last pairs: extrapolation uses 60/bpm = 0.5 s per beat.
    const auto g = gridOf ({ 1.0, 1.0, 2.0, 2.0 }, 120.0);
    EXPECT_DOUBLE_EQ (g.beatToSeconds (-1.0), 0.5);
    EXPECT_DOUBLE_EQ (g.beatToSeconds (4.0), 2.5);
    // One second before the first beat is 1.0 / 0.5 = 2 beats, hence -2. One second after beat 3
    // gives 3 + 2 = 5.
    EXPECT_DOUBLE_EQ (g.secondsToBeat (0.0), -2.0);
    EXPECT_DOUBLE_EQ (g.secondsToBeat (3.0), 5.0);
    // Beats 0 and 1 both lie at 1.0 s, so either number would fit. What must not happen is a
    // division by their interval of zero.
    EXPECT_TRUE (std::isfinite (g.secondsToBeat (1.0)));
    EXPECT_DOUBLE_EQ (g.secondsToBeat (1.5), 1.5);
}

TEST (BeatGridConversion, RoundTripsOnRandomIncreasingGrids)
{
    // The fixed seed gives the same grids on each run, so a trial number in a failure message can
    // be found again.
    std::mt19937 rng (1234);
    // No interval is shorter than 0.05 s. The times therefore strictly increase, without which a
    // time would not have just one beat number and the round trip could not hold.
    std::uniform_real_distribution<double> interval (0.05, 1.5);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    std::uniform_int_distribution<int> count (2, 60);

    for (int trial = 0; trial < 200; ++trial)
    {
        juce::Array<double> beats;
        double t = -3.0 + 4.0 * unit (rng);
        // The count is drawn once, when the loop starts. It is at least 2, so these grids do not
        // fall back to the plain tempo grid.
        for (int i = count (rng); --i >= 0;)
        {
            beats.add (t);
            t += interval (rng);
        }
        BeatGrid g;
        g.set (beats, 60.0 + 120.0 * unit (rng), 0.0);

        // Beat numbers are drawn from 3 beats before the grid to 3 after it, so extrapolation is
        // tested too. With 10 beats and the first bar at index 4 the range is -7 to 8.
        const double firstBeat = -g.firstBarBeatIndex - 3.0;
        const double lastBeat = beats.size() - 1 - g.firstBarBeatIndex + 3.0;
        for (int k = 0; k < 20; ++k)
        {
            const double b = firstBeat + (lastBeat - firstBeat) * unit (rng);
            const double s = g.beatToSeconds (b);
            EXPECT_NEAR (g.secondsToBeat (s), b, 1e-9) << "trial " << trial;

            const double s2 = beats.getFirst() - 2.0 + (beats.getLast() - beats.getFirst() + 4.0) * unit (rng);
            EXPECT_NEAR (g.beatToSeconds (g.secondsToBeat (s2)), s2, 1e-9) << "trial " << trial;
        }
        // Every grid beat maps onto its own index.
        for (int i = 0; i < beats.size(); ++i)
            EXPECT_NEAR (g.secondsToBeat (beats[i]), i - g.firstBarBeatIndex, 1e-9);
    }
}

TEST (BeatGridTicks, VisibilityFollowsThePixelWidthOfTheBeat)
{
    // 0.5 s beats: the pixel width of a beat is 0.5 x pixels per second.
    const auto g = gridOf ({ 0.0, 0.5, 1.0, 1.5, 2.0 });
    struct Case
    {
        double pps;
        double sub;
        bool wantSub;
        bool bar, suffix, beat, subBeat;
    };
    // The rows fix each limit only to a range: bars appear between 4 and 5 px per beat, beats
    // between 5 and 15, the suffix between 24 and 35, and sub-beats between 3.75 and 6 px each.
    // The second row at 48 shows that sub-beats also have to be asked for.
    const Case cases[] = {
        { 8.0, 0.25, true, false, false, false, false },   // w = 4
        { 10.0, 0.25, true, true, false, false, false },   // w = 5: 20 px per bar
        { 30.0, 0.25, true, true, false, true, false },    // w = 15, sub-beat 3.75 px
        { 48.0, 0.25, true, true, false, true, true },     // w = 24, sub-beat 6 px
        { 48.0, 0.25, false, true, false, true, false }, { 70.0, 0.25, true, true, true, true, true },   // w = 35
    };
    for (const auto& c : cases)
    {
        const auto f = g.tickVisibility (1.0, c.sub, c.pps, c.wantSub);
        EXPECT_EQ (f.bar, c.bar) << c.pps;
        EXPECT_EQ (f.barSuffix, c.suffix) << c.pps;
        EXPECT_EQ (f.beat, c.beat) << c.pps;
        EXPECT_EQ (f.subBeat, c.subBeat) << c.pps;
    }
}

TEST (BeatGridTicks, UsesTheBeatThatContainsThePosition)
{
    // Beat 1 lasts 0.1 s, beat 2 lasts 1 s; a position just below 2 within 1e-6 counts as beat 2.
    const auto g = gridOf ({ 0.0, 0.5, 0.6, 1.6, 2.0 });
    // At 100 px per second beat 1 is 10 px wide, too narrow for a beat tick, while beat 2 is 100
    // px wide. An average over the grid would not tell them apart.
    EXPECT_FALSE (g.tickVisibility (1.5, 0.25, 100.0, false).beat);
    EXPECT_TRUE (g.tickVisibility (2.0 - 1e-7, 0.25, 100.0, false).beat);
}
