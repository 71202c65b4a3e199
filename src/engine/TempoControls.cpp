#include "TempoControls.h"
#include <cmath>

double TempoControls::clampToBox (double bpm) noexcept
{
    if (std::isnan (bpm))
        return 120.0;
    return juce::jlimit (kMinBoxBpm, kMaxBoxBpm, bpm);
}

bool TempoControls::tempoBoxEdited (bool syncing)
{
    tempoBox = clampToBox (tempoBox);
    if (syncing)
        return false;
    matchedBpmState = false;
    baseGridBpm = tempoBox;
    dynamicMode = false;
    return true;
}

bool TempoControls::match (double dynamicAverageBpm)
{
    if (! dynamicMode || ! (dynamicAverageBpm > 0.0) || ! std::isfinite (dynamicAverageBpm) || matchedBpmState)
        return false;
    matchedBpmState = true;
    tempoBox = clampToBox (dynamicAverageBpm);
    return true;
}

double TempoControls::setDynamicMode (bool on)
{
    dynamicMode = on;
    if (on)
        return 0.0;
    matchedBpmState = false;
    if (baseGridBpm > 0.0 && std::isfinite (baseGridBpm))
    {
        tempoBox = clampToBox (baseGridBpm);
        return tempoBox;
    }
    return 0.0;
}

bool TempoControls::resetGrid()
{
    if (! (originalBpm > 0.0) || ! std::isfinite (originalBpm))
        return false;
    matchedBpmState = false;
    baseGridBpm = originalBpm;
    tempoBox = clampToBox (originalBpm);
    gridShift = 0.0;
    gridOffset = 0.0;
    pivotTime = -1.0;
    primaryAnchor = -1.0;
    secondaryAnchors.clearQuick();
    return true;
}

void TempoControls::tappedTempo (double bpm)
{
    matchedBpmState = false;
    tempoBox = clampToBox (bpm);
}
