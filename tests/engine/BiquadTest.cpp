/*
 * Checks the Biquad filter section: pass-through when fresh, gains at both ends of the spectrum,
 * limits on the design arguments, clearing and flushing of the state, and use with vector lanes.
 * Two ways of running it are covered: process() keeps its state in the section (s1, s2), while
 * step() works on state the caller passes in and leaves the section const. Tests copy sections by
 * value, so a copy can run without disturbing the design it came from.
 */
#include "engine/Biquad.h"
#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>
#include <cmath>

namespace
{
// The third design argument is the same throughout these tests, so low-pass cases differ in rate
// and frequency alone.
Biquad lowPass (double rate, double hz)
{
    Biquad f;
    f.setLowPass (rate, hz, 0.7071);
    return f;
}

Biquad highPass (double rate, double hz)
{
    Biquad f;
    f.setHighPass (rate, hz, 0.7071);
    return f;
}

// The gains a section settles to on a constant input (DC) and on +1, -1, +1, ... (Nyquist).
std::pair<double, double> settledGains (const Biquad& design)
{
    // Two copies, because one section fed both signals would mix their states.
    Biquad dc = design, nyquist = design;
    double atDc = 0.0, atNyquist = 0.0;
    // Long enough for the transient to vanish: the 250 Hz low-pass at 48 kHz loses about 2.3
    // percent per sample, which leaves nothing measurable after 20000.
    for (int i = 0; i < 20000; ++i)
    {
        atDc = dc.process (1.0);
        atNyquist = nyquist.process (i % 2 == 0 ? 1.0 : -1.0);
    }
    // The last input is -1 (i = 19999), so a gain of 1 shows up as an output of -1; the sign has
    // to go.
    return { atDc, std::abs (atNyquist) };
}
}

TEST (Biquad, FreshSectionPassesItsInputThrough)
{
    Biquad f;
    double z1 = 0.0, z2 = 0.0;
    for (double x : { 0.25, -1.0, 0.0, 3.5e-3, 1.0e6, -0.5 })
    {
        // Compared exactly, not within a tolerance: a section without a design must not change its
        // input by even a rounding error.
        EXPECT_EQ (f.process (x), x);
        EXPECT_EQ (f.step (x, z1, z2), x);
    }
}

TEST (Biquad, SettledGainsAtDcAndNyquist)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<double>;
    struct Case
    {
        const char* name;
        Biquad filter;
        double dc, nyquist;
    };
    // Gains are linear factors, not decibels. A shelf changes one end of the spectrum and leaves
    // the other at 1, and a peak returns to 1 at both ends, so its gain of 4 does not appear here.
    const Case cases[] = {
        { "low-pass 250 Hz at 48 kHz", lowPass (48000.0, 250.0), 1.0, 0.0 },
        { "low-pass 4 kHz at 44.1 kHz", lowPass (44100.0, 4000.0), 1.0, 0.0 },
        { "high-pass 250 Hz at 48 kHz", highPass (48000.0, 250.0), 0.0, 1.0 },
        { "high-pass 4 kHz at 96 kHz", highPass (96000.0, 4000.0), 0.0, 1.0 },
        { "low shelf, gain 2", Biquad::fromCoefficients (Design::makeLowShelf (48000.0, 200.0, 0.5, 2.0)), 2.0, 1.0 },
        { "high shelf, gain 0.5", Biquad::fromCoefficients (Design::makeHighShelf (48000.0, 6000.0, 0.5, 0.5)), 1.0,
          0.5 },
        { "peak, gain 4", Biquad::fromCoefficients (Design::makePeakFilter (48000.0, 1000.0, 0.5, 4.0)), 1.0, 1.0 },
    };
    for (const auto& c : cases)
    {
        const auto [dc, nyquist] = settledGains (c.filter);
        EXPECT_NEAR (dc, c.dc, 1e-9) << c.name;
        EXPECT_NEAR (nyquist, c.nyquist, 1e-9) << c.name;
    }
}

