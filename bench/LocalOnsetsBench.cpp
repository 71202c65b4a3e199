// Local onsets and hits for a whole track, as a track load computes them: nine drum
// channels of 10 minutes each must take under 1 s on one core.
// target_ratio = 1 s / time for nine channels (above 1 meets the target);
// realtime_x = seconds of channel audio processed per second.
#include "engine/LocalOnsets.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <cmath>
#include <map>
#include "JuceBenchmarkMain.h"

namespace
{
constexpr double rate = 44100.0;
constexpr double seconds = 600.0;

// Ten minutes of drum-like hits, eight per second. The nine channels share the audio (to
// keep memory small); each is still analysed by its own class rules.
const juce::AudioBuffer<float>& channelAudio (int numChannels)
{
    static std::map<int, juce::AudioBuffer<float>> cache;
    auto& b = cache[numChannels];
    if (b.getNumSamples() == 0)
    {
        const int n = (int) (seconds * rate);
        const int spacing = (int) (0.125 * rate);
        b.setSize (numChannels, n);
        juce::Random random (3);
        for (int i = 0; i < n; ++i)
        {
            const int sinceHit = i % spacing;
            const auto v = 0.7f * (float) std::exp (-sinceHit / (0.02 * rate)) * (random.nextFloat() * 2.0f - 1.0f);
            for (int c = 0; c < numChannels; ++c)
                b.setSample (c, i, v);
        }
    }
    return b;
}

void nineChannels (benchmark::State& state)
{
    const auto& audio = channelAudio ((int) state.range (0));
    const int frames = LocalOnsets::frameCount (0, seconds, 0.0, audio.getNumSamples());
    for (auto _ : state)
    {
        for (int ch = 0; ch < 9; ++ch)
        {
            juce::Array<double> onsets, peaks;
            computeLocalOnsetEnvelope (ch, audio, frames, onsets, peaks, LocalOnsets::isHatMode (ch));
            benchmark::DoNotOptimize (peaks.size());
        }
    }
    state.counters["target_ratio"] =
        benchmark::Counter (1.0 * (double) state.iterations(), benchmark::Counter::kIsRate);
    state.counters["realtime_x"] =
        benchmark::Counter (9.0 * seconds * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (nineChannels)->Arg (1)->Arg (2)->ArgName ("channels")->Unit (benchmark::kMillisecond)->Iterations (3);
}

int main (int argc, char** argv)
{
    return runJuceBenchmarks (argc, argv);
}
