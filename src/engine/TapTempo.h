#pragma once

#include <juce_core/juce_core.h>

// Tap tempo: the tempo from the mean interval of the last five taps; a pause of more than
// two seconds starts a new series. Times are the millisecond counter's (which may wrap).
class TapTempo
{
public:
    static constexpr juce::uint32 kSeriesGapMs = 2000;
    static constexpr int kMaxTaps = 5;

    // Records a tap; returns the new tempo from the second tap of a series on, else 0.
    double registerTap (juce::uint32 nowMs);

    double bpm() const noexcept { return lastBpm; }
    const juce::Array<juce::uint32>& taps() const noexcept { return tapTimes; }

    // The popup's read-out: "120.0 BPM", empty until there is a tempo.
    juce::String readout() const;

private:
    juce::Array<juce::uint32> tapTimes;
    double lastBpm = 0.0;
};
