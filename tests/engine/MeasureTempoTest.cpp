/*
 * Checks how MeasureTempo turns two bars' tempi into percent changes and that bar type names match
 * exactly.
 */
#include "engine/MeasureTempo.h"
#include <gtest/gtest.h>

TEST (MeasureTempo, ChangePercentAgainstThePreviousBar)
{
    struct Case
    {
        double previous;
        double current;
        double expected;
    };
    // From 100 to 110 is 10 / 100 = 10 %. Previous values of 0.01, 0 and -5 give 0, which avoids a
    // division by zero or a huge result.
    const Case cases[] = {
        { 100.0, 110.0, 10.0 }, { 120.0, 90.0, -25.0 }, { 0.01, 120.0, 0.0 },   // no usable previous value
        { 0.0, 120.0, 0.0 },    { -5.0, 120.0, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (MeasureTempo::percentChange (c.previous, c.current), c.expected, 1e-12) << c.previous;

    MeasureTempo first, second;
    first.barBpm = 100.0;
    first.dynamicBpm = 120.0;
    second.barBpm = 105.0;
    second.dynamicBpm = 114.0;
    // Each change has its own source: barBpm gives 5 / 100 = 5 %, dynamicBpm gives -6 / 120 = -5
    // %.
    second.setChangesFrom (&first);
    EXPECT_NEAR (second.barChangePercent, 5.0, 1e-12);
    EXPECT_NEAR (second.stepChangePercent, -5.0, 1e-12);
    // Without a previous bar both changes must be reset, not left at their earlier values.
    second.setChangesFrom (nullptr);
    EXPECT_EQ (second.barChangePercent, 0.0);
    EXPECT_EQ (second.stepChangePercent, 0.0);
}

TEST (MeasureTempo, KnowsExactlyTheSixBarTypes)
{
    for (auto* name : { "STATIC", "A1", "A2+", "SNAP", "GAP", "MISS" })
        EXPECT_TRUE (MeasureTempo::isKnownType (name)) << name;
    for (auto* name : { "", "snap", "A2", "STATIC " })
        EXPECT_FALSE (MeasureTempo::isKnownType (name)) << name;
}
