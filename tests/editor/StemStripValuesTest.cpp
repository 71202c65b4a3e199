/*
 * Pins two pure helpers, one for pan text and one for gain snapping, by comparing fixed inputs
 * with exact results.
 */
#include "editor/StemStripValues.h"
#include <gtest/gtest.h>

TEST (StemStripValues, PanText)
{
    // Whole percents, rounded: 0.125 is 12.5 % and reads 13, while 0.004 rounds to 0 and reads C.
    const std::pair<double, const char*> cases[] = {
        { -0.5, "L 50 %" }, { 0.004, "C" },      { -0.004, "C" },     { 0.0, "C" },
        { 1.0, "R 100 %" }, { -1.0, "L 100 %" }, { 0.125, "R 13 %" },
    };
    for (auto& [v, text] : cases)
        EXPECT_EQ (StemStripValues::panText (v), juce::String (text)) << v;
}

TEST (StemStripValues, GainSnapsToZeroNearZero)
{
    EXPECT_EQ (StemStripValues::snapGainDb (0.15), 0.0);
    EXPECT_EQ (StemStripValues::snapGainDb (-0.2), 0.0);
    EXPECT_EQ (StemStripValues::snapGainDb (0.25), 0.25);
    EXPECT_EQ (StemStripValues::snapGainDb (-12.0), -12.0);
}
