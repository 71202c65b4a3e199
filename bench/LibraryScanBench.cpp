// Library scan of 500 track folders with the index warm: the tables must fill in well
// under a second. target_ratio = 1 s / time per scan (above 1 meets the target).
#include "library/LibraryScan.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <unistd.h>
#include "JuceBenchmarkMain.h"

namespace
{
// Times library scans over folder trees generated in the temporary directory. The warm benchmarks
// share a fixture whose constructor runs one untimed scan, leaving an index on disk and rows in
// memory for the timed scans to reuse. The first-scan benchmark builds and deletes its own, larger
// tree. Each scan is timed with a wall clock inside the loop, and its result is checked so that a
// scan that skipped work is reported as an error instead of a good time.
constexpr int trackCount = 500;

struct FixtureLibrary
{
    juce::File root;
    // Result of the untimed scan; its rows serve as the cached rows of later requests.
    LibraryScanResult warm;

    FixtureLibrary()
    {
        // A name not yet in use matters because the destructor deletes this folder with everything
        // in it.
        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getNonexistentChildFile ("zorvel-scan-bench", "", false);
        juce::Image waveform (juce::Image::ARGB, 400, 120, true);
        {
            juce::Graphics g (waveform);
            g.setColour (juce::Colours::cyan.withAlpha (0.9f));
            g.fillRect (0, 30, 400, 60);   // a band like a real overview, transparent around it
        }
        juce::MemoryOutputStream png;
        // Encoded once; every track folder gets the same bytes.
        juce::PNGImageFormat().writeImageToStream (waveform, png);

        for (int i = 0; i < trackCount; ++i)
        {
            // Of the 500 tracks, 167 (0, 3, ... 498) go to Isolated_Drums and 333 to Full_Mixes.
            const auto type = i % 3 == 0 ? "Isolated_Drums" : "Full_Mixes";
            const auto folder = root.getChildFile (juce::String (type) + "/Song " + juce::String (i) + "/track");
            folder.createDirectory();
            folder.getChildFile ("analysis_data.json")
                .replaceWithText (
                    "{\"bpm\": " + juce::String (90 + i % 60)
                    + ", \"key\": \"Am\", \"artist\": \"Artist\", \"album\": \"Album\", \"time\": \"3:30\"}");
            folder.getChildFile ("waveform.png").replaceWithData (png.getData(), png.getDataSize());
            // This file and the two audio files below are created empty: they exist by name only
            // and hold no audio to decode.
            folder.getChildFile ("no_cover.flag").create();
            folder.getChildFile ("drums.flac").create();
            folder.getChildFile ("Song " + juce::String (i) + ".mp3").create();
        }

        LibraryScanRequest request;
        request.root = root;
        warm = LibraryScan::scanLibrary (request);   // writes the index
    }

    ~FixtureLibrary() { root.deleteRecursively(); }
};

// A global pointer rather than a function static, so that main can delete the fixture before it
// returns.
std::unique_ptr<FixtureLibrary> library;

FixtureLibrary& fixture()
{
    // Built on first use, so a run filtered to other benchmarks does not create the 500 folders.
    if (library == nullptr)
        library = std::make_unique<FixtureLibrary>();
    return *library;
}

void scanWithWarmIndex (benchmark::State& state, bool withCachedRows)
{
    auto& library = fixture();
    LibraryScanRequest request;
    request.root = library.root;
    // Without these rows the request carries only the root, and the scan has no earlier rows in
    // memory to start from.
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
        // Wall time, so waiting for the disk counts. The result is destroyed after this line,
        // which keeps its clean-up out of the sum.
        seconds += (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        // Both tables together must hold every track, and a changed index means the scan was not a
        // warm one.
        if (result.fullMixesRows.size() + result.isolatedDrumsRows.size() != (size_t) trackCount || result.indexChanged)
            state.SkipWithError ("scan did not reuse the index");
        benchmark::DoNotOptimize (result);
    }
    state.counters["tracks"] = trackCount;
    // Scans per second against a target of one second: 100 scans in 20 s give 5. The test avoids
    // dividing by zero when no scan ran.
    state.counters["target_ratio"] = seconds > 0.0 ? (double) state.iterations() / seconds : 0.0;
}

void BM_ScanWarmIndexAndCachedRows (benchmark::State& state)
{
    scanWithWarmIndex (state, true);
}
void BM_ScanWarmIndexDecodingImages (benchmark::State& state)
{
    scanWithWarmIndex (state, false);
}
}

