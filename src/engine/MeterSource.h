#pragma once

#include <juce_core/juce_core.h>

// The levels the meters show: the output's peaks, each stem's peak and headroom, and the
// engine's CPU load. Written by the audio thread, read by the message thread.
class MeterSource
{
public:
    virtual ~MeterSource() = default;

    virtual float getOutputPeakLeft() const noexcept = 0;
    virtual float getOutputPeakRight() const noexcept = 0;
    // Stem 0..3; 0 for any other.
    virtual float getStemPeak (int stem) const noexcept = 0;
    virtual double getStemHeadroomDb (int stem) const noexcept = 0;
    virtual float getCpuLoadPercent() const noexcept = 0;
    // When the last audio block was rendered (high-resolution ticks; 0 before the first).
    virtual juce::int64 getLastBlockTicks() const noexcept = 0;
};
