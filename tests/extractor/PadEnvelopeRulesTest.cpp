/*
 * Checks the arithmetic that keeps a pad's trim points, envelope times, gain and reverse settings
 * consistent with one another. Most tests fill a SampleEditParams, call one rule that edits it in
 * place, and compare the fields with figures worked out by hand. START and END are percentages of
 * the source while the envelope times are milliseconds, so expected values depend on the source
 * length, and a length of 0 selects a fallback length. The rules for normalising and for
 * recognising cymbals return plain values and need no parameter record.
 */
#include "extractor/PadEnvelopeRules.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace PadEnvelopeRules;

namespace
{
juce::AudioBuffer<float> withPeak (float peak, int n = 480, int channels = 2)
{
    // The peak is negative and sits in the last channel, so a rule that read signed values or
    // channel 0 alone would miss it. With n = 0 there is no sample to write and the index would be
    // out of range.
    juce::AudioBuffer<float> b (channels, n);
    b.clear();
    if (n > 0)
        b.setSample (channels - 1, n / 2, -peak);
    return b;
}
}

TEST (PadTrimGap, StartAndEndKeepNineMsApart)
{
    struct Row
    {
        const char* what;
        double sourceMs;
        bool moveStart;
        double start, end, expectStart, expectEnd;
    };
    // The 9 ms gap becomes a percentage of the source: 0.9 for 1000 ms, so START moves to 50 - 0.9
    // = 49.1. Without a source the gap is 1.8, that of 500 ms, and 60 - 1.8 = 58.2. At the edges
    // the 0..100 range wins over the gap: 99.5 + 0.9 is held at 100, and 0.6 - 0.9 at 0.
    const Row rows[] = {
        { "START dragged past END, 1 s source", 1000, true, 80, 50, 49.1, 50 },
        { "START dragged past END, no source", 0, true, 70, 60, 58.2, 60 },
        { "START well before END stays", 1000, true, 20, 50, 20, 50 },
        { "END dragged before START", 1000, false, 40, 10, 40, 40.9 },
        { "END near 100 stays within it", 1000, false, 99.5, 99.6, 99.5, 100 },
        { "START near 0 stays within it", 1000, true, 0.5, 0.6, 0, 0.6 },
    };
    for (const auto& r : rows)
    {
        SampleEditParams c;
        c.start = r.start;
        // The length field holds the END position in percent, not a duration.
        c.length = r.end;
        if (r.moveStart)
            constrainStartToEnd (c, r.sourceMs);
        else
            constrainEndToStart (c, r.sourceMs);
        EXPECT_NEAR (c.start, r.expectStart, 1e-9) << r.what;
        EXPECT_NEAR (c.length, r.expectEnd, 1e-9) << r.what;
    }
    EXPECT_NEAR (trimGapPercent (0), 1.8, 1e-12);
}

TEST (PadEnvelopeFit, EnvelopeShrinksIntoTheTrimmedLength)
{
    struct Env
    {
        double attack, hold, decay, release;
    };
    struct Row
    {
        const char* what;
        double sourceMs, start, end;
        bool cymbal;
        Env in, out;
    };
    // REL settles first, then the excess comes off DEC, HOLD and ATT in that order. In the last
    // row the region is 10 ms: with REL at 5 the stages total 40, so DEC gives 3, HOLD all of its
    // 10 and ATT the remaining 17, ending at 3. The 500 ms crash keeps DEC and REL, and HOLD alone
    // gives the 140 ms.
    const Row rows[] = {
        // 40 ms region: the excess of 70.5 ms takes DEC to 2, then HOLD to 32.5; REL 5.
        { "40 ms non-cymbal", 400, 0, 10, false, { 0.5, 100, 5, 10 }, { 0.5, 32.5, 2, 5 } },
        // A crash longer than 70 ms whose REL is still about 50.
        { "crash 500 ms", 1000, 0, 50, true, { 0.5, 584.5, 5, 50 }, { 0.5, 444.5, 5, 50 } },
        { "crash short region keeps 5 ms floor", 1000, 0, 6, true, { 0.5, 584.5, 5, 50 }, { 0.5, 52.5, 2, 5 } },
        { "fits already: only REL fills the rest", 1000, 0, 100, false, { 0.5, 100, 5, 10 }, { 0.5, 100, 5, 894.5 } },
        { "no source counts as 500 ms", 0, 0, 100, false, { 0.5, 600, 5, 10 }, { 0.5, 492.5, 2, 5 } },
        { "excess beyond HOLD takes ATT", 100, 0, 10, false, { 20, 10, 5, 10 }, { 3, 0, 2, 5 } },
    };
    for (const auto& r : rows)
    {
        SampleEditParams c;
        c.start = r.start;
        c.length = r.end;
        c.attack = r.in.attack;
        c.hold = r.in.hold;
        c.decay = r.in.decay;
        c.release = r.in.release;
        fitEnvelopeToLength (c, r.sourceMs, r.cymbal);
        EXPECT_NEAR (c.attack, r.out.attack, 1e-9) << r.what;
        EXPECT_NEAR (c.hold, r.out.hold, 1e-9) << r.what;
        EXPECT_NEAR (c.decay, r.out.decay, 1e-9) << r.what;
        EXPECT_NEAR (c.release, r.out.release, 1e-9) << r.what;
    }
}

