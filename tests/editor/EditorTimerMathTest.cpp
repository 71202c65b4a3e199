/*
 * Pins down the arithmetic behind the editor's timer tick: clock and CPU text, progress smoothing,
 * meter decay and frame time. The functions are called with plain numbers, with no editor or audio
 * running. State that lasts from tick to tick, such as the counter, the shown progress or the
 * meter, belongs to the caller and is passed in again each time. The tests can therefore play
 * minutes of ticks in a simple loop.
 */
#include "editor/EditorTimerMath.h"
#include <gtest/gtest.h>

using namespace EditorTimerMath;

// Splitting 59.996 first would give 0 minutes and "60.00" seconds; rounding first gives 01:00.00.
// Minutes do not roll over into hours, and negative or infinite times read as zero.
TEST (EditorTimerMath, ClockTextRoundsBeforeSplittingMinutes)
{
    const std::pair<double, const char*> cases[] = {
        { 0.0, "00:00.00" },      { 83.456, "01:23.46" },    { 59.996, "01:00.00" }, { 59.994, "00:59.99" },
        { 119.999, "02:00.00" },  { 0.005, "00:00.01" },     { -3.0, "00:00.00" },   { 3600.0, "60:00.00" },
        { 599.9949, "09:59.99" }, { 1.0 / 0.0, "00:00.00" },
    };
    for (auto& [t, text] : cases)
        EXPECT_EQ (clockText (t), juce::String (text)) << t;
}

// The colour follows the rounded figure: 50.4 shows 50% in white, 50.5 shows 51% in yellow. Loads
// are clamped to 0..100, and without a recent block the load is ignored.
TEST (EditorTimerMath, CpuLabelText)
{
    struct Case
    {
        bool recent;
        float load;
        const char* text;
        juce::uint32 colour;
    };
    const Case cases[] = {
        { false, 75.0f, "0%", 0xffffffff },   { true, 0.4f, "0%", 0xffffffff },   { true, 50.4f, "50%", 0xffffffff },
        { true, 50.5f, "51%", 0xffffff00 },   { true, 80.0f, "80%", 0xffffff00 }, { true, 81.0f, "81%", 0xffff0000 },
        { true, 250.0f, "100%", 0xffff0000 }, { true, -5.0f, "0%", 0xffffffff },
    };
    for (auto& c : cases)
    {
        const auto label = cpuLabel (c.recent, c.load);
        EXPECT_EQ (label.text, juce::String (c.text)) << c.load;
        EXPECT_EQ (label.textColour.getARGB(), c.colour) << c.load;
    }
    EXPECT_EQ (cpuLabel (true, 10.0f).outlineColour.getARGB(), 0xff45a29eu);
    EXPECT_EQ (cpuLabel (true, 90.0f).outlineColour.getARGB(), 0xffff0000u);
}

TEST (EditorTimerMath, BlockAgeAndCpuPacing)
{
    EXPECT_FALSE (blockIsRecent (0, 1000, 1000));
    EXPECT_TRUE (blockIsRecent (1000, 1499, 1000));
    EXPECT_FALSE (blockIsRecent (1000, 1500, 1000));

    int counter = 0, refreshes = 0;
    for (int tick = 0; tick < 60; ++tick)
        refreshes += advanceCpuCounter (counter) ? 1 : 0;
    // Four refreshes in 60 ticks, one for every 15.
    EXPECT_EQ (refreshes, 4);
}

TEST (EditorTimerMath, ProgressStaysBelowCompletionUntilTheServiceReportsIt)
{
    float shown = 0.0f;
    for (int tick = 0; tick < 60 * 600; ++tick)   // ten minutes
    {
        shown = smoothProgress (shown, 0.5f, tick / 60.0);
        ASSERT_LE (shown, 0.96f);
    }
    EXPECT_GT (shown, 0.9f);

    EXPECT_FLOAT_EQ (progressTarget (1.0f, 1.0), 1.0f);
    // A step covers 15% of the remaining gap: 0.5 becomes 0.575.
    EXPECT_FLOAT_EQ (smoothProgress (0.5f, 1.0f, 10.0), 0.5f + 0.5f * 0.15f);
    EXPECT_FLOAT_EQ (progressTarget (-1.0f, 100.0), 0.0f);
    EXPECT_FLOAT_EQ (progressTarget (0.0f, 0.0), 0.0f);
    // The early curve: the smallest of the three estimates.
    EXPECT_NEAR (progressTarget (0.0f, 2.0), std::min ((1.0 - std::exp (-0.15)) * 0.65, 0.015 * 4 + 0.1), 1e-6);
    // Two seconds in, even a reported 0.9 is held to 0.16, the same figure as 0.015 x 4 + 0.1
    // above.
    EXPECT_NEAR (progressTarget (0.9f, 2.0), 0.16, 1e-6);
}

TEST (EditorTimerMath, OutputMeterHoldsPeaksForFiftyTicks)
{
    OutputMeterState m;
    EXPECT_FALSE (stepOutputMeter (m, 0.0001f, 0.0001f));   // exactly at the threshold: untouched

    ASSERT_TRUE (stepOutputMeter (m, 0.8f, 0.4f));
    EXPECT_FLOAT_EQ (m.level[0], 0.8f);
    EXPECT_FLOAT_EQ (m.peakHold[0], 0.8f);
    EXPECT_EQ (m.holdTicks[0], 50);

    // These fifty silent ticks use up the hold while the peak stays at 0.8; the next one is the
    // first to shrink it, to 0.68.
    for (int i = 0; i < 50; ++i)
        stepOutputMeter (m, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (m.peakHold[0], 0.8f);   // held
    EXPECT_EQ (m.holdTicks[0], 0);
    EXPECT_EQ (m.level[0], 0.0f);   // 0.8 x 0.65^n fell below 0.001
    stepOutputMeter (m, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (m.peakHold[0], 0.8f * 0.85f);

    for (int i = 0; i < 200; ++i)
        stepOutputMeter (m, 0.0f, 0.0f);
    EXPECT_FALSE (stepOutputMeter (m, 0.0f, 0.0f));   // at rest again
}

TEST (EditorTimerMath, StemMeterFallsSlowly)
{
    EXPECT_FLOAT_EQ (stepStemMeterLevel (0.2f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ (stepStemMeterLevel (0.5f, 0.1f), 0.5f * 0.97f);
    // 0.00101 x 0.97 is about 0.00098, which is cut to zero so that the fall comes to an end.
    EXPECT_EQ (stepStemMeterLevel (0.00101f, 0.0f), 0.0f);
}

TEST (EditorTimerMath, FrameDeltaIsClamped)
{
    // A last time of 0.0 means there was no earlier frame and yields 0.016, not the upper limit of
    // 0.05 that a ten second gap would otherwise reach.
    EXPECT_DOUBLE_EQ (frameDelta (0.0, 10.0), 0.016);
    EXPECT_NEAR (frameDelta (10.0, 10.02), 0.02, 1e-9);
    EXPECT_DOUBLE_EQ (frameDelta (10.0, 11.0), 0.05);
    EXPECT_DOUBLE_EQ (frameDelta (10.0, 10.0), 0.001);
}
