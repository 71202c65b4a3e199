#include "editor/commands/ResetAllDefaults.h"

namespace ResetAllDefaults
{
Lane lane (DrumChannel channel)
{
    Lane l;
    const bool hats = channel == DrumChannel::HiHats;
    l.threshold = hats ? 0.04f : 0.05f;
    l.snapId = hats ? 3 : 6;
    l.muted = juce::String (InstrumentTable::info (channel).laneName) == "SHAKER";
    return l;
}

float extractorThreshold (DrumChannel channel)
{
    // The cymbals ring on, so their hits stand out less from the envelope.
    const bool cymbal =
        channel == DrumChannel::OpenHat || channel == DrumChannel::Ride || channel == DrumChannel::Crash;
    return cymbal ? 0.2f : 0.4f;
}

bool summaryRowMuted (DrumChannel channel)
{
    return channel == DrumChannel::Shaker;
}
}
