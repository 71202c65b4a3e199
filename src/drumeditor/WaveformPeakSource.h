#pragma once

#include <juce_core/juce_core.h>

// What the lanes read of a drum channel's waveform overview: its length and the
// approximate extremes over a time window. The editor's audio thumbnails implement it;
// tests give synthetic ones.
class WaveformPeakSource
{
public:
    virtual ~WaveformPeakSource() = default;
    virtual double totalLength() const = 0;
    virtual int numChannels() const = 0;
    virtual juce::int64 finishedSamples() const = 0;
    virtual void approximateMinMax (double start, double end, int channel, float& minValue, float& maxValue) const = 0;

    // The largest absolute extreme over [t - 15 ms, t + 55 ms] (clipped to the source);
    // 0 without a source, without length or for an empty window.
    static double peakAround (const WaveformPeakSource* source, double t);
};
