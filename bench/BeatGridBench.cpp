// Dynamic grid rebuild cost. The rebuild runs on the message thread for every grid action
// (tempo edit, match, toggle, drag release), so a 4-minute song must rebuild within one
// 60 Hz frame on one core. target_ratio = 16.7 ms / time per rebuild (above 1 meets the
// target); the hit lists are copied and sorted inside the timed loop, as the editor does.
#include "engine/GridBuilder.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <cmath>
#include "JuceBenchmarkMain.h"

namespace
{
struct SongHits
{
    juce::Array<double> kicks, snares, claps, all;
    double length = 0.0;
};

// A drummer drifting from 118 to 124 bpm with a few milliseconds of timing jitter: kicks
// on 1 and 3, snares on 2 and 4, hi-hats on the eighths, and spare ghost notes until the
// list of all hits holds the requested count.
SongHits song (double seconds, int totalHits)
{
    SongHits s;
    s.length = seconds;
    juce::Random random (42);
    const double a = 118.0, b = 6.0 / seconds;
    for (int k = 0;; ++k)
    {
        const double t = 0.4 + (-a + std::sqrt (a * a + 120.0 * b * k)) / b;
        if (t > seconds)
            break;
        const double x = t + 0.006 * (random.nextDouble() - 0.5);
        (k % 2 == 0 ? s.kicks : s.snares).add (x);
        s.all.add (x);
        s.all.add (x + 0.25 * 60.0 / a);   // hi-hat between the beats
    }
    while (s.all.size() < totalHits)
        s.all.add (random.nextDouble() * seconds);
    s.all.sort();
    return s;
}

void dynamicRebuild (benchmark::State& state)
{
    const auto hits = song ((double) state.range (0), (int) state.range (1));
    GridBuilder::Request request;
    request.trackLength = hits.length;
    request.tempo = 120.0;
    request.anchor = 0.4;
    request.dynamicMode = true;

    for (auto _ : state)
    {
        const auto lists = TempoHits::fromArrays (hits.kicks, hits.snares, hits.claps, hits.all);
        auto result = GridBuilder::rebuildBeatGrid (request, lists);
        benchmark::DoNotOptimize (result.beatTimes.getRawDataPointer());
    }
    state.counters["target_ratio"] =
        benchmark::Counter (16.7e-3 * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (dynamicRebuild)
    ->Args ({ 240, 2000 })
    ->Args ({ 600, 5000 })
    ->ArgNames ({ "seconds", "hits" })
    ->Unit (benchmark::kMillisecond);
}

int main (int argc, char** argv)
{
    return runJuceBenchmarks (argc, argv);
}
