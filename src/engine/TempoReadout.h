#pragma once

#include "MeasureTempo.h"
#include <vector>

// The tempo read-out after a grid rebuild: the mean tempo of a dynamic grid for the
// dynamic tempo label, the "Match" button and the tempo box, and the tempo the
// processor and the drum editor get.
struct TempoReadout
{
    bool update = false;          // false: leave the average, the label and the box as they are
    double averageBpm = 0.0;      // the new dynamicAverageBpm (0 in fixed mode)
    juce::String label;           // the dynamic tempo label: 2 decimals, or "---" in fixed mode
    bool setTempoBox = false;     // write tempoBoxValue into the tempo box
    double tempoBoxValue = 0.0;   // already clamped to the box's range
    double processorBpm = 0.0;    // for the processor's setBpm (unclamped)
    double tempoInfoBpm = 0.0;    // for the drum editor's tempo info

    // dynamicMode and matched are the editor's; gridTempo is the tempo the grid was built
    // with; beats and measures the active grid.
    static TempoReadout compute (bool dynamicMode, bool matched, double gridTempo, const juce::Array<double>& beats,
                                 const std::vector<MeasureTempo>& measures);

    // The mean tempo of a dynamic grid; 0 when it cannot be told.
    static double averageTempo (const juce::Array<double>& beats, const std::vector<MeasureTempo>& measures);
};
