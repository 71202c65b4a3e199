/*
 * Checks the edit record of a pad: its defaults by pad label, its JSON form, the clamping of
 * values read from outside, and the snapshot that copies the whole grid. It also pins the table
 * that links pads to pattern rows. The JSON tests send a full grid through text and back, then
 * feed in damaged text, where whatever can't be read has to fall back to the default of that pad
 * and not to zero.
 */
#include "extractor/PadEditSnapshot.h"
#include "extractor/PadTable.h"
#include "core/SampleEditParams.h"
#include <gtest/gtest.h>

namespace
{
struct Envelope
{
    double attack, hold, decay, sustain, release;
};

// JSON text keeps doubles to about 15 significant digits, so compare field by field.
void expectSameRecord (const SampleEditParams& a, const SampleEditParams& b)
{
    // Going through keys() compares every field that is saved, toggles included, which convert to
    // 0 or 1. A field missing from keys() would not be compared.
    const auto va = a.toVar(), vb = b.toVar();
    for (auto& key : SampleEditParams::keys())
        EXPECT_NEAR ((double) va[juce::Identifier (key)], (double) vb[juce::Identifier (key)], 1e-9) << key;
}
}

TEST (PadDefaults, EachPadGetsTheRuleOfItsLabel)
{
    const SampleEditParams record;
    // Taken from a default record, so the rows that use it state only what a pad changes. For KICK
    // 1 that is the hold alone.
    const Envelope plain{ record.attack, record.hold, record.decay, record.sustain, record.release };

    struct Row
    {
        int pad;
        const char* label;
        Envelope expected;
    };
    // The last two rows lie just outside the sixteen pads: they have an empty label and plain
    // record defaults.
    const Row rows[] = {
        { 0, "CRASH", { 0.5, 584.5, 5, 85, 50 } },
        { 1, "RIDE", { 0.5, 574.5, 5, 85, 50 } },
        { 11, "O HAT", { 0.5, 574.5, 5, 85, 50 } },
        { 12, "KICK 1", { plain.attack, 180, plain.decay, plain.sustain, plain.release } },
        { 4, "TOM 1", { plain.attack, 250, plain.decay, plain.sustain, plain.release } },
        { 8, "CLAP", plain },
        { 2, "SPLASH", plain },
        { 16, "", plain },
        { -1, "", plain },
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.pad);
        EXPECT_EQ (PadTable::label (r.pad), juce::String (r.label));
        auto p = defaultPadSettings (r.pad);
        EXPECT_DOUBLE_EQ (p.attack, r.expected.attack);
        EXPECT_DOUBLE_EQ (p.hold, r.expected.hold);
        EXPECT_DOUBLE_EQ (p.decay, r.expected.decay);
        EXPECT_DOUBLE_EQ (p.sustain, r.expected.sustain);
        EXPECT_DOUBLE_EQ (p.release, r.expected.release);

        // Nothing but the envelope differs from the record defaults.
        p.attack = record.attack;
        p.hold = record.hold;
        p.decay = record.decay;
        p.sustain = record.sustain;
        p.release = record.release;
        // With the envelope put back, one comparison covers all other fields, including ones added
        // later if the record's equality covers them.
        EXPECT_EQ (p, record);
    }
}

TEST (PadDefaults, RecordDefaults)
{
    const SampleEditParams p;
    EXPECT_EQ (p.start, 0.0);
    EXPECT_EQ (p.length, 100.0);
    EXPECT_EQ (p.width, 50.0);
    EXPECT_EQ (p.eqLowFreq, 100.0f);
    EXPECT_EQ (p.eqMidFreq, 1000.0f);
    EXPECT_EQ (p.eqHighFreq, 8000.0f);
    EXPECT_FALSE (p.reverse);
    EXPECT_FALSE (p.normalize);
}

