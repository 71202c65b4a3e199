/*
 * Checks the hover animation of ShimmerTintButton by calling advanceAnimation with made-up clock
 * times, so most results do not depend on real time. Two values move together: hoverAmount fades
 * between 0 and 1, and shimmerPhase sweeps once from 0 to 1 and then rests at -1. startHover
 * begins both, endHover turns the fade round but leaves the sweep running, and lastTickSeconds
 * links one tick to the next. The last test runs the real timer until it stops by itself.
 */
#include <gtest/gtest.h>
#include "lookandfeel/widgets/ShimmerTintButton.h"

namespace
{
ShimmerTintButton::TintPalette redPalette()
{
    // glow and glowBright are not set here and keep the values a new TintPalette starts with; the
    // timing tests do not look at them.
    ShimmerTintButton::TintPalette p;
    p.fill = juce::Colour (0xff300b0e);
    p.fillHover = juce::Colour (0xff54141a);
    p.fillDown = juce::Colour (0xff1b0608);
    p.outline = juce::Colour (0xffe52b3b).withAlpha (0.6f);
    p.outlineHover = juce::Colour (0xffff4d5e);
    p.highlight = juce::Colour (0xffff707d);
    p.text = juce::Colour (0xffffb0b8);
    p.textHover = juce::Colour (0xffffecf0);
    p.shimmer = juce::Colour (0xffff707d);
    return p;
}
}

TEST (Shimmer, GreenPaletteHasItsElevenColours)
{
    const auto p = ShimmerTintButton::greenPalette();
    EXPECT_EQ (p.fill, juce::Colour (0xff0a2b16));
    EXPECT_EQ (p.fillHover, juce::Colour (0xff134d28));
    EXPECT_EQ (p.fillDown, juce::Colour (0xff05180c));
    // Alpha is stored in 8 bits, so 0.55 comes back as 140 / 255 = 0.549. It is compared with a
    // tolerance, and the colour separately with alpha set to full.
    EXPECT_NEAR (p.outline.getFloatAlpha(), 0.55f, 0.005f);
    EXPECT_EQ (p.outline.withAlpha (1.0f), juce::Colour (0xff18c952));
    EXPECT_EQ (p.outlineHover, juce::Colour (0xff39ff7a));
    EXPECT_EQ (p.highlight, juce::Colour (0xff5bff91));
    EXPECT_EQ (p.text, juce::Colour (0xff9cffbe));
    EXPECT_EQ (p.textHover, juce::Colour (0xffe8fff0));
    EXPECT_EQ (p.shimmer, juce::Colour (0xff66ff99));
    EXPECT_EQ (p.glow, juce::Colour (0xff12d958));
    EXPECT_EQ (p.glowBright, juce::Colour (0xff5bff91));
}

TEST (Shimmer, FrameTimeIs16MsFirstAndAtMost50Ms)
{
    ShimmerTintButton b ("Update", ShimmerTintButton::greenPalette(), 9.5f);
    struct Step
    {
        double now;
        bool over;
        float hover;
    };
    // Fade in at 1 / 0.18 per second.
    const Step steps[] = {
        { 100.0, true, (float) (0.016 / 0.18) },      // first tick: 16 ms
        { 100.010, true, (float) (0.026 / 0.18) },    // 10 ms
        { 100.0102, true, (float) (0.027 / 0.18) },   // under 1 ms counts as 1 ms
        { 105.0, true, (float) (0.077 / 0.18) },      // a stall counts as 50 ms
    };
    for (const auto& s : steps)
    {
        EXPECT_TRUE (b.advanceAnimation (s.now, s.over));
        EXPECT_NEAR (b.hoverAmount, s.hover, 1e-5f) << s.now;
    }
    // The real time is stored even when the step was capped, so the rest of a stall is dropped and
    // not made up on later ticks.
    EXPECT_DOUBLE_EQ (b.lastTickSeconds, 105.0);
}

