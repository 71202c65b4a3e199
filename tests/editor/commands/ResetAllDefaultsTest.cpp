/*
 * Compares the default settings of nine drum channels and four stems with fixed values. The table
 * holds what varies between channels; what they share, such as unity gain, centred pan and smart
 * snap, is asserted inside the loop.
 */
#include "editor/commands/ResetAllDefaults.h"
#include <gtest/gtest.h>

TEST (ResetAllDefaultsTable, PerDrumChannel)
{
    struct Row
    {
        DrumChannel c;
        float threshold;
        int snap;
        bool muted;
        float extractor;
        bool rowMuted;
    };
    // Hi-hats alone have the lower threshold of 0.04 and snap id 3. Open hat, ride and crash use
    // an extractor threshold of 0.2 instead of 0.4. Shaker alone starts muted, in its lane and in
    // its summary row alike.
    const Row rows[]{
        { DrumChannel::Kick, 0.05f, 6, false, 0.4f, false },    { DrumChannel::Snare, 0.05f, 6, false, 0.4f, false },
        { DrumChannel::HiHats, 0.04f, 3, false, 0.4f, false },  { DrumChannel::Toms, 0.05f, 6, false, 0.4f, false },
        { DrumChannel::OpenHat, 0.05f, 6, false, 0.2f, false }, { DrumChannel::Ride, 0.05f, 6, false, 0.2f, false },
        { DrumChannel::Clap, 0.05f, 6, false, 0.4f, false },    { DrumChannel::Crash, 0.05f, 6, false, 0.2f, false },
        { DrumChannel::Shaker, 0.05f, 6, true, 0.4f, true },
    };
    for (const auto& r : rows)
    {
        const auto lane = ResetAllDefaults::lane (r.c);
        const auto name = InstrumentTable::info (r.c).displayName;
        EXPECT_FLOAT_EQ (lane.threshold, r.threshold) << name;
        EXPECT_EQ (lane.snapId, r.snap) << name;
        EXPECT_EQ (lane.muted, r.muted) << name;
        EXPECT_FALSE (lane.soloed);
        EXPECT_FLOAT_EQ (lane.gain, 1.0f);
        EXPECT_FLOAT_EQ (lane.pan, 0.0f);
        EXPECT_FLOAT_EQ (lane.attackMs, 2.0f);
        EXPECT_FLOAT_EQ (lane.releaseMs, 50.0f);
        EXPECT_TRUE (lane.smartSnap);
        EXPECT_FLOAT_EQ (ResetAllDefaults::extractorThreshold (r.c), r.extractor) << name;
        EXPECT_EQ (ResetAllDefaults::summaryRowMuted (r.c), r.rowMuted) << name;
    }
    // Only the first of the four stems is on by default.
    EXPECT_TRUE (ResetAllDefaults::stemOn (0));
    for (int s = 1; s < 4; ++s)
        EXPECT_FALSE (ResetAllDefaults::stemOn (s));
}