TEST (PadTableRows, PadsFeedTheirRows)
{
    struct Row
    {
        PatternRow row;
        int defaultPad;
        std::vector<int> pads;
        const char* name;
    };
    const Row rows[] = {
        { PatternRow::Kick, 12, { 12, 13 }, "Kick" },    { PatternRow::Snare, 14, { 14, 15 }, "Snare" },
        { PatternRow::Clap, 8, { 8 }, "Clap" },          { PatternRow::HiHat, 9, { 9, 10 }, "Hi-Hats" },
        { PatternRow::OpenHat, 11, { 11 }, "Open Hat" }, { PatternRow::Crash, 0, { 0 }, "Crash" },
        { PatternRow::Ride, 1, { 1 }, "Ride" },          { PatternRow::Tom, 4, { 4, 5, 6 }, "Toms" },
        { PatternRow::Shaker, 7, { 7 }, "Shaker" },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        EXPECT_EQ (PadTable::defaultPadForRow (r.row), r.defaultPad);
        EXPECT_EQ (PadTable::rowInstrumentName (r.row), juce::String (r.name));
        // Runs one step past both ends, so pads -1 and 16 must feed no row.
        for (int pad = -1; pad <= 16; ++pad)
        {
            const bool feeds = std::find (r.pads.begin(), r.pads.end(), pad) != r.pads.end();
            EXPECT_EQ (PadTable::padFeedsRow (pad, r.row), feeds) << "pad " << pad;
        }
    }
    // Pads 2 and 3 are real pads that no pattern row uses, so they give -1 just as pads out of
    // range do.
    for (int pad : { 2, 3, -1, 16 })
        EXPECT_EQ (PadTable::rowIndexForPad (pad), -1) << pad;
}

TEST (SampleEditParamsJson, StoreRoundTripsWithAllKeysInOrder)
{
    // The comparison depends on order as well as on names, so moving a key fails the test just as
    // renaming one does.
    const juce::StringArray expectedKeys{ "start",        "length",       "gain",        "pan",         "delay",
                                          "attack",       "hold",         "decay",       "sustain",     "release",
                                          "pitch",        "fine",         "drive",       "punch",       "tone",
                                          "width",        "eq_low_freq",  "eq_low_gain", "eq_mid_freq", "eq_mid_gain",
                                          "eq_high_freq", "eq_high_gain", "reverse",     "normalize" };
    EXPECT_EQ (SampleEditParams::keys(), expectedKeys);

    // Every record distinct, with fractional values that a float must keep.
    PadSettingsGrid grid;
    for (int p = 0; p < PadTable::numPads; ++p)
        for (int v = 0; v < PadTable::numVersions; ++v)
        {
            auto& r = grid[(size_t) p][(size_t) v];
            // k is different for each record, from 0 for pad 0 version 0 to 15 * 4 + 3 = 63 for
            // the last, so records that swap places are noticed.
            const double k = p * 4 + v;
            r.start = k * 0.25;
            r.length = 100 - k * 0.5;
            r.gain = -k * 0.1;
            r.pan = k - 30;
            r.delay = k;
            r.attack = 0.5 + k;
            r.hold = 100 + k;
            r.decay = 5 + k;
            r.sustain = k;
            r.release = 10 + k;
            // The cast applies to k before the remainder, which keeps pitch within -12 to 12: k =
            // 63 gives 13 - 12 = 1.
            r.pitch = (int) k % 25 - 12;
            r.fine = k - 50;
            r.drive = k;
            r.punch = 64 - k;
            r.tone = k * 0.7 - 20;
            // Reading clamps to the control ranges, so the values must stay inside them or they
            // would come back changed. Width ends at 63 * 1.5 = 94.5, below its limit of 100.
            r.width = k * 1.5;
            r.eqLowFreq = 20.5f + (float) k;
            r.eqLowGain = -7.3f + (float) k * 0.1f;
            r.eqMidFreq = 1000.25f + (float) k;
            r.eqMidGain = 3.3f;
            r.eqHighFreq = 9000.1f - (float) k;
            // Close to the lower limit of -15 but inside it, and with no exact binary form.
            r.eqHighGain = -14.9f;
            r.reverse = (p + v) % 2 == 0;
            r.normalize = v == 3;
        }

    // Goes through real text, because handing the var straight back would not show digits lost in
    // printing and parsing.
    const auto text = juce::JSON::toString (padSettingsToVar (grid));
    const auto parsed = juce::JSON::parse (text);

    ASSERT_EQ (parsed.size(), 16);
    for (int p = 0; p < PadTable::numPads; ++p)
    {
        ASSERT_EQ (parsed[p].size(), 4);
        for (int v = 0; v < PadTable::numVersions; ++v)
        {
            auto* obj = parsed[p][v].getDynamicObject();
            ASSERT_NE (obj, nullptr);
            juce::StringArray keys;
            // A DynamicObject keeps its properties in the order they were added, so this is the
            // order of the keys in the text.
            for (auto& prop : obj->getProperties())
                keys.add (prop.name.toString());
            EXPECT_EQ (keys, expectedKeys);
        }
    }

    const auto back = padSettingsFromVar (parsed);
    for (int p = 0; p < PadTable::numPads; ++p)
        for (int v = 0; v < PadTable::numVersions; ++v)
        {
            SCOPED_TRACE (juce::String (p) + "/" + juce::String (v));
            expectSameRecord (back[(size_t) p][(size_t) v], grid[(size_t) p][(size_t) v]);
        }
}

