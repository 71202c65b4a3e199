// The editor's paint at 60 frames a second. Two targets:
// - the waveform view repainted with warm caches (only the playhead moves): under 2 ms;
// - a full 1000 x 650 paint of the results screen with a 10-minute track loaded: under 8 ms
//   (argument 1; argument 0 leaves the starfield out, to show what it costs).
// target_ratio = target / time per paint (above 1 meets the target).
#include "editor/paint/EditorPainter.h"
#include "engine/WaveformBands.h"
#include <benchmark/benchmark.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <cmath>
#include <memory>
#include "JuceBenchmarkMain.h"

namespace
{
// Generates one synthetic ten-minute track in memory and times how fast the editor's painters draw
// it. The same generated signal feeds the thumbnail directly and the band analysis through a
// reader, so both describe the same audio. The loaded track then hands out filled-in paint inputs
// that point back into it. Each benchmark takes its own copy of such an input and moves only the
// time values between paints.
constexpr double rate = 44100.0;
constexpr double seconds = 600.0;

// Drum-like hits every half second over a bass tone, made block by block.
void fillBlock (juce::AudioBuffer<float>& block, juce::int64 start)
{
    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        // Time comes from the absolute sample position, so blocks of different sizes join without
        // a seam and both consumers get identical samples.
        const double t = (double) (start + i) / rate;
        const double sinceHit = std::fmod (t, 0.5);
        // The burst decays with a 50 ms time constant: 0.25 s after a hit it is at exp(-5), about
        // 0.007. The two parts peak at 0.6 + 0.3 = 0.9, so the sum cannot clip.
        const double hit = std::exp (-sinceHit / 0.05)
            * std::sin (2 * juce::MathConstants<double>::pi * 3000 * t * (1.0 + 0.3 * std::sin (t * 77.0)));
        const auto v = (float) (0.6 * hit + 0.3 * std::sin (2 * juce::MathConstants<double>::pi * 55 * t));
        block.setSample (0, i, v);
        block.setSample (1, i, v);
    }
}

class TrackReader : public juce::AudioFormatReader
{
public:
    // There is no input stream to read a header from, so the constructor has to fill in the format
    // fields itself.
    TrackReader()
        : juce::AudioFormatReader (nullptr, "track")
    {
        sampleRate = rate;
        lengthInSamples = (juce::int64) (seconds * rate);
        numChannels = 2;
        bitsPerSample = 32;
        // Tells callers that the int buffers passed to readSamples hold floats, which is why the
        // copy there casts the pointers.
        usesFloatingPointData = true;
    }

    bool readSamples (int* const* dest, int numDest, int offset, juce::int64 start, int num) override
    {
        juce::AudioBuffer<float> block (2, num);
        fillBlock (block, start);
        // A null entry is a channel the caller does not want. Channels past the second get a copy
        // of the right one.
        for (int c = 0; c < numDest; ++c)
            if (dest[c] != nullptr)
                std::memcpy (reinterpret_cast<float*> (dest[c]) + offset, block.getReadPointer (juce::jmin (c, 1)),
                             (size_t) num * sizeof (float));
        return true;
    }
};

struct LoadedTrack
{
    LoadedTrack()
    {
        formats.registerBasicFormats();
        thumbnail = std::make_unique<juce::AudioThumbnail> (512, formats, cache);
        const auto total = (juce::int64) (seconds * rate);
        thumbnail->reset (2, rate, total);
        juce::AudioBuffer<float> block (2, 65536);
        for (juce::int64 pos = 0; pos < total; pos += block.getNumSamples())
        {
            // The last block is shorter: 26,460,000 samples make 403 full blocks of 65,536 and a
            // rest of 48,992.
            const int n = (int) juce::jmin ((juce::int64) block.getNumSamples(), total - pos);
            // Refers to the memory of block without copying it, so filling a short part allocates
            // no new sample storage.
            juce::AudioBuffer<float> part (block.getArrayOfWritePointers(), 2, n);
            fillBlock (part, pos);
            thumbnail->addBlock (pos, part, 0, n);
        }
        TrackReader reader;
        // If the analysis returns nothing, bands keeps its default value.
        if (auto b = computeWaveformBands (reader, [] { return true; }))
            bands = *b;
        for (double t = 0.0; t < seconds; t += 0.5)
            beats.push_back (t);
        particles.resize (750);
        // The fixed seed gives the same stars on every run, so paint times stay comparable.
        juce::Random random (3);
        for (auto& p : particles)
            p = { random.nextFloat(),
                  random.nextFloat(),
                  0.6f + 2.0f * random.nextFloat(),
                  0.2f + random.nextFloat(),
                  0.1f + 0.5f * random.nextFloat(),
                  random.nextFloat() * 2.0f - 1.0f,
                  random.nextFloat() * 2.0f - 1.0f };
    }

