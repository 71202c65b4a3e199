#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// Runs the registered benchmarks with the framework initialised, as every benchmark program does.
inline int runJuceBenchmarks (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
