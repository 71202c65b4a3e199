/*
 * Answers lookups by lane name or by 1-based item id from fixed tables. Ids are checked before
 * they index a row, and an id or name that is not found gets a fallback value instead of an error.
 */
#include "drumeditor/LaneTables.h"
#include "core/InstrumentTable.h"

namespace LaneTables
{
namespace
{
    struct SnapRow
    {
        const char* text;
        double beats;
        int rulerTicks;
    };

    // Row order is the id order, id 1 first, so inserting a row shifts the later ids. Except for
    // "(none)", the ticks are 4 beats divided by the step: 4 / (1/6) = 24.
    const SnapRow snapRows[numSnapItems] = {
        { "(none)", 0.0, 0 },
        { "1/6 Step", 1.0 / 24.0, 96 },
        { "1/4 Step", 1.0 / 16.0, 64 },
        { "1/3 Step", 1.0 / 12.0, 48 },
        { "1/2 Step", 1.0 / 8.0, 32 },
        { "Step", 1.0 / 4.0, 16 },
        { "1/6 Beat", 1.0 / 6.0, 24 },
        { "1/4 Beat", 1.0 / 4.0, 16 },
        { "1/3 Beat", 1.0 / 3.0, 12 },
        { "1/2 Beat", 1.0 / 2.0, 8 },
        { "Beat", 1.0, 4 },
        { "Bar", 4.0, 1 },
    };

    const char* const rangeTexts[numRangeItems] = { "4/4 (1 Measure)", "8/4 (2 Measures)", "16/4 (4 Measures)",
                                                    "32/4 (8 Measures)", "Free (Entire Track)" };

    bool validSnap (int id)
    {
        return id >= 1 && id <= numSnapItems;
    }
}

LaneDefaults defaultsFor (const juce::String& laneName)
{
    for (const auto& info : InstrumentTable::channels())
        if (laneName == info.laneName)
            return { info.laneColour, info.laneThreshold, info.laneSnapId };
    return { 0x0000bcd4, 0.05f, 6 };
}

juce::String snapText (int id)
{
    return validSnap (id) ? juce::String (snapRows[id - 1].text) : juce::String();
}
double snapBeats (int id)
{
    // Id 1 is valid and returns 0.0, so callers must expect a zero step; only ids outside the
    // table give 0.25.
    return validSnap (id) ? snapRows[id - 1].beats : 0.25;
}
int rulerTicksPerBar (int id)
{
    return validSnap (id) ? snapRows[id - 1].rulerTicks : 16;
}

juce::String rangeText (int id)
{
    return id >= 1 && id <= numRangeItems ? juce::String (rangeTexts[id - 1]) : juce::String();
}

int rangeBars (int id)
{
    switch (id)
    {
        case 1: return 1;
        case 2: return 2;
        case 3: return 4;
        case 4: return 8;
        // Id 5, the entire track, lands here too.
        default: return 9999;
    }
}
}
