/*
 * Checks that a free-form drum label is reduced to one display name whatever its case, number or
 * plural, that "Kick Tom" goes by its first word and becomes "Kick", and that an empty label stays
 * empty.
 */
#include "core/InstrumentTable.h"
#include <gtest/gtest.h>

TEST (CanonicalDrumName, FirstMatchingWordDecides)
{
    struct Row
    {
        const char* label;
        const char* expected;
    };
    const Row rows[] = {
        { "OPEN HAT 2", "Open Hat" }, { "hihat", "Hi-Hats" },   { "Cowbell", "Cowbell" },
        { "C HAT 1", "Hi-Hats" },     { "Hats", "Hi-Hats" },    { "O HAT", "Open Hat" },
        { "KICK 1", "Kick" },         { "snare rim", "Snare" }, { "Toms", "Toms" },
        { "CLAP", "Clap" },           { "crash", "Crash" },     { "Ride", "Ride" },
        { "Shakers", "Shaker" },      { "Kick Tom", "Kick" },   { "", "" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (canonicalDrumName (r.label), juce::String (r.expected)) << r.label;
}
