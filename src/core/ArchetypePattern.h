#pragma once

#include <vector>

// One frequent drum pattern of the track. Ticks are at 960 per quarter note from the
// start of the pattern (3840 per bar; a two-bar pattern's second bar holds 3840..7679).
struct ArchetypePattern
{
    std::vector<int> kick;
    std::vector<int> snare;
    std::vector<int> hats;
    std::vector<int> openHat;
    std::vector<int> ride;
    std::vector<int> toms;
    std::vector<int> clap;
    std::vector<int> crash;
    std::vector<int> shaker;   // always empty: the shaker has no pattern row to fill

    int barCount = 0;        // how many bars of the track share this figure
    int firstBarIndex = 0;   // 1-based bar that represents the figure best
    double firstBarStart = 0.0;
    double firstBarEnd = 0.0;
    int timeSigBars = 1;   // 1 for a one-bar (4/4) pattern, 2 for a two-bar (8/4) one

    static constexpr int ticksPerQuarter = 960;
    static constexpr int ticksPerBar = 3840;
    static constexpr int ticksPerStep = 240;

    bool operator== (const ArchetypePattern& o) const
    {
        return kick == o.kick && snare == o.snare && hats == o.hats && openHat == o.openHat && ride == o.ride
            && toms == o.toms && clap == o.clap && crash == o.crash && shaker == o.shaker && barCount == o.barCount
            && firstBarIndex == o.firstBarIndex && firstBarStart == o.firstBarStart && firstBarEnd == o.firstBarEnd
            && timeSigBars == o.timeSigBars;
    }
    bool operator!= (const ArchetypePattern& o) const { return ! (*this == o); }
};
