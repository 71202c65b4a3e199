#pragma once

#include <juce_graphics/juce_graphics.h>

// The arithmetic of the editor's 60 Hz tick, as plain functions over plain values.
namespace EditorTimerMath
{
// "mm:ss.hh". The time is rounded to hundredths before minutes are split off, so
// 59.996 s reads "01:00.00" (never "00:60.00"). Negative times read as 0.
juce::String clockText (double seconds);

// The CPU read-out: text and the colours of its text and outline.
struct CpuLabel
{
    juce::String text;
    juce::Colour textColour, outlineColour;
};

// blockIsRecent: the audio callback ran within the last half second.
CpuLabel cpuLabel (bool blockIsRecent, float cpuLoadPercent);

// Whether the last audio block (high-resolution ticks) is less than half a second old.
bool blockIsRecent (juce::int64 lastBlockTicks, juce::int64 nowTicks, juce::int64 ticksPerSecond);

// The CPU label is refreshed on every 15th tick; returns true on those ticks.
bool advanceCpuCounter (int& counter);

// Where the progress bar is heading: analysisProgress is what the service reported
// (below 0 after failures), secondsRunning the time since the analysis started.
float progressTarget (float analysisProgress, double secondsRunning);

// One tick of the smoothed progress towards its target.
float smoothProgress (float displayed, float analysisProgress, double secondsRunning);

// The output meter's levels and peak holds, one tick.
struct OutputMeterState
{
    float level[2]{};
    float peakHold[2]{};
    int holdTicks[2]{};
};

// Returns false (and changes nothing) when the meter is at rest and no peak arrived.
bool stepOutputMeter (OutputMeterState& meter, float peakLeft, float peakRight);

// One stem meter: rises at once, falls by 0.97 a tick, 0 below 0.001.
float stepStemMeterLevel (float level, float peak);

// Seconds between two animated ticks, 0.016 when there was no previous one, kept to 0.001..0.05.
double frameDelta (double previousSeconds, double nowSeconds);
}