TEST (PadEnvelopeRanges, RangesFollowTheTrimmedLength)
{
    SampleEditParams c;
    c.start = 0;
    c.length = 50;
    c.hold = 900;
    c.gain = 30;
    // The call returns the control ranges and also clamps c in place. The trimmed 50 % of 1000 ms
    // limits delay, attack and hold to 500, REL may still reach 1000, and the last argument
    // becomes the upper gain limit.
    const auto r = updateEnvelopeRanges (c, 1000, false, 6.0);
    EXPECT_DOUBLE_EQ (r.delay.maximum, 500);
    EXPECT_DOUBLE_EQ (r.attack.maximum, 500);
    EXPECT_DOUBLE_EQ (r.hold.minimum, 5);
    EXPECT_DOUBLE_EQ (r.hold.maximum, 500);
    EXPECT_DOUBLE_EQ (r.decay.minimum, 2);
    EXPECT_DOUBLE_EQ (r.release.maximum, 1000);
    EXPECT_DOUBLE_EQ (r.gain.minimum, -24);
    EXPECT_DOUBLE_EQ (r.gain.maximum, 6);
    EXPECT_DOUBLE_EQ (r.hold.step, 0.1);
    // Values outside their new range are moved into it.
    EXPECT_DOUBLE_EQ (c.hold, 500);
    EXPECT_DOUBLE_EQ (c.gain, 6);
}

TEST (PadEnvelopeRanges, CymbalWithoutSourceAssumes640MsAndResetsItsRelease)
{
    SampleEditParams c;
    c.attack = 0.5;
    c.hold = 100;
    c.decay = 5;
    c.release = 30;
    const auto r = updateEnvelopeRanges (c, 0, true, 24.0);
    EXPECT_DOUBLE_EQ (r.release.maximum, 640);
    EXPECT_DOUBLE_EQ (c.release, 50);
    // The other stages take 55.5 ms, so HOLD is cut or stretched to 584.5 and the envelope fills
    // exactly 640 ms.
    EXPECT_DOUBLE_EQ (c.hold, 640 - (5 + 50 + 0.5));
}

TEST (PadEnvelopeRanges, TinySourceGivesNoZeroWidthRange)
{
    // HOLD normally starts at 5 ms, while 1 % of a 0.5 ms source is 0.005 ms, so a maximum taken
    // straight from the region would fall below the minimum. The span must not reach zero because
    // the slider position divides by it.
    for (double ms : { 0.5, 1.0, 2.0, 4.0, 5.0 })
        for (double end : { 100.0, 1.0 })
        {
            SampleEditParams c;
            c.length = end;
            const auto r = updateEnvelopeRanges (c, ms, false, 0.0);
            for (auto* range : { &r.delay, &r.attack, &r.hold, &r.decay, &r.release, &r.gain })
            {
                EXPECT_GE (range->maximum - range->minimum, minimumRangeSpan) << ms << " ms, END " << end;
                // The slider position of the value is a number.
                const double proportion = (c.hold - r.hold.minimum) / (r.hold.maximum - r.hold.minimum);
                EXPECT_TRUE (std::isfinite (proportion));
            }
            for (double v : { c.delay, c.attack, c.hold, c.decay, c.release, c.gain })
                EXPECT_TRUE (std::isfinite (v));
        }
}

