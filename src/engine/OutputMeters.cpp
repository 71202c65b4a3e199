/*
 * Turns each rendered block into meter values: its peaks, with a mono output shown on both sides,
 * and its render time as a smoothed percentage of the block's duration.
 */
#include "engine/OutputMeters.h"

void OutputMeters::prepare() noexcept
{
    smoothedLoad = 0.0;
    cpuLoadPercent.store (0.0f);
    peakLeft.store (0.0f);
    peakRight.store (0.0f);
}

void OutputMeters::render (const juce::AudioBuffer<float>& out, int numSamples) noexcept
{
    const bool silent = out.hasBeenCleared();
    const float left = silent ? 0.0f : out.getMagnitude (0, 0, numSamples);
    const float right = out.getNumChannels() > 1 ? (silent ? 0.0f : out.getMagnitude (1, 0, numSamples)) : left;
    peakLeft.store (left);
    peakRight.store (right);
}

void OutputMeters::measureLoad (juce::int64 startTicks, juce::int64 endTicks, int numSamples, double hostRate) noexcept
{
    if (hostRate > 0.0 && numSamples > 0)
    {
        const double elapsed = juce::Time::highResolutionTicksToSeconds (endTicks - startTicks);
        const double load = juce::jlimit (0.0, 100.0, elapsed / ((double) numSamples / hostRate) * 100.0);
        // Rises close a quarter of the gap, falls a twentieth: from 20, a load of 60 gives 30, and
        // a following 0 gives 28.5.
        smoothedLoad += (load - smoothedLoad) * (load > smoothedLoad ? 0.25 : 0.05);
        cpuLoadPercent.store ((float) smoothedLoad);
    }
    lastBlockTicks.store (endTicks);
}
