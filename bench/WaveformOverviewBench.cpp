// The three-band overview of a dropped file: 10 minutes of 48 kHz stereo must take under
// 3 s on one core, at least 200 times faster than real time.
// realtime_x = seconds of audio per second of work; target_ratio = realtime_x / 200.
#include "engine/WaveformBands.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <cmath>
#include "JuceBenchmarkMain.h"

namespace
{
constexpr double rate = 48000.0;
constexpr double seconds = 600.0;

// A reader of 10 minutes that repeats one second of a three-tone mix, so the source costs
// almost nothing and the measurement is the filters' and the block maxima's.
class RepeatingReader : public juce::AudioFormatReader
{
public:
    RepeatingReader()
        : juce::AudioFormatReader (nullptr, "repeat")
        , second (2, (int) rate)
    {
        sampleRate = rate;
        lengthInSamples = (juce::int64) (seconds * rate);
        numChannels = 2;
        bitsPerSample = 32;
        usesFloatingPointData = true;
        for (int i = 0; i < second.getNumSamples(); ++i)
        {
            const double t = i / rate;
            const auto v = (float) (0.4 * std::sin (2 * juce::MathConstants<double>::pi * 100 * t)
                                    + 0.3 * std::sin (2 * juce::MathConstants<double>::pi * 1000 * t)
                                    + 0.2 * std::sin (2 * juce::MathConstants<double>::pi * 10000 * t));
            second.setSample (0, i, v);
            second.setSample (1, i, -v);
        }
    }

    bool readSamples (int* const* dest, int numDest, int offset, juce::int64 start, int num) override
    {
        for (int c = 0; c < numDest; ++c)
        {
            if (dest[c] == nullptr)
                continue;
            auto* out = reinterpret_cast<float*> (dest[c]) + offset;
            const float* in = second.getReadPointer (juce::jmin (c, 1));
            for (int i = 0; i < num; ++i)
                out[i] = in[(start + i) % second.getNumSamples()];
        }
        return true;
    }

private:
    juce::AudioBuffer<float> second;
};

void tenMinutesStereo (benchmark::State& state)
{
    RepeatingReader reader;
    for (auto _ : state)
    {
        auto bands = computeWaveformBands (reader, [] { return true; });
        benchmark::DoNotOptimize (bands->frames.data());
    }
    state.counters["realtime_x"] =
        benchmark::Counter (seconds * (double) state.iterations(), benchmark::Counter::kIsRate);
    state.counters["target_ratio"] =
        benchmark::Counter (seconds / 200.0 * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (tenMinutesStereo)->Unit (benchmark::kMillisecond)->Iterations (3);
}

int main (int argc, char** argv)
{
    return runJuceBenchmarks (argc, argv);
}