// Each case designs one filter with an argument out of range and one with the value it should be
// limited to. Equal coefficients mean equal filters, so no signal has to run.
TEST (Biquad, DesignsKeepRateAndFrequencyInRange)
{
    struct Case
    {
        const char* name;
        Biquad asked, expected;
    };
    const Case cases[] = {
        { "4 kHz at 8 kHz is limited to 0.49 x 8000 = 3920 Hz", lowPass (8000.0, 4000.0), lowPass (8000.0, 3920.0) },
        { "a rate of 0 counts as 44100", highPass (0.0, 1000.0), highPass (44100.0, 1000.0) },
        { "a negative rate counts as 44100", lowPass (-48000.0, 1000.0), lowPass (44100.0, 1000.0) },
        { "frequencies below 10 Hz become 10 Hz", lowPass (48000.0, 1.0), lowPass (48000.0, 10.0) },
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (c.asked.b0, c.expected.b0, 1e-12) << c.name;
        EXPECT_NEAR (c.asked.b1, c.expected.b1, 1e-12) << c.name;
        EXPECT_NEAR (c.asked.b2, c.expected.b2, 1e-12) << c.name;
        EXPECT_NEAR (c.asked.a1, c.expected.a1, 1e-12) << c.name;
        EXPECT_NEAR (c.asked.a2, c.expected.a2, 1e-12) << c.name;
    }
}

TEST (Biquad, ResetAndRedesignClearTheState)
{
    const Biquad design = lowPass (48000.0, 1000.0);
    struct Case
    {
        const char* name;
        void (*clear) (Biquad&);
    };
    // The redesign repeats the original arguments, so the coefficients stay the same and a
    // difference from the fresh section can come from leftover state alone.
    const Case cases[] = {
        { "reset", [] (Biquad& f) { f.reset(); } },
        { "setLowPass", [] (Biquad& f) { f.setLowPass (48000.0, 1000.0, 0.7071); } },
    };
    for (const auto& c : cases)
    {
        Biquad used = design;
        for (int i = 0; i < 100; ++i)
            used.process (1.0);
        // Guards the test itself: with a state of zero there would be nothing to clear.
        ASSERT_NE (used.s1, 0.0) << c.name;
        c.clear (used);

        Biquad fresh = design;
        for (int i = 0; i < 50; ++i)
        {
            const double x = i % 7 == 0 ? 1.0 : -0.25;
            ASSERT_EQ (used.process (x), fresh.process (x)) << c.name << ", sample " << i;
        }
    }
}

TEST (Biquad, SilenceAfterASoundFlushesTheStateToZero)
{
    // process() flushes tiny outputs, so the state reaches exact zero long before it could
    // decay into denormals; the bare recurrence of step() is still decaying at that point.
    Biquad f = lowPass (48000.0, 250.0);
    double z1 = 0.0, z2 = 0.0;
    f.process (1.0);
    f.step (1.0, z1, z2);
    // After 4000 samples the bare recurrence has shrunk to roughly 1e-40 of its start, tiny but
    // still far above the denormal range of a double.
    for (int i = 0; i < 4000; ++i)
    {
        f.process (0.0);
        f.step (0.0, z1, z2);
    }
    EXPECT_EQ (f.process (0.0), 0.0);
    EXPECT_EQ (f.s1, 0.0);
    EXPECT_EQ (f.s2, 0.0);
    EXPECT_NE (z1, 0.0) << "without the flush the state would still be non-zero";
}

TEST (Biquad, VectorLanesRunLikeSeparateChannels)
{
    using Pair = double __attribute__ ((vector_size (16)));
    const Biquad f = Biquad::fromCoefficients (
        juce::dsp::IIR::ArrayCoefficients<double>::makePeakFilter (44100.0, 3000.0, 0.5, 3.0));
    Pair v1 = {}, v2 = {};
    double l1 = 0.0, l2 = 0.0, r1 = 0.0, r2 = 0.0;
    for (int i = 0; i < 200; ++i)
    {
        // The lanes get different signals, so a mix-up between them would show.
        const double left = std::sin (0.1 * i), right = i % 3 == 0 ? 0.5 : -0.125;
        const Pair y = f.step (Pair{ left, right }, v1, v2);
        ASSERT_EQ (y[0], f.step (left, l1, l2)) << i;
        ASSERT_EQ (y[1], f.step (right, r1, r2)) << i;
    }
}