    WaveformViewInput waveform (int viewState) const
    {
        WaveformViewInput in;
        in.block = { 20, 120, 960, 15 };
        in.rulerStrip = { 20, 155, 960, 15 };
        in.waveformStrip = { 20, 170, 960, 75 };
        in.viewState = viewState;
        in.visibleStart = 0.0;
        in.visibleEnd = 30.0;
        in.trimStart = 0.0;
        in.trimEnd = seconds;
        in.isPlaying = true;
        // All stems share one thumbnail, which stays owned by this object.
        for (auto& t : in.stemThumbnails)
            t = thumbnail.get();
        // A pointer into this object, as are the thumbnails: the input must not outlive the track.
        in.bands = &bands.frames;
        in.bandsSampleRate = bands.sampleRate;
        in.bandsFrameSize = WaveformBands::frameSize;
        in.bandsReady = true;
        in.waveformGeneration = 1;
        in.staticBeatTimes = beats;
        return in;
    }

    EditorPaintState resultsScreen() const
    {
        EditorPaintState s;
        s.window = { 0, 0, 1000, 650 };
        s.viewState = 4;
        s.activeTab = 0;
        s.particles = &particles;
        s.content = { 0, 26, 1000, 624 };
        s.transportBar = { 10, 34, 980, 40 };
        s.tabButtonsVisible = true;
        s.tabButtons = { juce::Rectangle<int>{ 300, 82, 130, 26 }, { 435, 82, 130, 26 }, { 570, 82, 130, 26 } };
        s.summaryPanel = { 20, 300, 960, 340 };
        s.gridArea = { 20, 300, 640, 340 };
        for (int i = 0; i < 4; ++i)
            s.stemMeters[(size_t) i] = { { 680 + 75 * i, 320, 60, 24 }, juce::Colour (0xFF00E5FF), 0.5f };
        // Every second step is set, 128 cells in all, with values from 1 to 4: row 0 alternates 1
        // and 3, row 1 alternates 2 and 4.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 32; c += 2)
                s.grid.set (r, c, 1 + (c + r) % 4);
        s.playingStep = 3;
        s.waveform = waveform (4);
        return s;
    }

    // The thumbnail refers to formats and cache, so they are declared before it and destroyed
    // after it.
    juce::AudioFormatManager formats;
    juce::AudioThumbnailCache cache{ 4 };
    std::unique_ptr<juce::AudioThumbnail> thumbnail;
    WaveformBands bands;
    std::vector<double> beats;
    std::vector<StarParticle> particles;
};

// Built on the first call and then shared. The benchmarks call it ahead of their timed loops, so
// the slow loading is not measured.
const LoadedTrack& track()
{
    static LoadedTrack t;
    return t;
}

void WaveformViewWarmRepaint (benchmark::State& state)
{
    WaveformView view;
    auto in = track().waveform ((int) state.range (0));
    juce::Image image (juce::Image::ARGB, 1000, 260, true);
    juce::Graphics g (image);
    // An untimed first paint fills the view's caches.
    view.paint (g, in);
    double playhead = 0.0;
    for (auto _ : state)
    {
        // Moves on by one 60 Hz frame and wraps at 30 s, the end of the visible range, so the
        // playhead stays in view.
        playhead = std::fmod (playhead + 1.0 / 60.0, 30.0);
        in.playheadPos = playhead;
        view.paint (g, in);
    }
    // Includes the builds of the untimed paint. A count that grows with the iterations means the
    // caches are not being reused.
    state.counters["image_builds"] = (double) (view.getSourceImageBuilds() + view.getResultsImageBuilds());
    // kIsRate divides by the elapsed time: 1,000 paints in 0.5 s give 0.002 * 1000 / 0.5 = 4.
    state.counters["target_ratio"] =
        benchmark::Counter (2e-3 * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (WaveformViewWarmRepaint)->Arg (1)->Arg (4)->Unit (benchmark::kMillisecond);

void ResultsScreenFullPaint (benchmark::State& state)
{
    // No paint precedes the loop here, so the first timed round also pays for whatever the new
    // painter has to build.
    EditorPainter painter;
    auto s = track().resultsScreen();
    s.starfield = state.range (0) != 0;
    juce::Image image (juce::Image::ARGB, 1000, 650, true);
    double playhead = 0.0;
    for (auto _ : state)
    {
        playhead = std::fmod (playhead + 1.0 / 60.0, 30.0);
        s.waveform.playheadPos = playhead;
        s.ambientTime += 1.0f / 60.0f;
        juce::Graphics g (image);
        painter.paint (g, s);
    }
    state.counters["grid_builds"] = painter.getGridImageBuilds();
    // The target applies to the complete screen, so the run without stars reports no ratio.
    if (s.starfield)
        state.counters["target_ratio"] =
            benchmark::Counter (8e-3 * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (ResultsScreenFullPaint)->Arg (1)->Arg (0)->Unit (benchmark::kMillisecond);
}

int main (int argc, char** argv)
{
    return runJuceBenchmarks (argc, argv);
}
