/*
 * Turns one instrument's hits into markers. The hit times are classified first; an instrument with
 * a drum editor lane and lane hits then shows those hits, each detected one taking the class of
 * its match, while the others show the classified hits directly.
 */
#include "ChannelHitMarkers.h"
#include "extractor/ClassifiedHit.h"
#include <algorithm>
#include <cmath>

bool hasDrumEditorLane (const juce::String& n)
{
    // The match is exact and case-sensitive, so names must arrive in upper case, as
    // channelHitMarkers() passes them.
    static const char* const names[] = { "KICK", "SNARE", "HATS",  "HI-HATS", "OPEN HAT", "OPEN_HAT", "RIDE",
                                         "TOMS", "CLAP",  "CLAPS", "CRASH",   "SHAKER",   "SHAKERS" };
    for (auto* name : names)
        if (n == name)
            return true;
    return false;
}

std::vector<ChannelHitMarker> channelHitMarkers (const ChannelHitInput& in)
{
    std::vector<ChannelHitMarker> markers;
    // Without hit times there are no markers, even when the lane holds hits.
    if (in.hitTimes.empty())
        return markers;

    const auto name = in.instrumentName.toUpperCase();
    const auto classified = classifyDrumHits (name, in.hitTimes, in.kickTimes, in.snareTimes, in.tomTimes,
                                              (float) in.threshold, in.onsetEnvelope, in.durationSeconds);

    if (hasDrumEditorLane (name) && in.laneHits != nullptr)
    {
        for (const auto& hit : *in.laneHits)
        {
            if (hit.user)
            {
                markers.push_back ({ hit.time, true, 0 });
                continue;
            }
            // The classified hits ascend with the hit times: the nearest lies beside the bound.
            int hitClass = 1;
            // For a lane hit at 2.000 s the search starts at 1.999 s: a classified hit at 2.0005 s
            // gives its class, one at 2.002 s leaves the default 1.
            const auto it = std::lower_bound (classified.begin(), classified.end(), hit.time - 0.001,
                                              [] (const ClassifiedHit& c, double t) { return c.time < t; });
            if (it != classified.end() && std::abs (it->time - hit.time) <= 0.001)
                hitClass = it->hitClass;
            markers.push_back ({ hit.time, false, hitClass });
        }
        return markers;
    }

    for (const auto& c : classified)
        markers.push_back ({ c.time, false, c.hitClass });
    return markers;
}
