#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// The drum hits that the beat grid locks onto, in seconds: kicks, snares, claps and the
// hits of all instruments. Each list is kept sorted with non-finite times dropped, so a
// look-up is a bisection; the results are those of scanning the ascending lists in order.
class TempoHits
{
public:
    TempoHits() = default;
    TempoHits (std::vector<double> kicks, std::vector<double> snares, std::vector<double> claps,
               std::vector<double> allHits);

    // From the session's lists (kick, snare and clap peaks, raw peaks).
    static TempoHits fromArrays (const juce::Array<double>& kicks, const juce::Array<double>& snares,
                                 const juce::Array<double>& claps, const juce::Array<double>& allHits);

    const std::vector<double>& kicks() const noexcept { return kickTimes; }
    const std::vector<double>& snares() const noexcept { return snareTimes; }
    const std::vector<double>& claps() const noexcept { return clapTimes; }
    const std::vector<double>& all() const noexcept { return allTimes; }

    bool hasKickSnareOrClap() const noexcept
    {
        return ! (kickTimes.empty() && snareTimes.empty() && clapTimes.empty());
    }

    // The hit nearest to target within tolerance. Kicks are searched first, then snares
    // (which win only when strictly nearer); an equally near earlier hit wins within a
    // list. Unless includeAllHits is set, a kick or snare found ends the search; else, or
    // when none was found, all hits are searched too, again only strictly nearer ones
    // replacing the best so far. Returns whether a hit was found and stores it in result.
    bool snapToNearestHit (double target, double tolerance, bool includeAllHits, double& result) const;

    // Whether any time of a sorted list lies within tolerance of t.
    static bool anyWithin (const std::vector<double>& sorted, double t, double tolerance);

private:
    std::vector<double> kickTimes, snareTimes, clapTimes, allTimes;
};
