/*
 * Checks how recurring bar figures are mined from drum notes. Song builds the notes bar by bar,
 * and mineArchetypePatterns groups bars with the same figure, ranks the groups by bar count and
 * returns up to the requested number of one-bar or two-bar patterns. Each pattern also names one
 * representative bar with its start and end time. Lanes such as the hats join a pattern when
 * enough of its bars share them.
 */
#include "engine/PatternMiner.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

namespace
{
struct Song
{
    std::vector<LaneMidiNote> notes;

    // Adds one note per tick and returns the song, so several lanes can be chained. Bars count
    // from 1, and a beat has 960 ticks, so tick 2880 becomes beat 3.0.
    Song& hit (int bar, const char* lane, std::initializer_list<int> ticks)
    {
        for (int t : ticks)
        {
            LaneMidiNote n;
            n.instrument = lane;
            n.bar = bar;
            n.tickInBar = t;
            n.beatInBar = t / 960.0;
            notes.push_back (n);
        }
        return *this;
    }
    Song& backbeat (int bar) { return hit (bar, "KICK", { 0, 1920 }).hit (bar, "SNARE", { 960, 2880 }); }
};

BeatGrid plainGrid()
{
    BeatGrid g;
    // No beats are given, so the constant tempo places the bars: bar n starts at (n - 1) x 2 s.
    g.set ({}, 120.0, 0.0);   // 0.5 s per beat, 2 s per bar
    return g;
}

const std::vector<int> eighths{ 0, 480, 960, 1440, 1920, 2400, 2880, 3360 };
}

