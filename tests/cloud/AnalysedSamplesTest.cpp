// A real analysis by the local service of a drum-like recording, followed by the best-sample
// extraction on the track folder it produced (what "zorvel-cli samples" does).
#include <support/LocalServiceSuite.h>
#include <cloud/AnalysisRoad.h>
#include <engine/DecodedTrackEngine.h>
#include <engine/LocalOnsets.h>
#include <engine/TrackFolder.h>
#include <extractor/ClassifiedHit.h>
#include <extractor/SampleExtraction.h>
#include <gtest/gtest.h>
#include <support/TestAudio.h>
#include <support/TestSandbox.h>
#include <algorithm>
#include <cmath>

namespace
{
constexpr double kRate = 44100.0;
constexpr double kBeat = 0.5;   // 120 BPM

// A kick: a sine falling from 150 Hz towards 50 Hz with a 120 ms decay.
void addKick (juce::AudioBuffer<float>& out, double time)
{
    const int start = (int) std::lround (time * kRate);
    double phase = 0.0;
    for (int i = 0; i < (int) (0.5 * kRate) && start + i < out.getNumSamples(); ++i)
    {
        const double t = i / kRate;
        const double frequency = 50.0 + 100.0 * std::exp (-t / 0.03);
        phase += juce::MathConstants<double>::twoPi * frequency / kRate;
        out.addSample (0, start + i, (float) (0.8 * std::exp (-t / 0.12) * std::sin (phase)));
    }
}

struct Groove
{
    std::vector<double> kicks, snares, hats;
    juce::AudioBuffer<float> audio;
};

// Kicks on beats 1 and 3, snares on 2 and 4, closed hats on every eighth note.
Groove drumRecording (double seconds)
{
    Groove g;
    for (double bar = 0.25; bar + 4 * kBeat <= seconds; bar += 4 * kBeat)
    {
        g.kicks.insert (g.kicks.end(), { bar, bar + 2 * kBeat });
        g.snares.insert (g.snares.end(), { bar + kBeat, bar + 3 * kBeat });
        for (int eighth = 0; eighth < 8; ++eighth)
            g.hats.push_back (bar + eighth * kBeat / 2);
    }

    // The snare: a noise burst over a 190 Hz tone.
    g.audio = TestAudio::hits (g.snares, seconds, kRate, 0.45f, 0.06, 1, 7);
    const auto snareTone = TestAudio::sine (190.0, seconds, kRate, 1, 1.0f);
    for (auto t : g.snares)
    {
        const int start = (int) std::lround (t * kRate);
        for (int i = 0; i < (int) (0.3 * kRate) && start + i < g.audio.getNumSamples(); ++i)
            g.audio.addSample (0, start + i,
                               0.4f * (float) std::exp (-i / (0.05 * kRate)) * snareTone.getSample (0, i));
    }

    // The hats: short noise bursts above 6 kHz.
    auto hatNoise = TestAudio::hits (g.hats, seconds, kRate, 0.5f, 0.015, 1, 11);
    juce::IIRFilter highPass;
    highPass.setCoefficients (juce::IIRCoefficients::makeHighPass (kRate, 6000.0));
    highPass.processSamples (hatNoise.getWritePointer (0), hatNoise.getNumSamples());
    g.audio.addFrom (0, 0, hatNoise, 0, 0, g.audio.getNumSamples());

    for (auto t : g.kicks)
        addKick (g.audio, t);
    return g;
}

bool hasTimeNear (const std::vector<double>& times, double t, double tolerance = 0.01)
{
    return std::any_of (times.begin(), times.end(), [=] (double u) { return std::abs (u - t) <= tolerance; });
}

std::vector<double> without (const std::vector<double>& times, const std::vector<double>& taken)
{
    std::vector<double> rest;
    for (auto t : times)
        if (! hasTimeNear (taken, t))
            rest.push_back (t);
    return rest;
}

class AnalysedSamples : public LocalServiceSuite
{
protected:
    void SetUp() override
    {
        LocalServiceSuite::SetUp();
        if (HasFatalFailure())
            return;
        library = sandbox.file ("Library");
        makeLibrarySkeleton (library);
    }

