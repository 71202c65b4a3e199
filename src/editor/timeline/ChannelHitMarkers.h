#pragma once

#include "core/LaneHit.h"
#include <juce_core/juce_core.h>
#include <vector>

// The hit markers of the sample extractor's channel view. The channel's hits are classified
// (clean, rejected, usable); for the nine drum names the drum editor's lane hits are shown
// instead, a user hit as such and an analysis hit with the class of the classified hit
// within 1 ms of it (rejected when there is none).
struct ChannelHitMarker
{
    double time = 0.0;
    bool user = false;
    int hitClass = 0;   // ClassifiedHit classes: 0 clean, 1 rejected, 2 usable

    bool operator== (const ChannelHitMarker& o) const noexcept
    {
        return time == o.time && user == o.user && hitClass == o.hitClass;
    }
};

struct ChannelHitInput
{
    juce::String instrumentName;
    std::vector<double> hitTimes, kickTimes, snareTimes, tomTimes;
    std::vector<double> onsetEnvelope;
    double threshold = 0.5;
    double durationSeconds = 0.0;
    const juce::Array<LaneHit>* laneHits = nullptr;   // the matching drum-editor lane, when any
};

// True for the instrument names that have a drum-editor lane.
bool hasDrumEditorLane (const juce::String& upperCaseName);

std::vector<ChannelHitMarker> channelHitMarkers (const ChannelHitInput& input);
