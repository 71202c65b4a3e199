/*
 * Copies a snapshot of the lanes into the analysis, as bare times looked up channel by channel,
 * and into the user edits, as whole hits matched by index.
 */
#include "drumeditor/LaneSessionCommit.h"

namespace LaneSessionCommit
{
juce::Array<double> laneHitTimes (const juce::Array<LaneHit>& hits)
{
    juce::Array<double> times;
    times.ensureStorageAllocated (hits.size());
    for (const auto& h : hits)
        times.add (h.time);
    return times;
}

void commitToAnalysis (const LaneSnapshot& lanes, TrackAnalysis& analysis)
{
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        // Channels that map to one lane each receive its full list.
        const auto lane = InstrumentTable::laneForChannel (InstrumentTable::channelAt (ch));
        analysis.channelPeaks[(size_t) ch] = laneHitTimes (lanes.lanes[(size_t) InstrumentTable::index (lane)]);
    }
}

void commitToUserEdits (const LaneSnapshot& lanes, UserEdits& edits)
{
    for (size_t i = 0; i < lanes.lanes.size(); ++i)
        edits.lanes[i].hits = lanes.lanes[i];
}
}
