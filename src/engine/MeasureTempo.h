#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// One bar of the song's grid as the tempo read-outs and the debug window show it.
struct MeasureTempo
{
    int bar = 0;                      // 1 = the first bar that starts at or after 0 s
    double start = 0.0;               // seconds
    double end = 0.0;                 // seconds
    double barBpm = 0.0;              // 240 / bar length
    double dynamicBpm = 0.0;          // the tracker's smoothed tempo
    double barChangePercent = 0.0;    // change of barBpm against the previous bar
    double stepChangePercent = 0.0;   // change of dynamicBpm against the previous bar
    std::vector<double> bpmHistory;   // recent tempos, oldest first
    juce::String type;                // one of the type names below

    // How a bar was found: a fixed grid bar, the tracker's anchor, a re-lock after
    // missed bars, a bar on a hit, a missed bar moved at a re-lock, a bar without a hit.
    static constexpr const char* typeStatic = "STATIC";
    static constexpr const char* typeAnchor = "A1";
    static constexpr const char* typeRelock = "A2+";
    static constexpr const char* typeSnap = "SNAP";
    static constexpr const char* typeGap = "GAP";
    static constexpr const char* typeMiss = "MISS";

    static bool isKnownType (const juce::String& name)
    {
        for (auto* known : { typeStatic, typeAnchor, typeRelock, typeSnap, typeGap, typeMiss })
            if (name == known)
                return true;
        return false;
    }

    // Percent change from previous to current; 0 when there is no usable previous value.
    static double percentChange (double previous, double current) noexcept
    {
        return previous > 0.01 ? (current - previous) / previous * 100.0 : 0.0;
    }

    // Sets both change percentages against the bar before (nullptr for the first bar).
    void setChangesFrom (const MeasureTempo* previous) noexcept
    {
        barChangePercent = previous != nullptr ? percentChange (previous->barBpm, barBpm) : 0.0;
        stepChangePercent = previous != nullptr ? percentChange (previous->dynamicBpm, dynamicBpm) : 0.0;
    }

    bool operator== (const MeasureTempo& o) const
    {
        return bar == o.bar && start == o.start && end == o.end && barBpm == o.barBpm && dynamicBpm == o.dynamicBpm
            && barChangePercent == o.barChangePercent && stepChangePercent == o.stepChangePercent
            && bpmHistory == o.bpmHistory && type == o.type;
    }
    bool operator!= (const MeasureTempo& o) const { return ! (*this == o); }
};
