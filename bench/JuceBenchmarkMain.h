#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include "lookandfeel/LookAndFeelHolder.h"
#include <cstdlib>

// Runs the registered benchmarks with the framework initialised and the program's look-and-feel
// installed (its fonts, decoded icons and shared looks), as in the editor.
inline int runJuceBenchmarks (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    LookAndFeelHolder lookAndFeel;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The same in a private home folder, for benchmarks whose processor or library touch files
// under HOME (library folders, metronome clicks): nothing reaches the user's own.
inline int runJuceBenchmarksInPrivateHome (int argc, char** argv)
{
    char home[] = "/tmp/zorvel-bench-XXXXXX";
    if (mkdtemp (home) == nullptr)
        return 1;
    setenv ("HOME", home, 1);
    const int result = runJuceBenchmarks (argc, argv);
    juce::File (home).deleteRecursively();
    return result;
}
