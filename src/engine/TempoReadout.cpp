/*
 * Derives one average tempo from the active grid, then decides which of the label, tempo box,
 * processor and tempo info take it. Fixed mode skips the average and passes the grid's own tempo
 * on, while a dynamic grid without a usable average leaves update false.
 */
#include "TempoReadout.h"
#include "TempoControls.h"
#include <cmath>

double TempoReadout::averageTempo (const juce::Array<double>& beats, const std::vector<MeasureTempo>& measures)
{
    const int n = beats.size();
    if (n < 2)
        return 0.0;

    double avg = 0.0;
    const double span = measures.size() >= 2 ? measures.back().start - measures.front().start : 0.0;
    // n measure starts enclose n - 1 bars of four beats, each 240 / bpm seconds long: 5 starts
    // from 0 to 8 s give 4 * 240 / 8 = 120.
    if (measures.size() >= 2 && span > 0.0)
        avg = (double) (measures.size() - 1) * 240.0 / span;
    else if (measures.size() == 1)
        avg = measures.front().barBpm;
    else
    {
        const double spacing = (beats.getLast() - beats.getFirst()) / (n - 1);
        avg = spacing > 0.0 ? 60.0 / spacing : 0.0;   // beats all at one time tell no tempo
    }
    return std::isfinite (avg) && avg > 0.0 ? avg : 0.0;
}

TempoReadout TempoReadout::compute (bool dynamicMode, bool matched, double gridTempo, const juce::Array<double>& beats,
                                    const std::vector<MeasureTempo>& measures)
{
    TempoReadout r;
    if (! dynamicMode)
    {
        r.update = true;
        r.averageBpm = 0.0;
        r.label = "---";
        r.processorBpm = gridTempo;
        r.tempoInfoBpm = gridTempo;
        return r;
    }

    const double avg = averageTempo (beats, measures);
    if (avg > 0.0)
    {
        r.update = true;
        r.averageBpm = avg;
        r.label = juce::String (avg, 2);
        // Once matched, the box keeps its value and processorBpm stays 0.
        if (! matched)
        {
            r.setTempoBox = true;
            r.tempoBoxValue = TempoControls::clampToBox (avg);
            r.processorBpm = avg;
        }
        r.tempoInfoBpm = avg;
    }
    else
    {
        r.tempoInfoBpm = gridTempo;
    }
    return r;
}