    TestSandbox sandbox;
    juce::File library;
};

TEST_F (AnalysedSamples, KickSnareAndHatsOfARealAnalysisGetBestSamples)
{
    const auto groove = drumRecording (20.0);
    const auto source = sandbox.file ("Groove.wav");
    ASSERT_TRUE (TestAudio::write (source, groove.audio, kRate, 16));

    AnalysisRoad::Inputs inputs;
    inputs.sourceFile = source;
    inputs.trimStart = 0.0;
    inputs.trimEnd = 20.0;
    inputs.service = service().config();
    inputs.libraryRoot = library;
    const auto outcome = AnalysisRoad (inputs).run();
    ASSERT_FALSE (outcome.error.has_value()) << outcome.error->code << " " << outcome.error->message;

    // The extraction as the command-line tool runs it on a track folder.
    TrackAnalysis analysis;
    DecodedTrackEngine engine;
    const auto loaded = TrackFolder::load (outcome.trackFolder, library, analysis, engine);
    ASSERT_TRUE (loaded.ok) << loaded.errorMessage;
    deriveLocalOnsets (analysis, engine);

    TrackSampleInput input;
    input.sampleRate = kRate;
    for (size_t c = 0; c < (size_t) kNumDrumChannels; ++c)
    {
        auto& channel = input.channels[c];
        channel.audio = &engine.getChannelAudio ((int) c);
        channel.hitTimes.assign (analysis.channelPeaks[c].begin(), analysis.channelPeaks[c].end());
        channel.onsetEnvelope.assign (analysis.channelOnsets[c].begin(), analysis.channelOnsets[c].end());
    }
    const auto samples = SampleExtraction::extractAllSamples (input);

    // Each channel reports its own drum's hits: every kick and snare, every hat that no kick
    // or snare covers, and nothing of the other drums.
    const auto loneHats = without (without (groove.hats, groove.kicks), groove.snares);
    struct Case
    {
        DrumChannel channel;
        std::vector<double> own, required, foreign;
    };
    const Case cases[] = {
        { DrumChannel::Kick, groove.kicks, groove.kicks, groove.snares },
        { DrumChannel::Snare, groove.snares, groove.snares, groove.kicks },
        { DrumChannel::HiHats, groove.hats, loneHats, {} },
    };
    for (const auto& c : cases)
    {
        const juce::String name (InstrumentTable::info (c.channel).displayName);
        SCOPED_TRACE (name);
        const auto& peaks = analysis.channelPeaks[(size_t) InstrumentTable::index (c.channel)];
        const std::vector<double> reported (peaks.begin(), peaks.end());
        for (auto t : c.required)
            EXPECT_TRUE (hasTimeNear (reported, t)) << "no hit reported at " << t;
        for (auto t : reported)
            EXPECT_TRUE (hasTimeNear (c.own, t)) << "a foreign hit reported at " << t;

        // The channel is silent where only the other drum plays.
        const auto& audio = engine.getChannelAudio (InstrumentTable::index (c.channel));
        ASSERT_GT (audio.getNumSamples(), 0);
        for (auto t : without (c.foreign, c.own))
        {
            const int from = (int) std::lround ((t + 0.005) * kRate);
            EXPECT_LT (audio.getMagnitude (0, from, (int) (0.05 * kRate)), 1.0e-3f) << "bleed at " << t;
        }

        // The extraction finds a best sample, cut from one of the drum's own hits.
        const auto versions = samples.versionSamples.find (name);
        if (versions == samples.versionSamples.end() || versions->second.empty())
        {
            ADD_FAILURE() << "no versions";
            continue;
        }
        EXPECT_GE (SampleExtraction::channelPeak (versions->second.front()), silenceFloorForDrum (name));
        const auto v1 = samples.customV1Times.find (name);
        ASSERT_NE (v1, samples.customV1Times.end());
        EXPECT_TRUE (hasTimeNear (c.required, v1->second)) << v1->second;
    }
}
}
