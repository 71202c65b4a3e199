// Opening a track folder: analysis_data.json, four stereo FLAC stems and nine FLAC drum
// channels of a three-minute song decoded into the processor. Target: within 1.5 times what
// the reference decoder (`flac -d`) takes for the same files, with the peak memory of both.
#include "engine/ProcessorTrackEngine.h"
#include "engine/TessikAudioProcessor.h"
#include "core/TrackAnalysis.h"
#include "engine/TrackFolder.h"
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include "BenchTrackFixture.h"
#include "JuceBenchmarkMain.h"

namespace
{
struct Library
{
    juce::File root, track;
    juce::StringArray files;
};

const Library& library()
{
    static const Library lib = []
    {
        Library l;
        l.root = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("zorvel-bench-trackload");
        l.track = l.root.getChildFile ("Full_Mixes/Bench Song/track_01");
        l.files = BenchTrackFixture::writeTrack (l.root, l.track);
        return l;
    }();
    return lib;
}

double peakMegabytes (int who)
{
    rusage usage{};
    getrusage (who, &usage);
    return (double) usage.ru_maxrss / 1024.0;   // kilobytes on Linux
}

// The reference: the same files decoded by the flac tool, one after the other.
double flacDecodeSeconds()
{
    static const double measured = []
    {
        const auto& lib = library();
        double best = 1.0e9;
        for (int round = 0; round < 3; ++round)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            for (const auto& f : lib.files)
                if (std::system (("flac -s -d -c " + f.quoted() + " > /dev/null").toRawUTF8()) != 0)
                    return 0.0;
            best = juce::jmin (best, (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        }
        return best;
    }();
    return measured;
}

void loadTrackFolder (benchmark::State& state)
{
    const auto& lib = library();
    const double reference = flacDecodeSeconds();
    if (reference <= 0.0)
    {
        state.SkipWithError ("the flac tool is not installed");
        return;
    }

    double total = 0.0;
    for (auto _ : state)
    {
        TessikAudioProcessor processor;
        processor.prepareToPlay (BenchTrackFixture::sampleRate, 512);
        ProcessorTrackEngine engine (processor);
        TrackAnalysis analysis;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = TrackFolder::load (lib.track, lib.root, analysis, engine);
        const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        if (! result.ok)
        {
            state.SkipWithError ("the track folder did not load");
            return;
        }
        state.SetIterationTime (elapsed);
        total += elapsed;
    }
    const double each = total / (double) state.iterations();
    state.counters["flac_d_s"] = reference;
    state.counters["load_s"] = each;
    state.counters["target_ratio"] = 1.5 * reference / each;
    state.counters["peak_mb"] = peakMegabytes (RUSAGE_SELF);
    state.counters["flac_peak_mb"] = peakMegabytes (RUSAGE_CHILDREN);
}
}

BENCHMARK (loadTrackFolder)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runJuceBenchmarksInPrivateHome (argc, argv);
}
