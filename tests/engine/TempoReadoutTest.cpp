/*
 * Checks which tempo is shown, which goes into the tempo box and which goes to the processor,
 * given the grid mode, the match state, the beats and the measures. Fixed mode passes the grid
 * tempo through. Dynamic mode averages over the measures, falls back to the beats, and asks for no
 * update when neither gives a time span.
 */
#include "engine/TempoReadout.h"
#include <gtest/gtest.h>

namespace
{
// The bar tempo defaults to 100, a value no row expects, so a row with several measures fails if
// it uses the bar tempo instead of the span.
std::vector<MeasureTempo> measuresAt (std::initializer_list<double> starts, double barBpm = 100.0)
{
    std::vector<MeasureTempo> v;
    for (double s : starts)
    {
        MeasureTempo m;
        m.start = s;
        m.barBpm = barBpm;
        v.push_back (m);
    }
    return v;
}
}

TEST (TempoReadout, FixedModeShowsDashesAndTheGridTempo)
{
    const auto r =
        TempoReadout::compute (false, false, 97.0, juce::Array<double> ({ 0.0, 0.5 }), measuresAt ({ 0.0, 2.0 }));
    EXPECT_TRUE (r.update);
    EXPECT_EQ (r.averageBpm, 0.0);
    EXPECT_EQ (r.label, "---");
    EXPECT_FALSE (r.setTempoBox);
    EXPECT_EQ (r.processorBpm, 97.0);
    EXPECT_EQ (r.tempoInfoBpm, 97.0);
}

TEST (TempoReadout, DynamicAverageFromMeasuresElseBeats)
{
    struct Case
    {
        const char* what;
        std::vector<double> beats;
        std::vector<MeasureTempo> measures;
        bool matched;
        bool update;
        double average;
        juce::String label;
        bool setBox;
        double box;
    };
    // The average is 240 x bars / span, for four beats a bar. Starts at 1, 3, 5 and 7 are 3 bars
    // in 6 s, so 120; starts at 0, 1.9 and 4.1 are 2 bars in 4.1 s, so 480 / 4.1. With fewer than
    // two beats there is no update, even when the measures alone would give a tempo.
    const Case cases[] = {
        { "span of the measures",
          { 0.0, 0.5, 1.0 },
          measuresAt ({ 1.0, 3.0, 5.0, 7.0 }),
          false,
          true,
          120.0,
          "120.00",
          true,
          120.0 },
        { "uneven span",
          { 0.0, 0.5 },
          measuresAt ({ 0.0, 1.9, 4.1 }),
          false,
          true,
          480.0 / 4.1,
          "117.07",
          true,
          480.0 / 4.1 },
        { "matched keeps the box", { 0.0, 0.5 }, measuresAt ({ 1.0, 3.0 }), true, true, 120.0, "120.00", false, 0.0 },
        { "one measure: its bar tempo",
          { 0.0, 0.5 },
          measuresAt ({ 1.0 }, 93.5),
          false,
          true,
          93.5,
          "93.50",
          true,
          93.5 },
        { "no measures: the beats", { 0.0, 0.4, 0.8 }, {}, false, true, 150.0, "150.00", true, 150.0 },
        { "fast songs clamp only the box",
          { 0.0, 0.5 },
          measuresAt ({ 0.0, 0.8 }),
          false,
          true,
          300.0,
          "300.00",
          true,
          240.0 },
        { "fewer than two beats", { 1.0 }, measuresAt ({ 1.0, 3.0 }), false, false, 0.0, "", false, 0.0 },
        { "beats all at one time", { 1.0, 1.0 }, {}, false, false, 0.0, "", false, 0.0 },
        { "measures at one time", { 1.0, 1.0 }, measuresAt ({ 1.0, 1.0 }), false, false, 0.0, "", false, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto r = TempoReadout::compute (true, c.matched, 110.0,
                                              juce::Array<double> (c.beats.data(), (int) c.beats.size()), c.measures);
        EXPECT_EQ (r.update, c.update);
        EXPECT_NEAR (r.averageBpm, c.average, 1e-9);
        EXPECT_EQ (r.label, c.label);
        EXPECT_EQ (r.setTempoBox, c.setBox);
        if (c.setBox)
        {
            EXPECT_NEAR (r.tempoBoxValue, c.box, 1e-9);
            EXPECT_NEAR (r.processorBpm, c.average, 1e-9);   // the processor gets the unclamped tempo
        }
        // Without an update the info tempo stays at the grid tempo passed in, 110 here.
        EXPECT_NEAR (r.tempoInfoBpm, c.update ? c.average : 110.0, 1e-9);
    }
}