TEST (SampleEditParamsJson, DamagedOrShortInputKeepsThePadDefaults)
{
    // Pad 0 has one record with a wrong-typed and a missing key; pad 1 is not a list;
    // the rest of the sixteen are absent.
    const auto parsed = juce::JSON::parse (R"([[{"start": 12.5, "hold": "long", "reverse": true}], 7])");
    const auto grid = padSettingsFromVar (parsed);

    // hold stays at the pad's 584.5. Converting "long" to a number would give 0, which the clamp
    // would then raise to 5.
    auto expected = defaultPadSettings (0);
    expected.start = 12.5;
    expected.reverse = true;
    EXPECT_EQ (grid[0][0], expected);
    EXPECT_EQ (grid[0][1], defaultPadSettings (0));
    EXPECT_EQ (grid[1][2], defaultPadSettings (1));
    EXPECT_EQ (grid[12][0], defaultPadSettings (12));

    // An empty var, as when nothing was saved, gives the complete default grid.
    EXPECT_EQ (padSettingsFromVar (juce::var()), defaultPadSettingsGrid());
}

TEST (PadEditSnapshot, CopiesTheWholeStore)
{
    PadEditSnapshot a;
    a.pads[15][3].gain = 4.0;
    a.selectedPad = 15;
    auto b = a;
    // The snapshot holds its grid by value, so this change to a must not show in b.
    a.pads[15][3].gain = 0.0;
    EXPECT_EQ (b.pads[15][3].gain, 4.0);
    EXPECT_EQ (b.selectedPad, 15);
    EXPECT_EQ (PadEditSnapshot().selectedPad, -1);
}

TEST (SampleEditParamsClamp, ValuesFromOutsideAreClampedToTheControlRanges)
{
    struct Case
    {
        const char* key;
        double given;
        double expected;
    };
    // Some lower limits are not zero: a hold of 0 becomes 5, and a frequency of 0 becomes 20.
    const Case cases[] = {
        { "width", 2e8, 100 },         { "width", -5, 0 },
        { "hold", 1e12, 2000 },        { "hold", 0, 5 },
        { "release", 1.9e8, 5000 },    { "decay", -1, 2 },
        { "start", -20, 0 },           { "length", 400, 100 },
        { "pitch", 99, 12 },           { "fine", -1000, -100 },
        { "gain", 300, 24 },           { "pan", -1e9, -100 },
        { "eq_low_freq", 1e9, 20000 }, { "eq_high_freq", 0, 20 },
        { "eq_mid_gain", -99, -15 },   { "sustain", 55, 55 },   // inside the range: kept as it is
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.key) + " = " + juce::String (c.given));
        // The object is reference counted and the var below takes hold of it, so there is nothing
        // to delete.
        auto* obj = new juce::DynamicObject();
        obj->setProperty (c.key, c.given);
        const auto read = SampleEditParams::fromVar (juce::var (obj));
        // Reading back through toVar with the same key lets one loop check fields of different
        // types.
        EXPECT_DOUBLE_EQ ((double) read.toVar().getProperty (c.key, {}), c.expected);
    }
}
