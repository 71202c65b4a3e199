/*
 * Pins the lookup tables and number texts of the lanes, and how an onset envelope is scaled and
 * read. The cases sit on the edges where a result changes: rounding against cutting off, unknown
 * ids and names, and times or scales outside the usable range. OnsetEnvelope gets its values
 * through set(); scale() and strengthAt() then work on those.
 */
#include "drumeditor/LaneTables.h"
#include "drumeditor/LaneValueText.h"
#include "drumeditor/OnsetEnvelope.h"
#include <gtest/gtest.h>

namespace
{
struct TextCase
{
    double value;
    const char* expected;
};
}

TEST (LaneValueText, GainTexts)
{
    // The limit of -70 dB is a gain of about 0.000316, between 0.0003 and 0.000320. 0.9999 lies
    // just under 0 dB and must not show a minus sign; negative gains read as silence.
    const TextCase cases[] = {
        { 0.0, "-inf dB" },       { 1e-4, "-inf dB" }, { 0.0003, "-inf dB" },   // -70 dB and below
        { 0.000320, "-69.9 dB" }, { 0.5, "-6.0 dB" },  { 1.0, "0.0 dB" },
        { 0.9999, "0.0 dB" },     { 1.5, "3.5 dB" },   { -3.0, "-inf dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (LaneValueText::gainText (c.value), c.expected) << c.value;
}

TEST (LaneValueText, PanTexts)
{
    // Percentages are cut off, not rounded: 0.079 gives 7%. Anything under one whole percent on
    // either side shows as the centre.
    const TextCase cases[] = {
        { 0.0, "C" },      { -0.005, "C" },    { 0.0099, "C" },    { -0.5, "L 50%" },
        { 0.079, "R 7%" }, { 0.999, "R 99%" }, { -1.0, "L 100%" }, { 0.01, "R 1%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (LaneValueText::panText (c.value), c.expected) << c.value;
}

TEST (LaneValueText, MinutesAndSeconds)
{
    // Seconds are cut off too, so 59.999 does not jump to 1:00, and negative times show as zero.
    const TextCase cases[] = {
        { 0.0, "0:00" }, { 75.9, "1:15" }, { 600.0, "10:00" }, { -2.0, "0:00" }, { 59.999, "0:59" }
    };
    for (const auto& c : cases)
        EXPECT_EQ (LaneValueText::formatMinSec (c.value), c.expected) << c.value;
}

TEST (LaneTables, SnapStepsAndRulerTicks)
{
    struct Case
    {
        int id;
        const char* text;
        double beats;
        int ruler;
    };
    // The ruler count is 4 beats divided by the step: 4 / (1/24) = 96. "(none)" has a step of 0
    // and gets 0 ticks instead of a division. Ids outside 1 to 12 have no text but act like
    // "Step".
    const Case cases[] = {
        { 1, "(none)", 0.0, 0 },
        { 2, "1/6 Step", 1.0 / 24, 96 },
        { 3, "1/4 Step", 1.0 / 16, 64 },
        { 4, "1/3 Step", 1.0 / 12, 48 },
        { 5, "1/2 Step", 1.0 / 8, 32 },
        { 6, "Step", 0.25, 16 },
        { 7, "1/6 Beat", 1.0 / 6, 24 },
        { 8, "1/4 Beat", 0.25, 16 },
        { 9, "1/3 Beat", 1.0 / 3, 12 },
        { 10, "1/2 Beat", 0.5, 8 },
        { 11, "Beat", 1.0, 4 },
        { 12, "Bar", 4.0, 1 },
        { 0, "", 0.25, 16 },
        { 13, "", 0.25, 16 },   // nothing selected
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (LaneTables::snapText (c.id), c.text) << c.id;
        EXPECT_DOUBLE_EQ (LaneTables::snapBeats (c.id), c.beats) << c.id;
        EXPECT_EQ (LaneTables::rulerTicksPerBar (c.id), c.ruler) << c.id;
    }
}

TEST (LaneTables, LaneDefaultsAndRanges)
{
    EXPECT_EQ (LaneTables::defaultsFor ("HI-HATS").snapId, 3);
    EXPECT_FLOAT_EQ (LaneTables::defaultsFor ("HI-HATS").threshold, 0.04f);
    EXPECT_EQ (LaneTables::defaultsFor ("KICK").colourArgb, 0x00E91E63u);
    // A name without an entry gets fallback values instead of an error, here with the snap id of
    // "Step".
    EXPECT_EQ (LaneTables::defaultsFor ("COWBELL").colourArgb, 0x0000bcd4u);
    EXPECT_EQ (LaneTables::defaultsFor ("COWBELL").snapId, 6);
    // Indexed by id. 0 and 6 lie outside the choices and give the same 9999 as id 5, which at 4
    // beats a bar makes 39996.
    const int bars[] = { 9999, 1, 2, 4, 8, 9999, 9999 };
    for (int id = 0; id <= 6; ++id)
        EXPECT_EQ (LaneTables::rangeBars (id), bars[id]) << id;
    EXPECT_EQ (LaneTables::rangeStepBeats (5), 39996);
}

TEST (OnsetEnvelope, ScaleFollowsTheLargestValue)
{
    struct Case
    {
        juce::Array<double> values;
        double scale;
    };
    // A largest value of 0.14 is too small to scale by and gives 1.0, so a nearly silent envelope
    // is not blown up to full height. An empty one also gives 1.0, which keeps it usable as a
    // divisor.
    const Case cases[] = { { { 0.1, 0.14 }, 1.0 }, { { 0.2, 0.05 }, 0.2 }, { {}, 1.0 }, { { 3.0 }, 3.0 } };
    for (const auto& c : cases)
    {
        OnsetEnvelope e;
        e.set (c.values);
        EXPECT_DOUBLE_EQ (e.scale(), c.scale);
    }
}

TEST (OnsetEnvelope, StrengthReadsTheFiveFramesAroundTheTime)
{
    OnsetEnvelope e;
    juce::Array<double> v;
    // The spikes lie at window edges: frame 3 is the first one read for frame 5 and just missed
    // for frame 6.
    for (int i = 0; i < 100; ++i)
        v.add (i == 0 ? 0.9 : i == 2 ? 0.5 : i == 3 ? 0.7 : i == 97 ? 0.8 : 0.0);
    e.set (v);
    const double secs = e.seconds();
    struct Case
    {
        double t, scale;
        float expected;
    };
    // The strength is the largest value in the window divided by the scale: 0.8 / 2.0 = 0.4 at the
    // last frame.
    const Case cases[] = {
        { 0.0, 1.0, 0.9f },            // frames 0..2
        { 5.0 / 187.5, 1.0, 0.7f },    // frame 5: frames 3..7
        { 6.0 / 187.5, 1.0, 0.0f },    // frame 6: frames 4..8
        { 99.0 / 187.5, 2.0, 0.4f },   // the last frame reads frames 97..99
        { 50.0, 1.0, 0.8f },           // past the end clamps to the last frame
        { 0.0, 1e-6, 0.0f },           // no usable scale
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (e.strengthAt (c.t, c.scale, secs), c.expected) << c.t;
    // A length of 0 s cannot map a time to a frame, so the result is 0; the same holds for an
    // envelope without values.
    EXPECT_EQ (e.strengthAt (0.0, 1.0, 0.0), 0.0f);
    OnsetEnvelope empty;
    EXPECT_EQ (empty.strengthAt (0.0, 1.0, 1.0), 0.0f);
}
