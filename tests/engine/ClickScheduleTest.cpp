/*
 * Checks where ClickSchedule::forBeats places metronome clicks inside one audio block. It takes
 * beat times, a grid offset, a tempo and the block's span in seconds, and returns one sample
 * offset for the high (accented) click and one for the low click, with -1 meaning none. A table
 * covers the ordinary rules; two separate tests cover unsorted beats and an empty span.
 */
#include <gtest/gtest.h>
#include "engine/ClickSchedule.h"
#include <vector>

namespace
{
// Times are in seconds, the expected offsets in samples from the start of the block.
struct ScheduleCase
{
    const char* fault;
    std::vector<double> beats;
    double offset, bpm, start;
    int expectedHigh, expectedLow;
};
constexpr double rate = 48000.0;
constexpr int block = 480;   // 10 ms
}

class MetronomeSchedule : public ::testing::TestWithParam<ScheduleCase>
{
};

TEST_P (MetronomeSchedule, PlacesTheClicksOfTheBlock)
{
    const auto& c = GetParam();
    const double end = c.start + block / rate;
    // The table's beats ascend, so both kinds of search must give the same answer.
    for (bool sorted : { false, true })
    {
        const auto s = ClickSchedule::forBeats (c.beats.empty() ? nullptr : c.beats.data(), (int) c.beats.size(),
                                                c.offset, c.bpm, c.start, end, rate, block, sorted);
        EXPECT_EQ (s.highOffset, c.expectedHigh) << c.fault << (sorted ? " (sorted search)" : "");
        EXPECT_EQ (s.lowOffset, c.expectedLow) << c.fault << (sorted ? " (sorted search)" : "");
    }
}

// A beat at 1.005 s in a block from 1.0 s lies 5 ms in, which is sample 240 at 48 kHz. Accents
// fall on every fourth index. Without beats the grid step is 60 / bpm: at 120 bpm, 4 s is step 8
// and accented, 0.5 s is step 1 and low.
INSTANTIATE_TEST_SUITE_P (
    Table, MetronomeSchedule,
    ::testing::Values (
        ScheduleCase{ "beat index 0 is accented", { 1.005, 1.5, 2.0, 2.5, 3.0 }, 0.0, 120.0, 1.0, 240, -1 },
        ScheduleCase{ "beat index 1 is not", { 0.5, 1.005, 1.5 }, 0.0, 120.0, 1.0, -1, 240 },
        ScheduleCase{ "index 4 is accented again", { 0.0, 0.2, 0.4, 0.6, 1.001 }, 0.0, 120.0, 1.0, 48, -1 },
        ScheduleCase{ "the grid offset moves every beat", { 0.995 }, 0.01, 120.0, 1.0, 240, -1 },
        ScheduleCase{ "a beat exactly at the block end belongs to the next block", { 1.01 }, 0.0, 120.0, 1.0, -1, -1 },
        ScheduleCase{ "a beat exactly at the block start is in it", { 1.0 }, 0.0, 120.0, 1.0, 0, -1 },
        ScheduleCase{
            "a later beat of the same kind replaces the earlier", { 0.0, 1.001, 1.008 }, 0.0, 120.0, 1.0, -1, 384 },
        ScheduleCase{ "without beats: a plain grid, accented at 0 s", {}, 0.0, 120.0, 2.0, 0, -1 },
        ScheduleCase{ "without beats: 0.5 s is a low click", {}, 0.0, 120.0, 0.495, -1, 240 },
        ScheduleCase{ "without beats: 4 s is accented", {}, 0.0, 120.0, 3.995, 240, -1 },
        ScheduleCase{ "without beats and a slow tempo: silence", {}, 0.0, 30.0, 2.0, -1, -1 }));

TEST (MetronomeScheduleEdges, UnsortedBeatsAreStillAllFound)
{
    // The leading 5.0 would end a search that expects ascending times. Indices 1 and 3 are both
    // low, and the later one wins: 4 ms is sample 192.
    const double beats[] = { 5.0, 1.002, 0.5, 1.004 };
    const auto s = ClickSchedule::forBeats (beats, 4, 0.0, 120.0, 1.0, 1.01, rate, block, false);
    EXPECT_EQ (s.lowOffset, 192);
    EXPECT_EQ (s.highOffset, -1);
}

TEST (MetronomeScheduleEdges, EmptySpanSchedulesNothing)
{
    const double beats[] = { 1.0 };
    // The beat sits exactly on the start, yet a span of no length contains nothing.
    const auto s = ClickSchedule::forBeats (beats, 1, 0.0, 120.0, 1.0, 1.0, rate, block);
    EXPECT_EQ (s.highOffset, -1);
    EXPECT_EQ (s.lowOffset, -1);
}
