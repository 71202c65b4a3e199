#include "TapTempo.h"

double TapTempo::registerTap (juce::uint32 nowMs)
{
    if (! tapTimes.isEmpty() && (juce::uint32) (nowMs - tapTimes.getLast()) > kSeriesGapMs)
        tapTimes.clearQuick();

    tapTimes.add (nowMs);
    while (tapTimes.size() > kMaxTaps)
        tapTimes.remove (0);

    if (tapTimes.size() < 2)
        return 0.0;

    // Consecutive intervals add up to last - first (wrap-safe in unsigned arithmetic).
    const double total = (double) (juce::uint32) (tapTimes.getLast() - tapTimes.getFirst());
    const double meanInterval = total / (tapTimes.size() - 1);
    if (meanInterval <= 0.0)
        return 0.0;   // taps within one millisecond tell no tempo

    lastBpm = 60000.0 / meanInterval;
    return lastBpm;
}

juce::String TapTempo::readout() const
{
    return lastBpm > 0.0 ? juce::String (lastBpm, 1) + " BPM" : juce::String();
}