// The first scan of 3,000 tracks (no index, no pictures yet): every track folder holds the
// analysis of a 3.5-minute track (envelopes of 39,000 frames, as the analysis writes them) and
// a source recording. The tables have every row with its details once the listing and the
// details are read: that part must end within 20 s (target_ratio = 20 s / its time). The
// pictures, drawn from the audio afterwards, are left out here (the scan is asked to stop
// before them). The files are hard links to one copy.
void BM_FirstScan3000TracksUntilEveryRowHasItsDetails (benchmark::State& state)
{
    constexpr int tracks = 3000;
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("zorvel-first-scan-bench", "", false);
    // Kept below root because hard links cannot cross file systems, but outside the two library
    // folders the tracks go into.
    const auto templ = root.getChildFile ("template");
    templ.createDirectory();
    {
        juce::Random random (5);
        juce::MemoryOutputStream json;
        json << "{\"progress\": 1.0, \"message\": \"Analysis complete\"";
        for (const auto* name : { "onset_env", "kick_onset", "snare_onset", "hihat_onset", "tom_onset", "crash_onset",
                                  "ride_onset", "clap_onset", "open_hat_onset", "shaker_onset" })
        {
            json << ", \"" << name << "\": [";
            // 39,375 values over 3.5 minutes are 187.5 a second. Ten such lists with 15 decimals
            // make about 7.5 MB of text for each track to parse.
            for (int i = 0; i < 39375; ++i)
                json << (i > 0 ? ", " : "") << juce::String (random.nextDouble() * 0.9, 15);
            json << "]";
        }
        json << ", \"bpm\": 123.4, \"grid\": [0.5, 1.0, 1.5], \"anchor_time\": 0.5, \"stems\": {\"drums\": "
                "\"x/drums.wav\"}}";
        templ.getChildFile ("analysis_data.json").replaceWithData (json.getData(), json.getDataSize());
        juce::AudioBuffer<float> audio (2, 44100 * 10);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                audio.setSample (c, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
        auto stream = std::make_unique<juce::FileOutputStream> (templ.getChildFile ("source.wav"));
        juce::WavAudioFormat wav;
        // On success the writer owns the stream; on failure it stays with the caller. The stream
        // is therefore released only once a writer exists, or it would be deleted twice.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 44100.0, 2, 16, {}, 0));
        if (writer != nullptr)
        {
            stream.release();
            writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        }
    }
    for (int i = 0; i < tracks; ++i)
    {
        const auto folder = root.getChildFile (juce::String (i % 3 == 0 ? "Isolated_Drums" : "Full_Mixes") + "/Song "
                                               + juce::String (i) + "/Song_" + juce::String (i));
        // The folder must exist before files can be linked into it.
        folder.createDirectory();
        for (const auto* name : { "analysis_data.json", "source.wav" })
            if (::link (templ.getChildFile (name).getFullPathName().toRawUTF8(),
                        folder.getChildFile (name).getFullPathName().toRawUTF8())
                != 0)
                state.SkipWithError ("could not link the fixture files");
    }

    // After a failed link the loop below does not run, so the time and the row count stay 0 and
    // the ratio is reported as 0.
    double seconds = 0.0;
    size_t rows = 0;
    for (auto _ : state)
    {
        LibraryScanRequest request;
        request.root = root;
        request.fullRescan = true;
        // Asks to stop from the first call on; the check after the scan makes sure that the rows
        // are complete all the same.
        request.shouldStop = [] { return true; };
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = LibraryScan::scanLibrary (request);
        seconds += (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        rows = result.fullMixesRows.size() + result.isolatedDrumsRows.size();
        // The bpm of the first full mix shows that details were read from the analysis, not just
        // folders listed.
        if (rows != (size_t) tracks || result.fullMixesRows[0].bpm != "123.4")
            state.SkipWithError ("the scan did not read every track");
    }
    state.counters["tracks"] = (double) rows;
    // One scan that takes 8 s gives 20 / 8 = 2.5.
    state.counters["target_ratio"] = seconds > 0.0 ? 20.0 * (double) state.iterations() / seconds : 0.0;
    // An error in the loop does not return early, so the tree is removed in that case too.
    root.deleteRecursively();
}

BENCHMARK (BM_FirstScan3000TracksUntilEveryRowHasItsDetails)->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (BM_ScanWarmIndexAndCachedRows)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ScanWarmIndexDecodingImages)->Unit (benchmark::kMillisecond);
int main (int argc, char** argv)
{
    runJuceBenchmarks (argc, argv);
    // Deletes the fixture's folder while main is still running; does nothing if no warm benchmark
    // was run.
    library.reset();
    return 0;
}
