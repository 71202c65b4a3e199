/*
 * Keeps the tempo box, the grid's base tempo, the dynamic flag and the match flag consistent
 * across the handlers. match and tappedTempo write the box but leave baseGridBpm alone, so a
 * tapped tempo reaches the grid only once tempoBoxEdited runs with syncing false. After a match
 * that handler runs with syncing true, and the grid stays dynamic.
 */
#include "TempoControls.h"
#include <cmath>

double TempoControls::clampToBox (double bpm) noexcept
{
    // Comparisons with NaN are false, so jlimit would hand it through; infinities do clamp, to 30
    // or 240.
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

TempoControls::ViewJump TempoControls::measureClicked (double clickTime, double trackLength, double viewStart,
                                                       double viewEnd)
{
    const double length = std::isfinite (trackLength) ? juce::jmax (trackLength, 0.0) : 0.0;
    ViewJump j;
    j.playhead = std::isfinite (clickTime) ? juce::jlimit (0.0, length, clickTime) : 0.0;
    j.viewStart = viewStart;
    j.viewEnd = viewEnd;
    if (j.playhead < viewStart || j.playhead > viewEnd)
    {
        const double width = viewEnd - viewStart;
        // A view of 10 to 18 s and a click at 30 s give 28 to 36 s. In a 100 s track a click at 99
        // s would give 97 to 105 s, so the start moves back to 92 s.
        double start = juce::jmax (j.playhead - width / 4.0, 0.0);
        if (start + width > length)
            start = juce::jmax (length - width, 0.0);
        j.viewStart = start;
        j.viewEnd = start + width;
    }
    return j;
}
