#pragma once

#include "core/LaneHit.h"
#include <juce_core/juce_core.h>
#include <array>

// The hits of all nine lanes, in lane member order (KICK, SNARE, HI-HATS, OPEN HAT, RIDE,
// TOMS, CLAP, CRASH, SHAKER); one undo or redo step of the drum editor.
struct LaneSnapshot
{
    std::array<juce::Array<LaneHit>, 9> lanes;

    bool operator== (const LaneSnapshot& o) const
    {
        for (size_t i = 0; i < lanes.size(); ++i)
        {
            if (lanes[i].size() != o.lanes[i].size())
                return false;
            for (int h = 0; h < lanes[i].size(); ++h)
                if (lanes[i].getReference (h) != o.lanes[i].getReference (h))
                    return false;
        }
        return true;
    }
    bool operator!= (const LaneSnapshot& o) const { return ! (*this == o); }
};
