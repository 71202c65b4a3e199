/*
 * Checks the table that relates the drum instruments' three orders: channels, rows and lanes.
 * Conversions must round-trip, and the names and positions are compared with a hand-written list,
 * so reordering one enumeration without the others shows up here.
 */
#include "core/InstrumentTable.h"
#include <gtest/gtest.h>

TEST (InstrumentTable, OrdersMapOneToOneAndBack)
{
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        // If two channels shared a row or a lane, the way back could return only one of them, so
        // the round trip also proves the mapping one-to-one.
        const auto c = InstrumentTable::channelAt (i);
        EXPECT_EQ (InstrumentTable::channelForRow (InstrumentTable::rowForChannel (c)), c);
        EXPECT_EQ (InstrumentTable::channelForLane (InstrumentTable::laneForChannel (c)), c);
    }
}

TEST (InstrumentTable, NamesInEachOrder)
{
    struct Row { int rowIndex; const char* rowLabel; const char* channelName; const char* laneName; int laneIndex; };
    // The orders really differ: the clap is row 2 but lane 6, and the open hat is row 4 but lane
    // 3.
    const Row rows[] = {
        { 0, "KICK", "Kick", "KICK", 0 },         { 1, "SNARE", "Snare", "SNARE", 1 },
        { 2, "CLAP", "Clap", "CLAP", 6 },         { 3, "HI HAT", "Hi-Hats", "HI-HATS", 2 },
        { 4, "O. HAT", "Open Hat", "OPEN HAT", 3 }, { 5, "CRASH", "Crash", "CRASH", 7 },
        { 6, "RIDE", "Ride", "RIDE", 4 },         { 7, "TOM", "Toms", "TOMS", 5 },
        { 8, "SHAKER", "Shaker", "SHAKER", 8 },
    };
    for (const auto& r : rows)
    {
        const auto row = InstrumentTable::rowAt (r.rowIndex);
        const auto& channel = InstrumentTable::info (InstrumentTable::channelForRow (row));
        EXPECT_STREQ (InstrumentTable::info (row).label, r.rowLabel);
        EXPECT_STREQ (channel.displayName, r.channelName);
        EXPECT_STREQ (channel.laneName, r.laneName);
        EXPECT_EQ (InstrumentTable::index (InstrumentTable::laneForRow (row)), r.laneIndex);
    }
}

TEST (InstrumentTable, LookUpByName)
{
    // Display names match regardless of case, and an unknown name gives -1, which callers must
    // check before using it as an index.
    EXPECT_EQ (InstrumentTable::channelIndexForDisplayName ("hi-hats"), 2);
    EXPECT_EQ (InstrumentTable::channelIndexForLaneName ("OPEN HAT"), 4);
    EXPECT_EQ (InstrumentTable::channelIndexForJsonPrefix ("claps"), 6);
    EXPECT_EQ (InstrumentTable::channelIndexForDisplayName ("Cowbell"), -1);
}
