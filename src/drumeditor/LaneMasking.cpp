/*
 * Decides whether an analysis hit is hidden by a hit of another lane at nearly the same time.
 * isMasked holds the table of which lanes can hide which, and hands each pair either to the
 * loudness comparison or to the plain nearness test. Both go through anyAnalysisHitNear, which
 * skips the hits placed by the user, so those hide nothing.
 */
#include "drumeditor/LaneMasking.h"
#include <algorithm>
#include <cmath>

namespace LaneMasking
{
namespace
{
    constexpr double near = 0.03;

    // The hits are sorted (a lane being dragged may be briefly out of order; at worst a
    // masking answer of that moment is off until the drop re-sorts).
    template<typename Fn>
    bool anyAnalysisHitNear (const LaneModel& other, double t, Fn&& fn)
    {
        const auto& hits = other.hits;
        auto* begin = hits.begin();
        auto* end = hits.end();
        // Jumps to the first hit that is not before the 30 ms window, then walks on until one lies
        // past it or fn accepts one.
        auto* it = std::lower_bound (begin, end, t - near, [] (const LaneHit& h, double v) { return h.time < v; });
        for (; it != end && it->time <= t + near; ++it)
            if (! it->user && std::abs (t - it->time) <= near && fn (*it))
                return true;
        return false;
    }
}

bool hasAnalysisHitNear (const LaneModel& other, double t)
{
    return anyAnalysisHitNear (other, t, [] (const LaneHit&) { return true; });
}

bool isMaskedByLouderLane (const LaneModel& lane, double t, const LaneModel& other, bool tieMasks)
{
    // Negative means not read yet: this lane's peak is fetched at the first nearby hit, and not at
    // all when there is none.
    double own = -1.0;
    return anyAnalysisHitNear (other, t,
                               [&] (const LaneHit& h)
                               {
                                   if (own < 0.0)
                                       own = lane.audioPeakAround (t);
                                   const double level = other.audioPeakAround (h.time);
                                   // Without this test two zero levels would count as a tie and
                                   // mask when tieMasks is set.
                                   if (own <= 0.0 && level <= 0.0)
                                       return false;
                                   return tieMasks ? own <= level : own < level;
                               });
}

bool isMasked (const Lanes& lanes, LaneOrder lane, double t)
{
    auto get = [&] (LaneOrder l) { return lanes[(size_t) InstrumentTable::index (l)]; };
    const auto* self = get (lane);
    if (self == nullptr)
        return false;
    auto louder = [&] (LaneOrder other, bool tie)
    {
        const auto* o = get (other);
        return o != nullptr && isMaskedByLouderLane (*self, t, *o, tie);
    };
    auto any = [&] (LaneOrder other)
    {
        const auto* o = get (other);
        return o != nullptr && hasAnalysisHitNear (*o, t);
    };
    switch (lane)
    {
        // The tie flags of a pair are opposite, so equally loud hits do not hide each other: with
        // Kick and Snare both at 0.5 the Snare is hidden and the Kick stays. Keep them opposite
        // when editing a pair.
        case LaneOrder::Kick: return louder (LaneOrder::Snare, false) || louder (LaneOrder::Toms, false);
        case LaneOrder::Snare: return louder (LaneOrder::Kick, true) || louder (LaneOrder::Toms, false);
        case LaneOrder::Toms: return louder (LaneOrder::Kick, true) || louder (LaneOrder::Snare, true);
        case LaneOrder::Clap: return any (LaneOrder::Kick) || any (LaneOrder::Toms);
        case LaneOrder::Shaker: return any (LaneOrder::Snare);
        case LaneOrder::HiHats:
        case LaneOrder::OpenHat:
        case LaneOrder::Ride:
        case LaneOrder::Crash: return false;
    }
    return false;
}
}
