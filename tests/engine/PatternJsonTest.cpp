/*
 * Checks that mined drum patterns survive being written to JSON text and read back, and that the
 * reader copes with odd file values. Writing leaves out the shaker lane; everything else must
 * return unchanged. When reading, unusable entries and ticks are dropped, while out-of-range
 * numbers are replaced by a value in range.
 */
#include "engine/PatternJson.h"
#include <gtest/gtest.h>

namespace
{
ArchetypePattern samplePattern (int bars)
{
    ArchetypePattern p;
    p.kick = { 0, 1920 };
    p.snare = { 960, 2880 };
    p.hats = { 0, 240, 480 };
    p.openHat = { 3600 };
    p.ride = { 120 };
    p.toms = { 3000, 3240 };
    p.clap = { 960 };
    // 7679 is the last valid tick of two bars (2 x 3840 - 1), so the two-bar round trip also
    // covers the upper limit.
    p.crash = { bars == 2 ? 7679 : 0 };
    p.barCount = 7;
    p.firstBarIndex = 12;
    p.firstBarStart = 22.123456789;
    p.firstBarEnd = 24.5;
    p.timeSigBars = bars;
    return p;
}
}

TEST (PatternJson, RoundTripDropsOnlyTheShaker)
{
    auto p1 = samplePattern (1);
    auto p2 = samplePattern (2);
    p2.shaker = { 240 };
    const auto json = writePatternsJson ({ p1, p2 });

    // Through text, as the file stores it.
    const auto back = readPatternsJson (juce::JSON::parse (juce::JSON::toString (json, false, 15)));
    // The shaker is never written, so it has to be cleared here before p2 can equal what was read.
    p2.shaker.clear();
    ASSERT_EQ (back.size(), 2u);
    EXPECT_EQ (back[0], p1);
    EXPECT_EQ (back[1], p2);

    juce::StringArray keys;
    for (const auto& prop : json[0].getDynamicObject()->getProperties())
        keys.add (prop.name.toString());
    // StringArray compares element by element, so this fixes the order of the keys as well as
    // their names.
    EXPECT_EQ (keys,
               juce::StringArray ({ "kick", "snare", "clap", "hats", "open_hat", "crash", "ride", "toms", "bar_count",
                                    "first_bar_index", "first_bar_start", "first_bar_end", "time_sig_bars" }));
}

TEST (PatternJson, ReadingToleratesAndChecksFileValues)
{
    struct Case
    {
        const char* name;
        const char* json;
        std::vector<int> kick;
        std::vector<int> snare;
        int timeSigBars;
        size_t count;
    };
    // Valid ticks run from 0 to bars x 3840 - 1, so two bars keep 7679 and drop 7680. A missing,
    // zero or too large bar count reads as 1.
    const Case cases[] = {
        { "only kick, bars 0", R"([{"kick":[0,1920],"time_sig_bars":0}])", { 0, 1920 }, {}, 1, 1 },
        { "fractions truncate", R"([{"kick":[240.7, 959.99]}])", { 240, 959 }, {}, 1, 1 },
        { "non-objects skipped", R"([5, {"snare":[960]}, "x", [1]])", {}, { 960 }, 1, 1 },
        { "ticks outside two bars dropped",
          R"([{"kick":[-1, 0, 7679, 7680, 1e12, -1e12], "time_sig_bars":2}])",
          { 0, 7679 },
          {},
          2,
          1 },
        { "bars above 2 read as 1", R"([{"kick":[0], "time_sig_bars":3}])", { 0 }, {}, 1, 1 },
        { "bars huge", R"([{"kick":[0], "time_sig_bars":1e30, "bar_count":1e30}])", { 0 }, {}, 1, 1 },
        { "non-array ticks", R"([{"kick":"0,1920", "snare":{"a":1}}])", {}, {}, 1, 1 },
        { "empty array", "[]", {}, {}, 1, 0 },
        { "not an array", R"({"kick":[0]})", {}, {}, 1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto r = readPatternsJson (juce::JSON::parse (c.json));
        ASSERT_EQ (r.size(), c.count);
        if (c.count == 0)
            continue;
        EXPECT_EQ (r[0].kick, c.kick);
        EXPECT_EQ (r[0].snare, c.snare);
        EXPECT_EQ (r[0].timeSigBars, c.timeSigBars);
        EXPECT_TRUE (r[0].hats.empty() && r[0].shaker.empty());
        // A kept tick divided by 240 is a sixteenth step, and 7679 / 240 = 31 is the highest
        // possible, so it can index 32 steps.
        for (const auto* list : { &r[0].kick, &r[0].snare })
            for (int t : *list)
                EXPECT_LT (t / 240, 32);
    }
    // Converting a double outside the int range is undefined in C++, so the reader must limit such
    // values to the nearest int first.
    const auto huge = readPatternsJson (juce::JSON::parse (R"([{"bar_count":1e30,"first_bar_index":-1e30}])"));
    ASSERT_EQ (huge.size(), 1u);
    EXPECT_EQ (huge[0].barCount, std::numeric_limits<int>::max());
    EXPECT_EQ (huge[0].firstBarIndex, std::numeric_limits<int>::min());
}