TEST (Shimmer, FadesFromHalfwayTakeTheirLinearTimes)
{
    const std::tuple<bool, double, float> cases[] = {
        { true, 0.09, 1.0f },    // 0.5 / (1 / 0.18)
        { false, 0.11, 0.0f },   // 0.5 / (1 / 0.22)
    };
    for (const auto& [over, seconds, target] : cases)
    {
        ShimmerTintButton b ("Read", ShimmerTintButton::greenPalette(), 9.5f);
        b.hoverAmount = 0.5f;
        double now = 10.0;
        // A last tick that is already set avoids the 16 ms first step, so each round counts
        // exactly the 1 ms added below.
        b.lastTickSeconds = now;
        int ticks = 0;
        bool running = true;
        // startHover was not called, so the fade alone decides when the animation ends: from 0.5
        // that is about 90 ticks in and 110 out. The limit of 1000 keeps a button that never
        // settles from hanging the test.
        while (running && ticks < 1000)
        {
            now += 0.001;
            running = b.advanceAnimation (now, over);
            ++ticks;
        }
        EXPECT_NEAR (ticks * 0.001, seconds, 0.0015) << over;
        EXPECT_FLOAT_EQ (b.hoverAmount, target);
    }
}

TEST (Shimmer, OneSweepLastsHalfASecondAndEnteringRestartsIt)
{
    ShimmerTintButton b ("Dismiss", redPalette(), 9.5f);
    b.startHover();
    EXPECT_FLOAT_EQ (b.shimmerPhase, 0.0f);
    EXPECT_TRUE (b.isAnimating());
    EXPECT_DOUBLE_EQ (b.lastTickSeconds, 0.0);

    double now = 50.0;
    // startHover has reset this to 0, which would make the first tick 16 ms. Setting it to the
    // current time gives twenty equal 10 ms ticks: 0.2 s of a 0.5 s sweep is 0.4.
    b.lastTickSeconds = now;
    for (int i = 0; i < 20; ++i)
        b.advanceAnimation (now += 0.01, true);
    EXPECT_NEAR (b.shimmerPhase, 0.4f, 1e-4f);

    // Leaving within the sweep lets it run on while the face fades out.
    b.endHover();
    EXPECT_NEAR (b.shimmerPhase, 0.4f, 1e-4f);
    b.lastTickSeconds = now;
    for (int i = 0; i < 25; ++i)
        b.advanceAnimation (now += 0.01, false);
    EXPECT_NEAR (b.shimmerPhase, 0.9f, 1e-4f);
    for (int i = 0; i < 4; ++i)
        b.advanceAnimation (now += 0.01, false);
    EXPECT_NEAR (b.shimmerPhase, 0.98f, 1e-4f);
    // The first of these ticks brings the sum to about 1.0, which rounding may leave just short of
    // the end; the second carries it past. The phase then becomes -1, meaning no sweep.
    b.advanceAnimation (now += 0.01, false);
    b.advanceAnimation (now += 0.01, false);
    EXPECT_FLOAT_EQ (b.shimmerPhase, -1.0f) << "the sweep ends after 0.5 s";

    // Entering again restarts the sweep from 0; entering while hovered does not.
    b.startHover();
    EXPECT_FLOAT_EQ (b.shimmerPhase, 0.0f);
    b.shimmerPhase = 0.3f;
    b.startHover();
    EXPECT_FLOAT_EQ (b.shimmerPhase, 0.3f);
}

TEST (Shimmer, TimerStopsOnceSettled)
{
    ShimmerTintButton b ("Contact Support", ShimmerTintButton::greenPalette(), 14.0f);
    b.setBounds (0, 0, 160, 32);
    b.startHover();
    // Without the mouse over it the timer fades out and settles: run the real timer.
    b.endHover();
    // Timer callbacks arrive through the message loop, so it has to run here. 900 ms leaves room
    // for the 0.5 s sweep, which goes on after the mouse has left and outlasts the fade.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (900);
    EXPECT_FALSE (b.isAnimating());
    EXPECT_FLOAT_EQ (b.shimmerPhase, -1.0f);
    EXPECT_FLOAT_EQ (b.hoverAmount, 0.0f);
    EXPECT_EQ (ShimmerTintButton::timerIntervalMs, 16);
}
