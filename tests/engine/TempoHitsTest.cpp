/*
 * Checks how a target time snaps to the nearest detected hit, first with hand-picked cases and
 * then against a plain linear scan on random lists. TempoHits receives kicks, snares, a third list
 * left empty here, and all raw hits. Ties depend on the search order, so the reference has to walk
 * the lists in that same order. The last test covers the separate check for any hit within a
 * tolerance.
 */
#include "engine/TempoHits.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>

namespace
{
// The plain rule: scan kicks, then snares, taking every hit within tolerance that is
// strictly nearer than the best so far; then all hits, unless a kick or snare was found
// and includeAllHits is off.
bool referenceSnap (const std::vector<double>& kicks, const std::vector<double>& snares, const std::vector<double>& all,
                    double target, double tolerance, bool includeAllHits, double& result)
{
    // The start value lies above the tolerances used here, so the first hit within reach is taken.
    // If nothing is found, the result is left untouched.
    double best = 999.0;
    bool found = false;
    auto scan = [&] (const std::vector<double>& list)
    {
        for (double x : list)
        {
            const double d = std::abs (x - target);
            if (d <= tolerance && d < best)
            {
                best = d;
                result = x;
                found = true;
            }
        }
    };
    scan (kicks);
    scan (snares);
    if (found && ! includeAllHits)
        return true;
    // The best distance carries over from the kicks and snares, so a raw hit replaces them only
    // when it is strictly nearer.
    scan (all);
    return found;
}
}

TEST (TempoHitsSnap, PicksTheNearestHitByTheListRules)
{
    // Binary-exact times, so equal distances are exactly equal.
    const TempoHits hits ({ 0.75, 1.25, 3.0 }, { 1.4375, 5.0 }, {}, { 1.375, 2.9375, 5.0 });
    struct Case
    {
        const char* what;
        double target;
        double tolerance;
        bool includeAll;
        bool found;
        double result;
    };
    // For target 1.34375 the kick at 1.25 and the snare at 1.4375 are both 0.09375 away, so the
    // kick, searched first, wins. The raw hit at 1.375 is only 0.03125 away, but counts only when
    // all hits are included.
    const Case cases[] = {
        { "equally near kicks: the earlier", 1.0, 0.25, false, true, 0.75 },
        { "a strictly nearer snare beats the kick", 1.375, 0.25, false, true, 1.4375 },
        { "kick and snare equally near: the kick; all hits not searched", 1.34375, 0.25, false, true, 1.25 },
        { "with all hits a nearer raw hit wins", 1.34375, 0.25, true, true, 1.375 },
        { "no kick or snare near: raw hits are searched", 2.9, 0.05, false, true, 2.9375 },
        { "nothing within tolerance", 4.0, 0.3, true, false, 0.0 },
        { "the tolerance is inclusive", 3.5, 0.5, false, true, 3.0 },
    };
    for (const auto& c : cases)
    {
        double r = 0.0;
        EXPECT_EQ (hits.snapToNearestHit (c.target, c.tolerance, c.includeAll, r), c.found) << c.what;
        if (c.found)
        {
            EXPECT_DOUBLE_EQ (r, c.result) << c.what;
        }
    }
}

TEST (TempoHitsSnap, UnsortedAndNonFiniteInputIsSortedAndDropped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN has no place in an ordering and would break both sorting and binary search, so it has to
    // go before the list is sorted.
    const TempoHits hits ({ 5.0, nan, 1.0, 3.0, std::numeric_limits<double>::infinity() }, {}, {}, {});
    EXPECT_EQ (hits.kicks(), (std::vector<double>{ 1.0, 3.0, 5.0 }));
    double r = 0.0;
    EXPECT_TRUE (hits.snapToNearestHit (2.9, 0.2, false, r));
    EXPECT_DOUBLE_EQ (r, 3.0);
    EXPECT_FALSE (hits.snapToNearestHit (nan, 1.0, true, r));
}

TEST (TempoHitsSnap, MatchesTheLinearScanOnRandomLists)
{
    // The fixed seed repeats the same engine output on each run, so a failing trial can be run
    // again.
    std::mt19937 rng (77);
    std::uniform_real_distribution<double> time (0.0, 20.0);
    std::uniform_real_distribution<double> tol (0.0, 0.6);
    std::uniform_int_distribution<int> size (0, 40);
    std::bernoulli_distribution coin (0.5);

    for (int trial = 0; trial < 300; ++trial)
    {
        std::vector<double> lists[3];
        for (auto& list : lists)
        {
            // The size may be 0, so empty lists are covered too.
            for (int i = size (rng); --i >= 0;)
            {
                // Times on a 10 ms raster give exact ties and duplicates.
                list.push_back (std::round (time (rng) * 100.0) / 100.0);
            }
            std::sort (list.begin(), list.end());
        }
        const TempoHits hits (lists[0], lists[1], {}, lists[2]);
        for (int k = 0; k < 30; ++k)
        {
            // Targets lie on a 5 ms raster: about half fall on possible hit times, the others
            // midway between two of them, where the tie rules matter.
            const double target = std::round (time (rng) * 200.0) / 200.0;
            const double tolerance = tol (rng);
            const bool includeAll = coin (rng);
            double expected = -1.0, actual = -1.0;
            const bool e = referenceSnap (lists[0], lists[1], lists[2], target, tolerance, includeAll, expected);
            ASSERT_EQ (hits.snapToNearestHit (target, tolerance, includeAll, actual), e);
            if (e)
            {
                // Compared without a margin, because the result must be one of the list's own
                // values and not a computed time.
                ASSERT_EQ (actual, expected) << "target " << target << " tolerance " << tolerance;
            }
        }
    }
}

TEST (TempoHitsSnap, AnyWithinIsInclusive)
{
    const std::vector<double> sorted{ 1.0, 2.0 };
    EXPECT_TRUE (TempoHits::anyWithin (sorted, 1.5, 0.5));
    EXPECT_FALSE (TempoHits::anyWithin (sorted, 1.5, 0.4));
    // The target lies behind the last entry, so the search has to look back at the entry before
    // its insertion point: 2.05 - 2.0 is within 0.06.
    EXPECT_TRUE (TempoHits::anyWithin (sorted, 2.05, 0.06));
    EXPECT_FALSE (TempoHits::anyWithin ({}, 1.0, 10.0));
}
