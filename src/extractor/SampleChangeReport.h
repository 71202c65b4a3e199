#pragma once

#include "core/InstrumentTable.h"
#include <juce_core/juce_core.h>
#include <array>

// What changed per instrument since its samples were last analysed: the changed flags in
// analysis order, the user notes that the current threshold accepts, and one text line per
// changed instrument ("Kick: threshold (40% -> 55%) & user notes (0 -> 3)").
struct SampleChangeReport
{
    std::array<bool, kNumDrumChannels> changed{};
    std::array<int, kNumDrumChannels> validUserNotes{};
    juce::String changeList;

    bool anyChanged() const noexcept
    {
        for (auto c : changed)
            if (c)
                return true;
        return false;
    }
};
