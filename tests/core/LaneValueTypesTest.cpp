/*
 * Pins down the value rules of the small lane, grid and pattern types: when two snapshots are
 * equal, which grid cells can be written, and what a new pattern or note holds. Each test builds
 * its values directly and shares no state with the others.
 */
#include "core/ArchetypePattern.h"
#include "core/LaneHit.h"
#include "core/LaneMidiNote.h"
#include "core/LaneSnapshot.h"
#include "core/PatternGrid.h"
#include <gtest/gtest.h>
#include <limits>

TEST (LaneSnapshot, EqualOnlyWhenEveryHitMatches)
{
    LaneSnapshot a, b;
    a.lanes[2].add ({ 1.5, true, 0.25 });
    b.lanes[2].add ({ 1.5, true, 0.25 });
    EXPECT_EQ (a, b);

    b.lanes[2].getReference (0).grid = 0.125;
    EXPECT_NE (a, b);

    // Copying first removes the difference in grid, so the extra lane hit alone decides the next
    // comparison.
    b = a;
    b.lanes[3].add ({ 1.5, true, 0.25 });   // same hit in another lane
    EXPECT_NE (a, b);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    LaneSnapshot n;
    n.lanes[0].add ({ nan, false, 0.0 });
    // NaN is unequal to itself, so a snapshot that holds one differs even from itself.
    EXPECT_NE (n, n);
}

TEST (PatternGrid, IndicesOutsideTheGridAreIgnored)
{
    PatternGrid g;
    // Row 8, column 31 is the last cell. The three writes after it each miss by one.
    g.set (8, 31, 3);
    g.set (9, 0, 1);
    g.set (0, 32, 1);
    g.set (-1, 0, 1);
    EXPECT_EQ (g.get (8, 31), 3);
    EXPECT_EQ (g.get (9, 0), 0);
    EXPECT_EQ (g.get (0, -1), 0);

    PatternGrid empty;
    empty.set (8, 31, 3);
    // Equality with a grid that only had the valid write shows that the stray ones changed no
    // other cell.
    EXPECT_EQ (g, empty);
}

TEST (ArchetypePattern, DefaultsToOneBarAndEmptyLists)
{
    const ArchetypePattern p;
    EXPECT_EQ (p.timeSigBars, 1);
    EXPECT_EQ (p.barCount, 0);
    EXPECT_TRUE (p.kick.empty() && p.shaker.empty());
    LaneMidiNote n;
    EXPECT_EQ (n.bar, 1);
}
