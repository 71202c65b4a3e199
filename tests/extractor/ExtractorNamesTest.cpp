/*
 * Checks the lookups that turn instrument names, pad numbers, ids, keys and version leaves into
 * each other, and the texts shown for a sample. Each function gets plain values and returns its
 * result, so most tests are tables with one row per case. The rows matter most where names
 * overlap, as with open and closed hats, and where input is empty, unknown or out of range.
 */
#include "extractor/ExtractorNames.h"
#include "extractor/ExtractorReadouts.h"
#include <gtest/gtest.h>

using namespace ExtractorNames;

TEST (ExtractorNames, DefaultPadOfInstrumentNames)
{
    // Case and separators do not matter. Open hats have to be told apart before the general hat
    // match, or "Open Hat" would land on pad 9 instead of 11.
    const struct
    {
        const char* name;
        int pad;
    } cases[] = {
        { "Kick", 12 },     { "KICK 2", 12 },  { "Snare", 14 }, { "Open Hat", 11 }, { "O HAT", 11 },
        { "open_hat", 11 }, { "Hi-Hats", 9 },  { "Hats", 9 },   { "C HAT 1", 9 },   { "Toms", 4 },
        { "Clap", 8 },      { "Crash", 0 },    { "Ride", 1 },   { "Shaker", 7 },    { "SPLASH", noPad },
        { "", noPad },      { "Perc", noPad },
    };
    for (const auto& c : cases)
        EXPECT_EQ (padIndexForInstrument (c.name), c.pad) << c.name;
}

