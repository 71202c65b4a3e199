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
    switch (channel)
    {
        case DrumChannel::OpenHat:
        case DrumChannel::Ride:
        case DrumChannel::Crash:
            return 0.2f;
        default:
            return 0.4f;
    }
}

bool summaryRowMuted (DrumChannel channel)
{
    return channel == DrumChannel::Shaker;
}
}
