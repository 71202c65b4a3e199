/*
 * Checks that the table of drum instruments agrees with itself from each side it is used:
 * channels, pattern rows, lanes, names, combo ids and pads. The channel is the hub: rows and lanes
 * map to it and back, and lookups by name give its index, or -1 for no match. The three orders
 * differ, so an index from one must not be used in another: the ride is row 6, channel 5 and lane
 * 4. The later tests tie the table to canonicalDrumName and SampleNames, which have to pick the
 * same instrument for a label.
 */
#include "core/InstrumentTable.h"
#include "core/SampleNames.h"
#include <gtest/gtest.h>
#include <set>

TEST (InstrumentTable, OrdersMapOneToOneAndBack)
{
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        const auto c = InstrumentTable::channelAt (i);
        // If two channels shared a row or a lane, only one of them could come back from it, so the
        // round trip over all channels proves the mapping one to one.
        EXPECT_EQ (InstrumentTable::channelForRow (InstrumentTable::rowForChannel (c)), c);
        EXPECT_EQ (InstrumentTable::channelForLane (InstrumentTable::laneForChannel (c)), c);
    }
}

TEST (InstrumentTable, NamesInEachOrder)
{
    struct Row
    {
        int rowIndex;
        const char* rowLabel;
        const char* channelName;
        const char* laneName;
        int laneIndex;
    };
    // The expected values are written out, not taken from the table, so a change of order or
    // spelling there has to be repeated here.
    const Row rows[] = {
        { 0, "KICK", "Kick", "KICK", 0 },           { 1, "SNARE", "Snare", "SNARE", 1 },
        { 2, "CLAP", "Clap", "CLAP", 6 },           { 3, "HI HAT", "Hi-Hats", "HI-HATS", 2 },
        { 4, "O. HAT", "Open Hat", "OPEN HAT", 3 }, { 5, "CRASH", "Crash", "CRASH", 7 },
        { 6, "RIDE", "Ride", "RIDE", 4 },           { 7, "TOM", "Toms", "TOMS", 5 },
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
    // The table spells this name "Hi-Hats", so the lookup has to ignore case.
    EXPECT_EQ (InstrumentTable::channelIndexForDisplayName ("hi-hats"), 2);
    EXPECT_EQ (InstrumentTable::channelIndexForLaneName ("OPEN HAT"), 4);
    EXPECT_EQ (InstrumentTable::channelIndexForJsonPrefix ("claps"), 6);
    EXPECT_EQ (InstrumentTable::channelIndexForDisplayName ("Cowbell"), -1);
}

TEST (InstrumentTable, TheOneLabelRuleNamesEveryFormOfEveryInstrument)
{
    // Every name form the table holds names its own instrument, whatever the case.
    for (const auto& info : InstrumentTable::channels())
    {
        const auto expected = InstrumentTable::index (info.channel);
        juce::StringArray forms{ info.displayName,
                                 info.jsonPrefix,
                                 info.fileSingular,
                                 info.filePlural,
                                 info.laneName,
                                 info.padName,
                                 InstrumentTable::info (info.patternRow).label };
        forms.addArray (InstrumentTable::storeKeys (info.channel));
        // A form that two instruments shared would fail for one of them, since a label leads to a
        // single channel.
        for (const auto& form : forms)
        {
            EXPECT_EQ (InstrumentTable::channelIndexForLabel (form), expected) << form;
            EXPECT_EQ (InstrumentTable::channelIndexForLabel (form.toLowerCase()), expected) << form;
            EXPECT_EQ (InstrumentTable::channelIndexForLabel (form.toUpperCase()), expected) << form;
        }
    }

    // The labels the program meets outside the table: pad captions, folder and file names,
    // the service's names and labels of no instrument.
    const std::pair<const char*, int> labels[] = {
        { "CRASH", 7 },
        { "RIDE", 5 },
        { "SPLASH", -1 },
        { "PERC", -1 },
        { "TOM 1", 3 },
        { "TOM 3", 3 },
        { "SHAKER", 8 },
        { "CLAP", 6 },
        { "C HAT 1", 2 },
        { "C HAT 2", 2 },
        { "O HAT", 4 },
        { "KICK 2", 0 },
        { "SNARE 1", 1 },
        { "open_hat", 4 },
        { "OPEN HAT 2", 4 },
        { "hihat", 2 },
        { "Hi_Hats", 2 },
        { "Open_Hat", 4 },
        { "HATS_V2_-_Reconstruct A.wav", 2 },
        { "kick.wav", 0 },
        { "open-hats.flac", 4 },
        { "Kick Tom", 0 },
        { "snare rim", 1 },
        { "Cowbell", -1 },
        { "", -1 },
        { "Perc Loop", -1 },
    };
    // Underscores, hyphens, digits and file endings must not hide the word that counts.
    // "open-hats.flac" has to give 4, so the open hat is recognised before the plain "hats" could
    // give 2, and "Kick Tom" gives 0 rather than 3.
    for (const auto& [label, channel] : labels)
        EXPECT_EQ (InstrumentTable::channelIndexForLabel (label), channel) << label;

    // The display rule and the pad-name rule are the same rule with different fall-backs.
    EXPECT_EQ (canonicalDrumName ("C HAT 1"), "Hi-Hats");
    // Both rules find the hi-hat but name it differently: "Hi-Hats" for display, "Hats" for pads.
    // With no instrument found, the first returns the label itself and the second an empty string.
    EXPECT_EQ (SampleNames::instrumentForLabel ("C HAT 1"), "Hats");
    EXPECT_EQ (canonicalDrumName ("SPLASH"), "SPLASH");
    EXPECT_EQ (SampleNames::instrumentForLabel ("SPLASH"), "");
}

TEST (InstrumentTable, ComboIdsPadsAndStoreKeysBelongToOneInstrumentEach)
{
    std::set<int> pads;
    // The ids in use are 1 to 9; the loop goes past both ends, so that 0, negative and too large
    // ids are seen to give -1.
    for (int id = -1; id <= 11; ++id)
    {
        const int c = InstrumentTable::channelIndexForComboId (id);
        if (id < 1 || id > 9)
        {
            EXPECT_EQ (c, -1) << id;
            continue;
        }
        // This has to stop the test, because c is used as a channel index right below.
        ASSERT_GE (c, 0) << id;
        const auto& info = InstrumentTable::info (InstrumentTable::channelAt (c));
        EXPECT_EQ (info.comboId, id);
        // insert reports false for a pad already in the set, so two instruments with the same
        // default pad fail here.
        EXPECT_TRUE (pads.insert (info.defaultPad).second) << info.displayName;
    }

    // A pattern row's lookup keys and a label's lookup keys are the same list.
    for (int r = 0; r < kNumDrumChannels; ++r)
    {
        const auto row = InstrumentTable::rowAt (r);
        EXPECT_EQ (SampleNames::patternRowAliases (r), SampleNames::lookupAliases (InstrumentTable::info (row).label))
            << r;
        // The order of the keys matters: the channel's display name has to come first.
        EXPECT_EQ (SampleNames::patternRowAliases (r)[0],
                   juce::String (InstrumentTable::info (InstrumentTable::channelForRow (row)).displayName));
    }
    EXPECT_TRUE (SampleNames::patternRowAliases (3).contains ("C HAT 1"));
    EXPECT_TRUE (SampleNames::lookupAliases ("O HAT").contains ("OPEN HAT"));
    // A label of no instrument still gives a list, holding just the label itself, so a lookup by
    // its own name remains possible.
    EXPECT_EQ (SampleNames::lookupAliases ("Cowbell"), juce::StringArray{ "Cowbell" });
}