TEST (ExtractorNames, PadInstrumentsIncludingLabelDerivedOnes)
{
    // Not the inverse of the lookup above: pad 13 gives Kick, but Kick goes to pad 12, and SPLASH
    // and PERC have no default pad at all. Numbers outside 0 to 15 give an empty name.
    const struct
    {
        int pad;
        const char* instrument;
    } cases[] = {
        { 0, "Crash" },  { 1, "Ride" }, { 2, "SPLASH" }, { 3, "PERC" },  { 4, "Toms" },      { 6, "Toms" },
        { 7, "Shaker" }, { 8, "Clap" }, { 9, "Hats" },   { 10, "Hats" }, { 11, "Open Hat" }, { 13, "Kick" },
        { 15, "Snare" }, { -1, "" },    { 16, "" },      { -100, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (padInstrument (c.pad), juce::String (c.instrument)) << c.pad;
}

TEST (ExtractorNames, ShortInstrumentNames)
{
    // Both kinds of hat share one short name here. The leaf supplies the text when the sample name
    // is empty, and KICK is the fallback when both are.
    const struct
    {
        const char* sample;
        const char* leaf;
        const char* expected;
    } cases[] = {
        { "Kick", "", "KICK" },     { "Snare", "", "SNARE" },
        { "Hi-Hats", "", "HATS" },  { "Open Hat", "", "HATS" },
        { "Toms", "", "TOMS" },     { "Crash", "", "CRASH" },
        { "Clap Big", "", "CLAP" }, { "", "V2 - Reconstruct A", "V2" },
        { "", "", "KICK" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (shortInstrumentName (c.sample, c.leaf), juce::String (c.expected)) << c.sample << "/" << c.leaf;
}

TEST (ExtractorNames, ChannelProfilesAndIds)
{
    // Unknown and empty names get id 10 with the same 40 and 200 ms as Clap, so only the id tells
    // them apart.
    const struct
    {
        const char* name;
        double pre, post;
        int id;
    } cases[] = {
        { "Kick", 40, 200, 1 }, { "Snare", 40, 230, 2 },    { "Hats", 30, 100, 3 },   { "C HAT 1", 30, 100, 3 },
        { "Toms", 40, 300, 4 }, { "Open Hat", 30, 600, 5 }, { "O HAT", 30, 600, 5 },  { "Ride", 30, 600, 6 },
        { "Clap", 40, 200, 7 }, { "Crash", 40, 600, 8 },    { "Shaker", 30, 120, 9 }, { "SPLASH", 40, 200, 10 },
        { "", 40, 200, 10 },
    };
    for (const auto& c : cases)
    {
        const auto p = channelProfile (c.name);
        EXPECT_EQ (p.preMs, c.pre) << c.name;
        EXPECT_EQ (p.postMs, c.post) << c.name;
        EXPECT_EQ (p.instrumentId, c.id) << c.name;
    }
}

TEST (ExtractorNames, ThresholdIndexOnlyForChannelIds)
{
    // Runs past both ends of the valid range: id 1 maps to index 0 and id 9 to index 8, while 0
    // and the fallback id 10 have no index.
    for (int id = -2; id <= 12; ++id)
        EXPECT_EQ (thresholdIndexForId (id), (id >= 1 && id <= 9) ? id - 1 : -1) << id;
    EXPECT_EQ (channelNameForId (3), "Hats");
    EXPECT_EQ (channelNameForId (10), "");
    EXPECT_EQ (channelNameForId (0), "");
}

TEST (ExtractorNames, KeyTable)
{
    using K = KeyAction;
    // Shift can deliver the letter in upper case, so both cases are listed. Ctrl is required, and
    // Alt cancels the shortcut even with Ctrl held.
    const struct
    {
        juce::juce_wchar key;
        bool ctrl, shift, alt;
        K expected;
    } cases[] = {
        { 'z', true, false, false, K::undo },  { 'Z', true, false, false, K::undo },
        { 'z', true, true, false, K::redo },   { 'Z', true, true, false, K::redo },
        { 'y', true, false, false, K::redo },  { 'Y', true, true, false, K::redo },
        { 'z', false, false, false, K::none }, { 'y', false, false, false, K::none },
        { 'z', false, false, true, K::none },  { 'z', true, false, true, K::none },
        { 'x', true, false, false, K::none },  { 'a', true, true, false, K::none },
    };
    for (const auto& c : cases)
        EXPECT_EQ (keyActionFor (c.key, c.ctrl, c.shift, c.alt), c.expected)
            << (char) c.key << " ctrl " << c.ctrl << " shift " << c.shift << " alt " << c.alt;
}

TEST (ExtractorNames, VersionLeaves)
{
    EXPECT_EQ (versionOfLeaf ("V1 - RAW"), 0);
    EXPECT_EQ (versionOfLeaf ("V4 - Reconstruct C"), 3);
    // A leaf can look like a version and still have no index, so a true isVersionLeaf does not
    // make versionOfLeaf usable as an array index.
    EXPECT_EQ (versionOfLeaf ("V9 - odd"), -1);
    EXPECT_TRUE (isVersionLeaf ("V9 - odd"));
    EXPECT_FALSE (isVersionLeaf ("Kick"));
    EXPECT_EQ (baseSampleName ("Snare - Variation 3 (Raw Hit @ 1.2s)"), "Snare");
    EXPECT_EQ (baseSampleName ("Kick (Raw Hit @ 0.5s)"), "Kick");
}

TEST (ExtractorReadouts, Texts)
{
    EXPECT_EQ (ExtractorReadouts::instrumentText ("Kick_V1"), "KICK");
    EXPECT_EQ (ExtractorReadouts::instrumentText (""), "NONE");
    // Twenty letters are cut to 14 plus two dots, 16 characters in all.
    EXPECT_EQ (ExtractorReadouts::instrumentText ("abcdefghijklmnopqrst"), "ABCDEFGHIJKLMN..");
    // With no flag set the text falls back to V1.
    EXPECT_EQ (ExtractorReadouts::versionText ({ false, false, false, false }), "V1");
    EXPECT_EQ (ExtractorReadouts::versionText ({ false, false, true, false }), "V3");

    // Start and end are percentages of the source, so 10 to 50 of 1000 samples is 400 ms.
    const double rate = 1000.0;   // one sample per ms
    const struct
    {
        double start, end;
        int samples;
        const char* text;
    } cases[] = {
        { 0, 100, 250, "250 ms" },  { 0, 100, 0, "0 ms" }, { 0, 14.904, 250, "37.3 ms" },   // 37.26 ms
        { 0, 14.84, 250, "37 ms" },   // 37.1 ms: within 0.15 of 37
        { 10, 50, 1000, "400 ms" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ExtractorReadouts::lengthText (c.start, c.end, c.samples, rate), juce::String (c.text)) << c.text;
    // 0.4 is outside the 0.15 tolerance, so a trimmed sample would show the decimal; the full
    // length is rounded to whole milliseconds.
    EXPECT_EQ (ExtractorReadouts::lengthText (0, 100, 11043, 44100.0), "250 ms");   // 250.4 ms untrimmed
}