TEST (PadNormalise, GainFromThePeak)
{
    struct Row
    {
        const char* what;
        juce::AudioBuffer<float> source;
        double expectedDb;
    };
    // A peak of 0.5 needs 6.0206 dB, and the exact 6.0 shows that the result is rounded. A peak of
    // 0.001 would need 60 dB and is capped at 48, and one above 1 is not turned down. At 1.0e-4
    // and below the fixed 24 applies instead.
    const Row rows[] = {
        { "peak 0.5", withPeak (0.5f), 6.0 },
        { "peak 1", withPeak (1.0f), 0.0 },
        { "peak above full scale", withPeak (2.0f), 0.0 },
        { "very quiet", withPeak (0.001f), 48.0 },
        { "silent", withPeak (0.0f), 24.0 },
        { "at the silence floor", withPeak (1.0e-4f), 24.0 },
        { "empty", juce::AudioBuffer<float>(), 24.0 },
    };
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ (autoNormaliseGainDb (r.source), r.expectedDb) << r.what;
}

TEST (PadNormalise, ClickTogglesBetweenNormalisedAndZero)
{
    const auto half = withPeak (0.5f);
    // The caller keeps the gain and passes it back in, so the toggle state follows from the sample
    // and that gain alone. The value 6.04 still counts as normalised, which means the comparison
    // has a tolerance.
    double gain = gainAfterNormaliseClick (half, 0.0);
    EXPECT_DOUBLE_EQ (gain, 6.0);
    EXPECT_TRUE (isNormalisedGain (half, gain));
    EXPECT_TRUE (isNormalisedGain (half, 6.04));
    gain = gainAfterNormaliseClick (half, gain);
    EXPECT_DOUBLE_EQ (gain, 0.0);
    EXPECT_FALSE (isNormalisedGain (half, gain));

    // A silent or empty sample gets 24 dB and the toggle stays off.
    for (const auto& quiet : { withPeak (0.0f), juce::AudioBuffer<float>() })
    {
        gain = gainAfterNormaliseClick (quiet, 0.0);
        EXPECT_DOUBLE_EQ (gain, 24.0);
        EXPECT_FALSE (isNormalisedGain (quiet, gain));
    }
}

TEST (PadCymbal, ByNameThenByPad)
{
    struct Row
    {
        const char* name;
        int pad;
        bool cymbal;
    };
    // Either criterion is enough: a cymbal name decides on pad 12, and pads 0, 1 and 11 decide
    // against the name Kick. Case and a variation suffix do not matter.
    const Row rows[] = {
        { "Crash", 12, true },    { "ride - Variation 2", 12, true },
        { "Open Hat", -1, true }, { "O HAT", 12, true },
        { "Kick", 0, true },      { "Kick", 1, true },
        { "Kick", 11, true },     { "Kick", 12, false },
        { "", 2, false },         { "Hi-Hats", 9, false },
        { "", -1, false },        { "", 16, false },
    };
    for (const auto& r : rows)
        EXPECT_EQ (isCymbalInstrument (r.name, r.pad), r.cymbal) << r.name << " pad " << r.pad;
}

TEST (PadReverse, MirrorsTrimAndSwapsAttackAndRelease)
{
    SampleEditParams c;
    c.start = 10;
    c.length = 60;
    c.attack = 0.5;
    c.release = 300;
    reverseControls (c);
    // The region 10..60 mirrors to 100 - 60 = 40 and 100 - 10 = 90. The old attack of 0.5 would be
    // too short as a release and is raised to 5.
    EXPECT_DOUBLE_EQ (c.start, 40);
    EXPECT_DOUBLE_EQ (c.length, 90);
    EXPECT_DOUBLE_EQ (c.attack, 300);
    EXPECT_DOUBLE_EQ (c.release, 5);
}
