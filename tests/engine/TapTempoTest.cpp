/*
 * Feeds series of millisecond tap times to TapTempo and checks the tempo returned, the number of
 * taps kept and the readout text. The table test gives each row a fresh tapper and compares the
 * result of the row's last tap. The readout test keeps one tapper going, so its later steps depend
 * on the earlier ones.
 */
#include "engine/TapTempo.h"
#include <gtest/gtest.h>

TEST (TapTempo, TempoFromTheMeanIntervalOfTheLastFiveTaps)
{
    struct Case
    {
        const char* what;
        std::vector<juce::uint32> taps;
        double bpm;
        int kept;
    };
    // The tempo is 60000 divided by the mean interval: taps at 0, 400 and 1000 give 1000 / 2 = 500
    // ms, so 120. In the wrap row the later times overflow to small numbers, and the unsigned
    // difference is still 500.
    const Case cases[] = {
        { "first tap: no tempo", { 1000 }, 0.0, 1 },
        { "three taps 500 ms apart", { 0, 500, 1000 }, 120.0, 3 },
        { "uneven taps: mean interval", { 0, 400, 1000 }, 120.0, 3 },
        { "100 ms taps", { 0, 100, 200 }, 600.0, 3 },
        { "exactly 2 s apart continues", { 0, 2000 }, 30.0, 2 },
        { "a gap over 2 s starts a new series", { 0, 500, 1000, 3500 }, 0.0, 1 },
        { "the new series counts from its first tap", { 0, 500, 1000, 3500, 4250 }, 80.0, 2 },
        { "only the last five taps count", { 0, 1000, 1100, 1200, 1300, 1400 }, 600.0, 5 },
        { "the millisecond counter wraps", { 0xFFFFFF00u, 0xFFFFFF00u + 500u, 0xFFFFFF00u + 1000u }, 120.0, 3 },
        { "two taps in one millisecond tell no tempo", { 700, 700 }, 0.0, 2 },
    };
    for (const auto& c : cases)
    {
        TapTempo tapper;
        double last = -1.0;
        for (auto t : c.taps)
            last = tapper.registerTap (t);
        EXPECT_NEAR (last, c.bpm, 1e-9) << c.what;
        EXPECT_EQ (tapper.taps().size(), c.kept) << c.what;
    }
}

TEST (TapTempo, ReadoutShowsTheLastTempoWithOneDecimal)
{
    TapTempo tapper;
    EXPECT_EQ (tapper.readout(), "");
    tapper.registerTap (0);
    EXPECT_EQ (tapper.readout(), "");
    tapper.registerTap (500);
    EXPECT_EQ (tapper.readout(), "120.0 BPM");
    tapper.registerTap (3000);   // a new series keeps the last tempo until its second tap
    EXPECT_EQ (tapper.bpm(), 120.0);
    tapper.registerTap (3100);
    EXPECT_EQ (tapper.readout(), "600.0 BPM");
}
