// One-shot rendering cost. A render follows every control release and EQ drag step, so
// one render of a 640 ms cymbal with every stage on must stay under 1 ms on one core.
// target_ratio = 1 ms / time per render (above 1 meets the target).
#include "engine/TessikAudioProcessor.h"
#include "extractor/PadRenderer.h"
#include "extractor/PadSampleActions.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <cstdlib>
#include "JuceBenchmarkMain.h"

namespace
{
constexpr double rate = 48000.0;

// Decaying noise, 640 ms.
juce::AudioBuffer<float> cymbal (int channels)
{
    const int n = (int) (0.64 * rate);
    juce::AudioBuffer<float> b (channels, n);
    juce::Random random (7);
    for (int j = 0; j < n; ++j)
    {
        const auto v = 0.9f * (float) std::exp (-j / (0.25 * rate)) * (random.nextFloat() * 2.0f - 1.0f);
        for (int c = 0; c < channels; ++c)
            b.setSample (c, j, v);
    }
    return b;
}

SampleEditParams everyStageOn()
{
    SampleEditParams p;
    p.start = 2;
    p.length = 98;
    p.reverse = true;
    p.pitch = 3;
    p.fine = 20;
    p.eqLowGain = 4.0f;
    p.eqMidGain = -3.0f;
    p.eqHighGain = 6.0f;
    p.tone = 20;
    p.punch = 30;
    p.drive = 40;
    p.width = 80;
    p.pan = 20;
    p.gain = 3;
    p.hold = 500;
    p.release = 50;
    p.sustain = 85;
    return p;
}

void renderCymbal (benchmark::State& state)
{
    const auto source = cymbal ((int) state.range (0));
    const auto params = everyStageOn();
    for (auto _ : state)
    {
        auto out = renderPadSample (source, params, rate);
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
    state.counters["target_ratio"] =
        benchmark::Counter (1.0e-3 * (double) state.iterations(), benchmark::Counter::kIsRate);
    state.counters["realtime_x"] = benchmark::Counter (0.64 * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (renderCymbal)->Arg (1)->Arg (2)->ArgName ("channels")->Unit (benchmark::kMicrosecond);

// One stage at a time on a stereo cymbal, to see where the time goes.
void renderOneStage (benchmark::State& state)
{
    const auto source = cymbal (2);
    SampleEditParams p;
    p.hold = 500;
    switch (state.range (0))
    {
        case 1: p.pitch = 3; break;
        case 2: p.tone = 20; break;
        case 3: p.punch = 30; break;
        case 4: p.drive = 40; break;
        case 5: p.width = 80; break;
        case 6: p.reverse = true; break;
        default: break;   // trim, EQ, gain and envelope only
    }
    for (auto _ : state)
    {
        auto out = renderPadSample (source, p, rate);
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
}
BENCHMARK (renderOneStage)->DenseRange (0, 6)->ArgName ("stage")->Unit (benchmark::kMicrosecond);

// All pattern rows at once: eight renders (SHAKER is skipped) from a full sample store of
// 640 ms stereo sources, loaded into the processor's rows in one call.
// target_ratio = 8 ms (eight renders at 1 ms) / time per call.
void sendAllRows (benchmark::State& state)
{
    TessikAudioProcessor processor;
    processor.prepareToPlay (rate, 512);
    const auto source = cymbal (2);
    for (auto* name : { "Kick", "Snare", "Clap", "Hi-Hats", "Open Hat", "Crash", "Ride", "Toms", "Shaker" })
        processor.getSampleStore().editWorking().versionSamples[name] = { source, source, source, source };

    auto pads = defaultPadSettingsGrid();
    for (auto& versions : pads)
        versions[0] = everyStageOn();

    for (auto _ : state)
        PadSampleActions::sendPadSamplesToProcessor (processor, pads, -1, -1);

    state.counters["target_ratio"] =
        benchmark::Counter (8.0e-3 * (double) state.iterations(), benchmark::Counter::kIsRate);
    processor.releaseResources();
}
BENCHMARK (sendAllRows)->Unit (benchmark::kMillisecond);
}

int main (int argc, char** argv)
{
    return runJuceBenchmarksInPrivateHome (argc, argv);
}
