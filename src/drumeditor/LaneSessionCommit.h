#pragma once

#include "core/LaneSnapshot.h"
#include "core/TrackAnalysis.h"
#include "engine/UserEdits.h"

// Where the lanes' hits go when the drum editor reports a change: the track's per-channel
// hit lists (DrumChannel order) and the saved lane hits of the user edits (lane order).
namespace LaneSessionCommit
{
juce::Array<double> laneHitTimes (const juce::Array<LaneHit>& hits);
// Every channel's hit list becomes the times of its lane, user hits included.
void commitToAnalysis (const LaneSnapshot& lanes, TrackAnalysis& analysis);
void commitToUserEdits (const LaneSnapshot& lanes, UserEdits& edits);
}
