// Cost of one rendered block on the audio thread at 48 kHz. The engine must stay at or
// below 2 % of a block's real-time duration on one core, i.e. render 50 times faster than
// real time (100 times from 512 samples up); drum mode, whose channels at the engine's rate
// are read without a resampler, at least 120 times at 64 samples and 200 times at 512.
// realtime_x = audio seconds rendered per second of work; target_ratio = realtime_x /
// target (1 or more meets the target).
//   drumMode:    nine gated drum channels with envelopes of a 10-minute track, attack at
//                its 50 ms maximum (asked for 100 ms), metronome on its beat grid, pattern on.
//   stemMode:    four FLAC stems read from disk through the transport.
//   patternRows: the pattern player alone with all nine rows sounding 32 voices each
//                (600 ms one-shots, the longest capture window of the sample extractor).
#include "engine/TessikAudioProcessor.h"
#include "BenchScratch.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include <cmath>

namespace
{
constexpr double rate = 48000.0;
constexpr double fileSeconds = 30.0;

using Scratch = BenchScratch;

Scratch& scratch()
{
    static juce::ScopedJuceInitialiser_GUI juce;
    static Scratch s;
    return s;
}

juce::AudioBuffer<float> drumHits (int channels, double seconds, double interval, juce::uint32 seed)
{
    const int n = (int) (seconds * rate);
    juce::AudioBuffer<float> b (channels, n);
    b.clear();
    juce::Random random ((juce::int64) seed);
    const int hitLength = (int) (0.2 * rate);
    for (double t = 0.01; t < seconds; t += interval)
    {
        const int start = (int) (t * rate);
        for (int i = 0; i < hitLength && start + i < n; ++i)
        {
            const float v = 0.7f * std::exp (-(float) i / (0.03f * (float) rate)) * (random.nextFloat() * 2.0f - 1.0f);
            for (int c = 0; c < channels; ++c)
                b.setSample (c, start + i, v);
        }
    }
    return b;
}

juce::File writeFile (const juce::String& name, const juce::AudioBuffer<float>& buffer)
{
    const auto file = scratch().folder.getChildFile (name);
    if (file.existsAsFile())
        return file;
    std::unique_ptr<juce::AudioFormat> format;
    if (file.hasFileExtension ("flac"))
        format = std::make_unique<juce::FlacAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), rate, (unsigned int) buffer.getNumChannels(), 16, {}, 0));
    if (writer == nullptr)
        return {};
    stream.release();
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    return file;
}

void fullPattern (TessikAudioProcessor& p, int hitsPerStep)
{
    TessikAudioProcessor::PatternGrid grid{};
    for (auto& row : grid)
        row.fill (hitsPerStep);
    p.setPattern (grid);
    std::array<juce::AudioBuffer<float>, 9> samples;
    for (int r = 0; r < 9; ++r)
        samples[(size_t) r] = drumHits (2, 0.6, 10.0, (juce::uint32) (100 + r));   // 600 ms one-shots
    p.setPatternRowSamples (samples);
    p.setPatternLength (32);
    p.setPatternPlaying (true);
}

void run (benchmark::State& state, TessikAudioProcessor& p, int block, int warmUpBlocks, double target64 = 50.0,
          double target512 = 100.0)
{
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    for (int i = 0; i < warmUpBlocks; ++i)
        p.processBlock (buffer, midi);

    for (auto _ : state)
    {
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    const double audioSeconds = (double) block / rate * (double) state.iterations();
    state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    // Live playing wants small blocks: 50x real time at 64 samples, 100x from 512 up.
    const double targetRealtime = block >= 512 ? target512 : target64;
    state.counters["target_ratio"] = benchmark::Counter (audioSeconds / targetRealtime, benchmark::Counter::kIsRate);
}

void prepare (TessikAudioProcessor& p, int block)
{
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);
}

void drumMode (benchmark::State& state)
{
    const int block = (int) state.range (0);
    scratch();
    TessikAudioProcessor p;
    prepare (p, block);

    p.loadAudioFile (writeFile ("drums.wav", drumHits (2, fileSeconds, 0.25, 1)).getFullPathName());
    std::array<juce::String, 9> paths;
    for (int i = 0; i < 9; ++i)
        paths[(size_t) i] = writeFile ("channel" + juce::String (i) + ".wav",
                                       drumHits (1, fileSeconds, 0.125 * (1 + i % 4), (juce::uint32) (10 + i)))
                                .getFullPathName();
    p.loadDrumChannels (paths);

    const int frames = (int) (600.0 * 96000.0 / 512.0);   // a 10-minute track
    juce::Random random (7);
    for (int i = 0; i < 9; ++i)
    {
        juce::Array<double> env;
        env.ensureStorageAllocated (frames);
        for (int f = 0; f < frames; ++f)
            env.add (f % (24 + 8 * i) == 0 ? 0.8 + 0.2 * random.nextDouble() : 0.02 * random.nextDouble());
        p.setChannelEnvelope (i, env);
        p.setGateAttackRelease (i, 100.0f, 80.0f);
        p.setGateThreshold (i, 0.2f);
    }

    juce::Array<double> beats;
    for (double t = 0.0; t < 600.0; t += 0.5)
        beats.add (t);
    p.setMetronome (true, beats, 0.0);
    fullPattern (p, 1);

    p.setLoopRegion (true, 0.0, fileSeconds - 1.0);
    p.setDrumMode (true);
    p.setPlaying (true);
    run (state, p, block, 20, 120.0, 200.0);
}

void stemMode (benchmark::State& state)
{
    const int block = (int) state.range (0);
    scratch();
    TessikAudioProcessor p;
    prepare (p, block);
    std::array<juce::String, 4> stems;
    for (int i = 0; i < 4; ++i)
        stems[(size_t) i] = writeFile ("stem" + juce::String (i) + ".flac",
                                       drumHits (2, fileSeconds, 0.1 + 0.05 * i, (juce::uint32) (20 + i)))
                                .getFullPathName();
    p.loadStems (stems[0], stems[1], stems[2], stems[3]);
    p.setLoopRegion (true, 0.0, fileSeconds - 1.0);
    p.setPlaying (true);
    run (state, p, block, 20);
}

void patternRows (benchmark::State& state)
{
    const int block = (int) state.range (0);
    scratch();
    TessikAudioProcessor p;
    prepare (p, block);
    fullPattern (p, 8);   // a hit every 750 samples against 600 ms samples: all 32 voices busy
    run (state, p, block, (int) (1.0 * rate) / block);
    int voices = 0;
    for (int r = 0; r < 9; ++r)
        voices += p.getPatternRow (r).countActiveVoices();
    state.counters["voices"] = voices;
}
}

BENCHMARK (drumMode)->Arg (64)->Arg (512)->ArgName ("block")->UseRealTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (stemMode)->Arg (64)->Arg (512)->ArgName ("block")->UseRealTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (patternRows)->Arg (64)->Arg (512)->ArgName ("block")->UseRealTime()->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
