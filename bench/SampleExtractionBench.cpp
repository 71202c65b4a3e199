// Cost of the whole best-sample extraction, which runs on the message thread after every
// track load: a 4-minute 44.1 kHz track with about 2000 hits (Kick 480, Snare 420,
// Hi-Hats 900, Toms 40, Open Hat 60, Ride 300, Clap 80, Crash 30) must be done within 1 s
// on one core. Reported per stage (features, grouping, reconstruction) and whole.
// target_ratio = 1 s / time of the run (above 1 meets the target).
#include "extractor/SampleExtraction.h"
#include "extractor/ClassifiedHit.h"
#include "extractor/HitClustering.h"
#include "extractor/VersionSynthesis.h"
#include "extractor/SyntheticDrumTrack.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>
#include "JuceBenchmarkMain.h"

using namespace SyntheticDrumTrack;
namespace SE = SampleExtraction;

namespace
{
// Length of the synthetic track in seconds; the hit spacing below is derived from it.
constexpr double seconds = 240.0;
constexpr double targetSeconds = 1.0;

// Builds the track on the first call and returns the same object afterwards. The benchmarks call
// it ahead of their timing loops, so building it is never measured.
const Track& fourMinuteTrack()
{
    static Track track;
    static bool built = false;
    if (! built)
    {
        // One channel's recipe: how many hits, the offset in seconds at which its pattern starts,
        // and the sounds its hits use.
        struct Row
        {
            int count;
            double phase;
            std::vector<Sound> sounds;
        };
        // Row c fills specs[c], so the rows must stay in channel order. The counts add up to 2310
        // hits, and the eight channels that have hits all start at different phases.
        const Row rows[kNumDrumChannels] = {
            { 480, 0.00, { Sound::lowTone, Sound::noise } },    // Kick
            { 420, 0.21, { Sound::highTone, Sound::noise } },   // Snare
            { 900, 0.11, { Sound::hat } },                      // Hi-Hats
            { 40, 1.37, { Sound::lowTone } },                   // Toms
            { 60, 2.03, { Sound::noise } },                     // Open Hat
            { 300, 0.43, { Sound::highTone } },                 // Ride
            { 80, 1.71, { Sound::noise, Sound::highTone } },    // Clap
            { 30, 3.09, { Sound::noise } },                     // Crash
            { 0, 0.0, { Sound::noise } },                       // Shaker (never extracted)
        };
        std::array<ChannelSpec, kNumDrumChannels> specs;
        for (size_t c = 0; c < specs.size(); ++c)
        {
            const auto& r = rows[c];
            // Spreads the hits over what is left after the phase and one spare second: Kick gets
            // (240 - 0 - 1) / 480, about 0.498 s between hits. A count of 0 must not reach this
            // division, so that channel is marked as not loaded instead.
            if (r.count > 0)
                specs[c].hits = regularHits (r.phase, (seconds - r.phase - 1.0) / r.count, r.count, r.sounds,
                                             { 0.3f, 0.6f, 0.9f }, true);
            else
                specs[c].loaded = false;
        }
        track.build (specs, seconds, 44100.0);
        built = true;
    }
    return track;
}

// The hits the extraction keeps, per instrument.
std::vector<std::vector<double>> keptHits (const Track& track)
{
    // One list per channel, although the loop stops before the last one: its list stays empty, and
    // indices still match the channel numbers.
    std::vector<std::vector<double>> kept (kNumDrumChannels);
    const auto& in = track.input;
    for (int i = 0; i < kNumDrumChannels - 1; ++i)
    {
        const auto channel = InstrumentTable::channelAt (i);
        const auto& ch = in.channel (channel);
        // Every channel is classified against the Kick, Snare and Toms hit times as well as its
        // own. The last argument is the channel's length in seconds, samples divided by rate.
        const auto classified = classifyDrumHits (
            InstrumentTable::info (channel).displayName, ch.hitTimes, in.channel (DrumChannel::Kick).hitTimes,
            in.channel (DrumChannel::Snare).hitTimes, in.channel (DrumChannel::Toms).hitTimes,
            SE::extractionSensitivity (channel), ch.onsetEnvelope, ch.numSamples() / track.rate);
        for (const auto& h : classified)
            if (! h.isRejected() && ! h.overlapped)
                kept[(size_t) i].push_back (h.time);
    }
    return kept;
}

// Turns the kept times into candidates, one list per instrument at the same index as in kept.
// These lists are the input of clusterHits and, once grouped, of the reconstruction.
std::vector<std::vector<HitCandidate>> features (const Track& track, const std::vector<std::vector<double>>& kept)
{
    std::vector<std::vector<HitCandidate>> all (kNumDrumChannels);
    for (int i = 0; i < kNumDrumChannels - 1; ++i)
    {
        const auto channel = InstrumentTable::channelAt (i);
        const auto window = SE::captureWindowFor (InstrumentTable::info (channel).displayName);
        // The same preMs is passed to pickRepresentativeHit in the reconstruction stage; keep the
        // two in step.
        all[(size_t) i] =
            extractHitFeatures (*track.input.channel (channel).audio, kept[(size_t) i], track.rate, window.preMs);
    }
    return all;
}

// kIsRate divides the value by the elapsed time, so 3 iterations in 1.5 s give a ratio of 2.
// Single stages are also held against the whole second, so their ratios show a share of the full
// budget.
void setCounters (benchmark::State& state, int hits)
{
    state.counters["hits"] = hits;
    state.counters["target_ratio"] =
        benchmark::Counter (targetSeconds * (double) state.iterations(), benchmark::Counter::kIsRate);
}

int countOf (const std::vector<std::vector<double>>& kept)
{
    int n = 0;
    for (const auto& k : kept)
        n += (int) k.size();
    return n;
}

// Classification runs before the loop, so only the feature extraction is timed.
void stageFeatures (benchmark::State& state)
{
    const auto& track = fourMinuteTrack();
    const auto kept = keptHits (track);
    for (auto _ : state)
        benchmark::DoNotOptimize (features (track, kept));
    setCounters (state, countOf (kept));
}

void stageGrouping (benchmark::State& state)
{
    const auto& track = fourMinuteTrack();
    const auto kept = keptHits (track);
    const auto candidates = features (track, kept);
    for (auto _ : state)
    {
        // clusterHits works on its argument in place, so each iteration needs a fresh ungrouped
        // copy. The timer is paused to leave the copying out.
        state.PauseTiming();
        auto work = candidates;
        state.ResumeTiming();
        for (auto& c : work)
            clusterHits (c);
        benchmark::DoNotOptimize (work);
    }
    setCounters (state, countOf (kept));
}

void stageReconstruction (benchmark::State& state)
{
    const auto& track = fourMinuteTrack();
    const auto kept = keptHits (track);
    auto candidates = features (track, kept);
    // Grouping has to come first because rankGroups reads its result. It is done once, outside the
    // timing; the loop only reads the candidates, so each iteration does the same work.
    for (auto& c : candidates)
        clusterHits (c);
    for (auto _ : state)
        for (int i = 0; i < kNumDrumChannels - 1; ++i)
        {
            const auto channel = InstrumentTable::channelAt (i);
            const auto name = InstrumentTable::info (channel).displayName;
            const auto window = SE::captureWindowFor (name);
            const auto& audio = *track.input.channel (channel).audio;
            const auto& c = candidates[(size_t) i];
            const auto ranking = SE::rankGroups (c);
            // An instrument without any groups has no front() to read, so it is passed over.
            if (ranking.empty())
                continue;
            double time = 0.0;
            // Slot 0 takes a real hit from the first ranked group. It is set before
            // fillReconstructionSlots receives the four slots.
            std::vector<juce::AudioBuffer<float>> versions (4);
            versions[0] =
                pickRepresentativeHit (audio, ranking.front(), c, track.rate, window.preMs, window.postMs, time);
            SE::fillReconstructionSlots (versions, audio, c, track.rate, window, silenceFloorForDrum (name), true);
            benchmark::DoNotOptimize (versions);
        }
    setCounters (state, countOf (kept));
}

// extractAllSamples gets only the raw track input, so nothing it needs is prepared outside the
// timing. keptHits runs after the loop and serves the hits counter alone.
void wholeExtraction (benchmark::State& state)
{
    const auto& track = fourMinuteTrack();
    for (auto _ : state)
        benchmark::DoNotOptimize (SE::extractAllSamples (track.input));
    setCounters (state, countOf (keptHits (track)));
}

// The iteration count is fixed at 3, so the library does not choose one itself and the run time
// stays bounded.
BENCHMARK (stageFeatures)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (stageGrouping)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (stageReconstruction)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (wholeExtraction)->Unit (benchmark::kMillisecond)->Iterations (3);
}

int main (int argc, char** argv)
{
    return runJuceBenchmarks (argc, argv);
}