TEST (PatternMiner, RecurringHatsAndTheBestMatchingBar)
{
    struct Case
    {
        const char* name;
        int barsWithoutHats;
        std::vector<int> expectedHats;
        int expectedFirstBar;
    };
    // Hats start in the bar after barsWithoutHats. With 8 of 16 bars they just reach the half and
    // are kept, so bar 9 is the first full match. With 7 they drop out, and bar 1 already matches.
    const Case cases[] = {
        { "12 of 16 bars", 4, eighths, 5 },   // first bar whose hats match the pattern exactly
        { "exactly half", 8, eighths, 9 },
        { "fewer than half", 9, {}, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Song s;
        for (int bar = 1; bar <= 16; ++bar)
        {
            s.backbeat (bar);
            if (bar > c.barsWithoutHats)
                for (int t : eighths)
                    s.hit (bar, "HI-HATS", { t });
        }
        // The last two arguments are the largest number of patterns to return and the bars per
        // pattern.
        const auto r = mineArchetypePatterns (plainGrid(), s.notes, 3, 1);
        ASSERT_EQ (r.size(), 1u);
        EXPECT_EQ (r[0].barCount, 16);
        EXPECT_EQ (r[0].kick, (std::vector<int>{ 0, 1920 }));
        EXPECT_EQ (r[0].snare, (std::vector<int>{ 960, 2880 }));
        EXPECT_EQ (r[0].hats, c.expectedHats);
        EXPECT_EQ (r[0].firstBarIndex, c.expectedFirstBar);
        EXPECT_DOUBLE_EQ (r[0].firstBarStart, (c.expectedFirstBar - 1) * 2.0);
        EXPECT_DOUBLE_EQ (r[0].firstBarEnd, c.expectedFirstBar * 2.0);
        EXPECT_EQ (r[0].timeSigBars, 1);
        EXPECT_TRUE (r[0].shaker.empty());
    }
}

TEST (PatternMiner, FiguresWithoutTwoKickSnareOrClapTicksAreSkipped)
{
    EXPECT_TRUE (mineArchetypePatterns (plainGrid(), {}, 3, 1).empty());

    Song onlyHats;
    for (int bar = 1; bar <= 4; ++bar)
        onlyHats.hit (bar, "HI-HATS", { 0, 960 }).hit (bar, "SHAKER", { 240 });
    EXPECT_TRUE (mineArchetypePatterns (plainGrid(), onlyHats.notes, 3, 1).empty());

    // Three bars of a lone kick rank first but are skipped; kick plus clap is kept.
    Song s;
    // This figure has three bars against two for the next, so it would come first, but its single
    // tick is below the required two. The count runs across kick, snare and clap together, which
    // lets one kick plus one clap through.
    for (int bar = 1; bar <= 3; ++bar)
        s.hit (bar, "KICK", { 0 });
    for (int bar = 4; bar <= 5; ++bar)
        s.hit (bar, "KICK", { 480 }).hit (bar, "CLAP", { 960 });
    const auto r = mineArchetypePatterns (plainGrid(), s.notes, 3, 1);
    ASSERT_EQ (r.size(), 1u);
    EXPECT_EQ (r[0].kick, (std::vector<int>{ 480 }));
    EXPECT_EQ (r[0].clap, (std::vector<int>{ 960 }));
    EXPECT_EQ (r[0].barCount, 2);
    EXPECT_EQ (r[0].firstBarIndex, 4);
}

TEST (PatternMiner, RanksByBarCountAndStopsAtTopN)
{
    Song s;
    int bar = 1;
    // Figure f fills f + 1 bars, so the counts are 1, 2, 3 and 4, and the most frequent figure
    // comes last in the song. Its snare at 960 + 3 x 240 = 1680 shows that ranking, not song
    // order, puts it first. The figure with one bar falls outside the top three.
    for (int figure = 0; figure < 4; ++figure)
        for (int i = 0; i <= figure; ++i, ++bar)
            s.hit (bar, "KICK", { 0 }).hit (bar, "SNARE", { 960 + 240 * figure });
    const auto r = mineArchetypePatterns (plainGrid(), s.notes, 3, 1);
    ASSERT_EQ (r.size(), 3u);
    EXPECT_EQ (r[0].barCount, 4);
    EXPECT_EQ (r[1].barCount, 3);
    EXPECT_EQ (r[2].barCount, 2);
    EXPECT_EQ (r[0].snare, (std::vector<int>{ 960 + 720 }));
}

TEST (PatternMiner, TwoBarPatternsTakeTheFollowingBars)
{
    // Figure bars 1, 3, 5, 7, 9; the following bars carry an extra kick in 3 of 5 (60 %),
    // another in 2 of 5, hats in 3 of 5 and open hats in 2 of 5.
    Song s;
    for (int i = 0; i < 5; ++i)
    {
        const int q = 1 + 2 * i;
        s.hit (q, "KICK", { 0 }).hit (q, "SNARE", { 960 });
        s.hit (q + 1, "SNARE", { 1920 }).hit (q + 1, "KICK", { 0 });
        if (i < 3)
            s.hit (q + 1, "KICK", { 480 }).hit (q + 1, "HI-HATS", { 240 });
        else
            s.hit (q + 1, "KICK", { 720 }).hit (q + 1, "OPEN HAT", { 240 });
    }
    // One pattern is requested because the following bars form figures of their own, with three
    // and two bars.
    const auto r = mineArchetypePatterns (plainGrid(), s.notes, 1, 2);
    ASSERT_EQ (r.size(), 1u);
    EXPECT_EQ (r[0].timeSigBars, 2);
    EXPECT_EQ (r[0].barCount, 5);
    // Ticks of the second bar are shifted by 3840. The kick at 480 occurs in 3 of 5 following bars
    // and stays; the one at 720 occurs in 2 of 5 and is left out.
    EXPECT_EQ (r[0].kick, (std::vector<int>{ 0, 3840, 3840 + 480 }));
    EXPECT_EQ (r[0].snare, (std::vector<int>{ 960, 3840 + 1920 }));
    EXPECT_EQ (r[0].hats, (std::vector<int>{ 3840 + 240 }));
    EXPECT_TRUE (r[0].openHat.empty());
    EXPECT_EQ (r[0].firstBarIndex, 1);
    EXPECT_DOUBLE_EQ (r[0].firstBarEnd - r[0].firstBarStart, 4.0);
}

TEST (PatternMiner, LastBarRepresentsOnlyWithoutAnyFollowedBar)
{
    // The figure's last bar matches best on its own but has no following bar.
    Song s;
    s.backbeat (1).backbeat (2).backbeat (3);
    s.hit (3, "HI-HATS", { 0 });
    s.hit (2, "CRASH", { 0 });
    auto r = mineArchetypePatterns (plainGrid(), s.notes, 1, 2);
    ASSERT_EQ (r.size(), 1u);
    EXPECT_NE (r[0].firstBarIndex, 3);

    Song alone;
    // The lone kick passes the two-tick rule here, because its following bars add a second kick at
    // 3840. With two bars it ranks first, so the backbeat in bar 3 is r[1]. That bar has no
    // successor and no rival, so it represents itself.
    alone.hit (1, "KICK", { 0 }).hit (2, "KICK", { 0 });
    alone.backbeat (3);
    r = mineArchetypePatterns (plainGrid(), alone.notes, 3, 2);
    ASSERT_EQ (r.size(), 2u);
    EXPECT_EQ (r[1].firstBarIndex, 3);
}

TEST (PatternMiner, NoteOrderDoesNotMatter)
{
    Song s;
    for (int bar = 1; bar <= 12; ++bar)
    {
        s.backbeat (bar);
        if (bar % 3 != 0)
            s.hit (bar, "HI-HATS", { 0, 480, 960 });
        if (bar % 4 == 0)
            s.hit (bar, "SNARE", { 3600 }).hit (bar, "TOMS", { 3000, 3240 });
    }
    for (int bars : { 1, 2 })
    {
        const auto expected = mineArchetypePatterns (plainGrid(), s.notes, 3, bars);
        // Two empty results would compare equal, so the reference must hold patterns.
        ASSERT_FALSE (expected.empty());
        auto shuffled = s.notes;
        // The fixed seed makes a failing order repeatable. Each round shuffles the previous order
        // again, giving five different starting points to compare.
        std::mt19937 rng (42);
        for (int round = 0; round < 5; ++round)
        {
            std::shuffle (shuffled.begin(), shuffled.end(), rng);
            EXPECT_EQ (mineArchetypePatterns (plainGrid(), shuffled, 3, bars), expected) << bars;
        }
    }
}
