#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// The hit browser of one drum channel: its hit list, onset envelope and threshold, which
// hits count as valid, the current hit and the read-out texts. It keeps its own copies of
// the lists, so a track load or a lane edit in the editor can never leave it reading freed
// memory; the editor hands it the new lists whenever they change.
class HitBrowser
{
public:
    struct Labels
    {
        juce::String hit = "Sample --/--";
        juce::String valid = "--";
        juce::String total = "--";
    };

    // A channel's lists. channelId names the list's owner (the drum channel index): the same
    // id again means the same list was handed over with its current contents.
    // Returns true when the first hit of a new list should be loaded and navigated to.
    bool setChannelSource (int channelId, std::vector<double> hitTimes, std::vector<double> envelope,
                           double lengthSeconds, float threshold);

    // The hit list changed in place (a lane edit): keep the channel, clamp the current hit.
    void updateHitTimes (std::vector<double> hitTimes);

    // Masking lists for the classification (Kick, Snare, Hi-Hats, Toms).
    void setMaskingLists (std::vector<double> kick, std::vector<double> snare, std::vector<double> hats,
                          std::vector<double> toms);

    void setThreshold (float threshold) noexcept;
    float getThreshold() const noexcept { return threshold; }
    void setSampleName (const juce::String& name) { sampleName = name; }
    void setValidOnly (bool validOnly) noexcept { showValidOnly = validOnly; }
    bool isValidOnly() const noexcept { return showValidOnly; }

    const std::vector<double>& hitTimes() const noexcept { return hits; }
    const std::vector<double>& envelope() const noexcept { return onsetEnvelope; }
    int channelId() const noexcept { return channel; }
    double lengthSeconds() const noexcept { return channelLength; }
    int numHits() const noexcept { return (int) hits.size(); }
    bool hasHits() const noexcept { return ! hits.empty(); }

    int getCurrentHit() const noexcept { return currentHit; }
    void setCurrentHit (int index) noexcept { currentHit = index; }
    // The current hit's time, or -1 when it is outside the list.
    double currentHitTime() const noexcept;

    // One flag per hit; recomputed on every call from the current lists.
    std::vector<bool> computeValidHits() const;

    // Makes the hit nearest `seconds` current, preferring hits inside [from, to]; false
    // without hits.
    bool selectNearestHit (double seconds, double from, double to);

    // Clamps the current hit into the list and returns the three read-outs.
    Labels updateLabels();

    // Previous and next buttons: true when the current hit moved.
    bool stepPrevious();
    bool stepNext();

    // The filter changed: true when the current hit moved to the closest valid hit.
    bool applyFilterChange();

    // "5.07s" or "1:05.40".
    static juce::String timeText (double seconds);

private:
    int channel = -1;
    std::vector<double> hits, onsetEnvelope;
    std::vector<double> kickTimes, snareTimes, hatTimes, tomTimes;
    bool hasMaskingLists = false;
    double channelLength = 0.0;
    float threshold = 0.4f;
    juce::String sampleName;
    bool showValidOnly = false;
    int currentHit = 0;
};
