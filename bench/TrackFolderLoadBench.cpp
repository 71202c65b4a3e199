// Opening a track folder: analysis_data.json, four stereo FLAC stems and nine FLAC drum
// channels of a three-minute song decoded into the processor. Target: within 1.5 times what
// the reference decoder (`flac -d`) takes for the same files, with the peak memory of both.
#include "engine/ProcessorTrackEngine.h"
#include "engine/TessikAudioProcessor.h"
#include "core/TrackAnalysis.h"
#include "engine/TrackFolder.h"
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include "JuceBenchmarkMain.h"

namespace
{
constexpr double rate = 44100.0;
constexpr double seconds = 180.0;
const char* const stemNames[] = { "drums", "bass", "other", "vocals" };
const char* const channelNames[] = {
    "kick", "snare", "hihats", "toms", "openhats", "ride", "claps", "crash", "shaker"
};

struct Library
{
    juce::File root, track;
    juce::StringArray files;
};

void writeFlac (const juce::File& file, int channels, juce::uint32 seed)
{
    juce::Random random ((juce::int64) seed);
    const int n = (int) (seconds * rate);
    juce::AudioBuffer<float> audio (channels, n);
    for (int c = 0; c < channels; ++c)
    {
        auto* d = audio.getWritePointer (c);
        float env = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            if (i % 11025 == (int) (seed * 97) % 11025)
                env = 0.8f;
            env *= 0.9995f;
            d[i] = env * (random.nextFloat() * 2.0f - 1.0f)
                + 0.05f * std::sin ((float) i * 0.01f * (float) (seed % 7 + 1));
        }
    }
    file.deleteFile();
    juce::FlacAudioFormat flac;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        flac.createWriterFor (new juce::FileOutputStream (file), rate, (unsigned) channels, 16, {}, 5));
    writer->writeFromAudioSampleBuffer (audio, 0, n);
}

const Library& library()
{
    static const Library lib = []
    {
        Library l;
        l.root = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("zorvel-bench-trackload");
        l.track = l.root.getChildFile ("Full_Mixes/Bench Song/track_01");
        const auto drums = l.track.getChildFile ("separated_drums");
        drums.createDirectory();
        l.root.getChildFile ("Isolated_Drums").createDirectory();
        l.root.getChildFile ("Metronome").createDirectory();

        auto* stems = new juce::DynamicObject();
        juce::uint32 seed = 1;
        for (const auto* name : stemNames)
        {
            const auto file = l.track.getChildFile (juce::String (name) + ".flac");
            if (! file.existsAsFile())
                writeFlac (file, 2, seed);
            ++seed;
            stems->setProperty (name, file.getRelativePathFrom (l.root));
            l.files.add (file.getFullPathName());
        }
        for (const auto* name : channelNames)
        {
            const auto file = drums.getChildFile (juce::String (name) + ".flac");
            if (! file.existsAsFile())
                writeFlac (file, 2, seed);
            ++seed;
            l.files.add (file.getFullPathName());
        }
        auto* analysis = new juce::DynamicObject();
        analysis->setProperty ("bpm", 120.0);
        analysis->setProperty ("stems", juce::var (stems));
        juce::Array<juce::var> grid;
        for (double t = 0.0; t < seconds; t += 0.5)
            grid.add (t);
        analysis->setProperty ("grid", grid);
        l.track.getChildFile ("analysis_data.json").replaceWithText (juce::JSON::toString (juce::var (analysis)));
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
        processor.prepareToPlay (rate, 512);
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
