#pragma once

#include <juce_core/juce_core.h>

// The fixed tables of the drum editor: each lane's colour and defaults (the instrument
// table's lane columns, by lane name), the snap items of
// the lanes and of the editor, and the range items of the editor.
namespace LaneTables
{
struct LaneDefaults
{
    juce::uint32 colourArgb;   // parsed from "#RRGGBB": the alpha byte is 0
    float threshold;
    int snapId;
};

// Defaults by lane name; unknown names get "#00bcd4", 0.05 and snap "Step".
LaneDefaults defaultsFor (const juce::String& laneName);

constexpr int numSnapItems = 12;
// Snap item texts by id 1..12 ("(none)", "1/6 Step" ... "Bar"); empty for other ids.
juce::String snapText (int id);
// The snap step in beats of a lane's snap id; 1/4 for an id outside the table.
double snapBeats (int id);
// Ticks per bar the timeline ruler shows for an editor snap id; 16 for other ids.
int rulerTicksPerBar (int id);

constexpr int numRangeItems = 5;
juce::String rangeText (int id);
// Bars of a range id: 1, 2, 4, 8, and 9999 (whole track) for any other id.
int rangeBars (int id);
// The beats "Prev" and "Next" move by: four beats per bar.
inline int rangeStepBeats (int id)
{
    return 4 * rangeBars (id);
}
}
