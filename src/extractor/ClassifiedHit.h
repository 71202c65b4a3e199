#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// One classified hit of a drum channel.
struct ClassifiedHit
{
    enum Class : int
    {
        clean = 0,
        rejected = 1,
        usable = 2
    };

    double time = 0.0;         // seconds from the track start, copied from the input
    int hitClass = clean;      // clean, rejected (too weak) or usable (weaker or overlapped)
    bool overlapped = false;   // rings into a neighbour or coincides with a masking channel

    bool isRejected() const noexcept { return hitClass == rejected; }
};

// Sorts the hits of one drum channel into clean, rejected and usable ones, from the
// spacing of its own hits, coincidences with the Kick, Snare and Toms hits, and the
// channel's onset envelope. hitTimes must be ascending; one result per hit, in order.
std::vector<ClassifiedHit> classifyDrumHits (const juce::String& drumName, const std::vector<double>& hitTimes,
                                             const std::vector<double>& kickTimes,
                                             const std::vector<double>& snareTimes, const std::vector<double>& tomTimes,
                                             float sensitivity, const std::vector<double>& onsetEnvelope,
                                             double durationSeconds);

// The level below which a channel, a sample or a hit window of this drum counts as silent,
// compared with its peak: 0.015 for Kick, Snare and Hi-Hats, 0.0316 for the others.
float silenceFloorForDrum (const juce::String& name);
