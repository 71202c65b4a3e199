// Library scan of 500 track folders with the index warm: the tables must fill in well
// under a second. target_ratio = 1 s / time per scan (above 1 meets the target).
#include "library/LibraryScan.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include "JuceBenchmarkMain.h"

namespace
{
constexpr int trackCount = 500;

struct FixtureLibrary
{
    juce::File root;
    LibraryScanResult warm;

    FixtureLibrary()
    {
        root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zorvel-scan-bench", "", false);
        juce::Image waveform (juce::Image::ARGB, 400, 120, true);
        {
            juce::Graphics g (waveform);
            g.setColour (juce::Colours::cyan.withAlpha (0.9f));
            g.fillRect (0, 30, 400, 60);  // a band like a real overview, transparent around it
        }
        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (waveform, png);

        for (int i = 0; i < trackCount; ++i)
        {
            const auto type = i % 3 == 0 ? "Isolated_Drums" : "Full_Mixes";
            const auto folder = root.getChildFile (juce::String (type) + "/Song " + juce::String (i) + "/track");
            folder.createDirectory();
            folder.getChildFile ("analysis_data.json").replaceWithText (
                "{\"bpm\": " + juce::String (90 + i % 60) + ", \"key\": \"Am\", \"artist\": \"Artist\", \"album\": \"Album\", \"time\": \"3:30\"}");
            folder.getChildFile ("waveform.png").replaceWithData (png.getData(), png.getDataSize());
            folder.getChildFile ("no_cover.flag").create();
            folder.getChildFile ("drums.flac").create();
            folder.getChildFile ("Song " + juce::String (i) + ".mp3").create();
        }

        LibraryScanRequest request;
        request.root = root;
        warm = LibraryScan::scanLibrary (request);  // writes the index
    }

    ~FixtureLibrary() { root.deleteRecursively(); }
};

std::unique_ptr<FixtureLibrary> library;

FixtureLibrary& fixture()
{
    if (library == nullptr)
        library = std::make_unique<FixtureLibrary>();
    return *library;
}

void scanWithWarmIndex (benchmark::State& state, bool withCachedRows)
{
    auto& library = fixture();
    LibraryScanRequest request;
    request.root = library.root;
    if (withCachedRows)
    {
        request.fullMixesRows = library.warm.fullMixesRows;
        request.isolatedDrumsRows = library.warm.isolatedDrumsRows;
    }

    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        auto result = LibraryScan::scanLibrary (request);
        seconds += (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        if (result.fullMixesRows.size() + result.isolatedDrumsRows.size() != (size_t) trackCount || result.indexChanged)
            state.SkipWithError ("scan did not reuse the index");
        benchmark::DoNotOptimize (result);
    }
    state.counters["tracks"] = trackCount;
    state.counters["target_ratio"] = seconds > 0.0 ? (double) state.iterations() / seconds : 0.0;
}

void BM_ScanWarmIndexAndCachedRows (benchmark::State& state) { scanWithWarmIndex (state, true); }
void BM_ScanWarmIndexDecodingImages (benchmark::State& state) { scanWithWarmIndex (state, false); }
}

BENCHMARK (BM_ScanWarmIndexAndCachedRows)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ScanWarmIndexDecodingImages)->Unit (benchmark::kMillisecond);
int main (int argc, char** argv)
{
    runJuceBenchmarks (argc, argv);
    library.reset();
    return 0;
}
