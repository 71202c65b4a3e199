#pragma once

#include <juce_core/juce_core.h>

// Milliseconds since some fixed point, for everything the editor times (double-click
// windows, poll pacing, time-outs). Tests use a clock they set by hand.
class EditorClock
{
public:
    virtual ~EditorClock() = default;
    virtual double nowMs() = 0;
    // The high-resolution tick counter that the audio thread stamps its blocks with
    // (juce::Time::getHighResolutionTicksPerSecond() a second).
    virtual juce::int64 nowTicks() = 0;
};
