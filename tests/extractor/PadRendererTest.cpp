/*
 * Renders small synthetic buffers through the whole pad chain and checks the output against values
 * that can be computed by hand. Most chain tests start from settings that leave the signal alone
 * and switch on one control, so a deviation points at a single stage. Signals are chosen so that a
 * sample value, a level or a buffer length reveals what happened. Further tests cover how a pad
 * name and version lead to a source buffer, and how the chain copes with values outside the
 * control ranges.
 */
#include "extractor/PadRenderer.h"
#include "support/TestAudio.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr double rate = 48000.0;

// Settings under which every stage is neutral: the envelope stays open for the whole
// source, so a single stage can be switched on and measured.
SampleEditParams neutral()
{
    // The default attack starts from silence, which would hide the first samples that the trim and
    // punch tests read. The hold of 1.0e6 ms is 1000 s, far longer than the sources used here.
    SampleEditParams p;
    p.attack = 0.0;
    p.hold = 1.0e6;
    return p;
}

// The value of sample j is j / n, so an output value tells which source index it came from.
juce::AudioBuffer<float> ramp (int n, int channels = 1)
{
    juce::AudioBuffer<float> b (channels, n);
    for (int ch = 0; ch < channels; ++ch)
        for (int j = 0; j < n; ++j)
            b.setSample (ch, j, (float) j / (float) n);
    return b;
}

juce::AudioBuffer<float> constant (int n, float value)
{
    juce::AudioBuffer<float> b (1, n);
    juce::FloatVectorOperations::fill (b.getWritePointer (0), value, n);
    return b;
}

// The sign flips on each sample, which is a signal at the Nyquist frequency. Its RMS equals its
// amplitude, so output RMS divided by amplitude is the gain.
juce::AudioBuffer<float> alternating (int n, float amplitude)
{
    juce::AudioBuffer<float> b (1, n);
    for (int j = 0; j < n; ++j)
        b.setSample (0, j, (j % 2 == 0) ? amplitude : -amplitude);
    return b;
}

// Magnitude of one frequency over a range of a channel (Goertzel).
double magnitudeAt (const juce::AudioBuffer<float>& b, int ch, double hz, double sr, int from, int to)
{
    const double w = 2.0 * juce::MathConstants<double>::pi * hz / sr;
    double re = 0, im = 0;
    for (int j = from; j < to; ++j)
    {
        re += b.getSample (ch, j) * std::cos (w * j);
        im -= b.getSample (ch, j) * std::sin (w * j);
    }
    return std::sqrt (re * re + im * im) / (to - from);
}

// Sums in double so that long ranges lose little precision. The range must not be empty, since its
// length is the divisor.
double rms (const juce::AudioBuffer<float>& b, int ch, int from, int to)
{
    double s = 0;
    for (int j = from; j < to; ++j)
        s += (double) b.getSample (ch, j) * b.getSample (ch, j);
    return std::sqrt (s / (to - from));
}

// Compares bytes, not values: 0.0 and -0.0 count as different. The sizes must match first, or
// memcmp could read past the shorter buffer.
bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples())
            != 0)
            return false;
    return true;
}

// An empty buffer passes, so a test that needs output has to check the length separately.
bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int j = 0; j < b.getNumSamples(); ++j)
            if (! std::isfinite (b.getSample (ch, j)))
                return false;
    return true;
}
}

// One test per stage of the chain, each on the smallest input that shows it.
TEST (PadRenderChain, TrimWithReversePlaysTheMirroredRegionBackwards)
{
    const int n = 1000;
    auto p = neutral();
    p.start = 10;
    p.length = 50;
    p.reverse = true;
    // START and END count along the reversed sample: its index 100 is source index 899 and its
    // index 499 is 500. Output sample j is therefore source sample 899 - j, and j = 200 gives 699.
    // The mono ramp comes out on two channels.
    const auto out = renderPadSample (ramp (n), p, rate);

    // 50..90 % of the unreversed sample, last sample first.
    ASSERT_EQ (out.getNumSamples(), 400);
    ASSERT_EQ (out.getNumChannels(), 2);
    EXPECT_NEAR (out.getSample (0, 0), 899.0f / n, 1e-5);
    EXPECT_NEAR (out.getSample (0, 399), 500.0f / n, 1e-5);
    EXPECT_NEAR (out.getSample (1, 200), 699.0f / n, 1e-5);
}

TEST (PadRenderChain, TrimRegionIsNeverEmpty)
{
    struct Row
    {
        double start, end;
        bool reverse;
        int length;
    };
    const Row rows[] = {
        { 30, 30, false, 1 },     // START = END
        { 60, 20, false, 1 },     // START past END
        { 100, 100, false, 1 },   // at the very end: first index clamps to n - 1
        { 0, 0, true, 1 },      { 0, 100, false, 1000 },
    };
    for (const auto& r : rows)
    {
        auto p = neutral();
        p.start = r.start;
        p.length = r.end;
        p.reverse = r.reverse;
        EXPECT_EQ (renderPadSample (ramp (1000), p, rate).getNumSamples(), r.length) << r.start << ".." << r.end;
    }
}

TEST (PadRenderChain, PitchUpAnOctaveDoublesTheFrequencyAtTheSameLength)
{
    const auto source = TestAudio::sine (500.0, 0.5, rate, 1, 0.5f);
    auto p = neutral();
    p.pitch = 12;
    const auto out = renderPadSample (source, p, rate);

    ASSERT_EQ (out.getNumSamples(), source.getNumSamples());
    // The window stays clear of both ends of the 24000 samples, so onset and tail effects do not
    // count. A clean tone of amplitude 0.5 would measure about 0.25, well above the 0.1 asked for
    // below.
    const int from = 4000, to = 20000;
    const double at1000 = magnitudeAt (out, 0, 1000.0, rate, from, to);
    const double at500 = magnitudeAt (out, 0, 500.0, rate, from, to);
    EXPECT_GT (at1000, 10.0 * at500);
    EXPECT_GT (at1000, 0.1);
}

TEST (PadRenderChain, SubThresholdPitchAndToneAreExactBypasses)
{
    const auto source = TestAudio::sine (700.0, 0.1, rate, 2, 0.5f);
    // The reference is rendered too, so the other stages cancel out and just the effect of fine
    // and tone is compared. Bit equality proves that the stages are skipped, since even a nearly
    // neutral resampler or filter would change low bits.
    const auto reference = renderPadSample (source, neutral(), rate);

    struct Row
    {
        const char* what;
        double fine, tone;
    };
    const Row rows[] = {
        { "fine +1 ct", 1.0, 0.0 }, { "fine -1.6 ct", -1.6, 0.0 }, { "tone +0.4", 0.0, 0.4 }, { "tone -0.4", 0.0, -0.4 }
    };
    for (const auto& r : rows)
    {
        auto p = neutral();
        p.fine = r.fine;
        p.tone = r.tone;
        EXPECT_TRUE (bitIdentical (renderPadSample (source, p, rate), reference)) << r.what;
    }
}

TEST (PadRenderChain, ToneTiltsLowsDownAndHighsUp)
{
    auto p = neutral();
    p.tone = 50;
    const int n = 4800;

    // A constant is pure low band. The last sample is read so that the one-pole filter has
    // settled: 0.5 goes in and about 0.125 comes out.
    const auto dc = renderPadSample (constant (n, 0.5f), p, rate);
    EXPECT_NEAR (dc.getSample (0, n - 1) / 0.5f, 0.25, 0.005);

    // At the Nyquist frequency the one-pole split lets a little through the low side.
    const auto high = renderPadSample (alternating (n, 0.1f), p, rate);
    // The first half is left out because the filter is still settling there. The high band's gain
    // is 5, and the small share that leaks into the low band gets 0.25, hence a range just under
    // 5.
    const double gain = rms (high, 0, n / 2, n) / 0.1;
    EXPECT_GT (gain, 4.5);
    EXPECT_LE (gain, 5.0);

    p.tone = -50;
    // The opposite setting swaps the roles, and the low band now gets the gain of 5: 0.1 becomes
    // 0.5.
    const auto darkDc = renderPadSample (constant (n, 0.1f), p, rate);
    EXPECT_NEAR (darkDc.getSample (0, n - 1) / 0.1f, 5.0, 0.05);
}

TEST (PadRenderChain, PunchBoostsTheStartAndFades)
{
    auto p = neutral();
    p.punch = 100;
    // The gain is 1 + 4 * exp (-j / 320): 5 at the first sample and about 2.47 at sample 320. At
    // sample 4799 the exponent is close to -15 and the boost has vanished within the tolerance.
    const auto out = renderPadSample (constant (4800, 0.1f), p, rate);
    EXPECT_NEAR (out.getSample (0, 0), 0.5f, 1e-4);                                 // 1 + 4p
    EXPECT_NEAR (out.getSample (0, 320), 0.1f * (1 + 4 * std::exp (-1.0)), 1e-4);   // one time constant
    EXPECT_NEAR (out.getSample (0, 4799), 0.1f, 1e-4);
}

TEST (PadRenderChain, FullDriveOnAFullScaleInputPeaksNearPointThreeOneSix)
{
    auto p = neutral();
    p.drive = 100;
    const auto out = renderPadSample (constant (2000, 1.0f), p, rate);
    // The level follows tanh (10 * x) / sqrt (10) at x = 1. As tanh (10) is almost 1, the peak is
    // about 0.316, so full drive lowers a full-scale input.
    EXPECT_NEAR (out.getMagnitude (0, 0, out.getNumSamples()), std::tanh (10.0) / std::sqrt (10.0), 1e-3);
}

TEST (PadRenderChain, FullWidthOnMonoDelaysTheRightChannelTwelveMs)
{
    const auto source = TestAudio::sine (300.0, 0.1, rate, 1, 0.5f);
    auto p = neutral();
    p.width = 100;
    const auto out = renderPadSample (source, p, rate);

    const int delay = 576;   // 12 ms at 48 kHz
    const int n = source.getNumSamples();
    // The buffer grows by the delay so that the end of the right channel is not cut off. The left
    // channel is silent over those extra samples and the right one over the first 576.
    ASSERT_EQ (out.getNumSamples(), n + delay);
    EXPECT_EQ (out.getMagnitude (1, 0, delay), 0.0f);
    EXPECT_EQ (out.getMagnitude (0, n, delay), 0.0f);
    // One period of 300 Hz is 160 samples, which shares no factor with 97, so the checks fall on
    // changing phases of the sine.
    for (int j = 0; j < n; j += 97)
        ASSERT_NEAR (out.getSample (1, j + delay), out.getSample (0, j), 1e-6) << j;
    // The side signal of a mono source is zero: the left side is the source itself.
    EXPECT_NEAR (out.getSample (0, 1000), source.getSample (0, 1000), 1e-4);
}

TEST (PadRenderChain, HardLeftPanSilencesTheRight)
{
    auto p = neutral();
    p.pan = -100;
    const auto out = renderPadSample (constant (100, 0.25f), p, rate);
    // The comparison is exact. A gain computed as cos (pi / 2) in floating point leaves a tiny
    // residue and would fail here.
    EXPECT_EQ (out.getMagnitude (1, 0, 100), 0.0f);
    // Hard left gives a gain of sqrt (2), about 3 dB more than the unity gain the centred tests
    // see.
    EXPECT_NEAR (out.getSample (0, 50), 0.25 * std::sqrt (2.0), 1e-5);
}

TEST (PadRenderChain, DefaultEnvelopeIsSilentAfterItsTotalTime)
{
    // The render keeps the full second although the envelope closes early; the rest is zeros.
    const auto out = renderPadSample (constant ((int) rate, 0.5f), SampleEditParams(), rate);
    // 0.5 + 100 + 5 + 10 ms = 115.5 ms = 5544 samples.
    const int end = 5544;
    ASSERT_EQ (out.getNumSamples(), (int) rate);
    // This range lies in the second half of the 480-sample release and stops 40 samples before the
    // end, so the fade must still be audible late but need not be so at its last steps.
    EXPECT_GT (out.getMagnitude (0, end - 240, 200), 0.0f);
    EXPECT_EQ (out.getMagnitude (0, end, out.getNumSamples() - end), 0.0f);
    EXPECT_EQ (out.getMagnitude (1, end, out.getNumSamples() - end), 0.0f);
    // Attack from 0, hold at 1, decay to the sustain level 0.7.
    EXPECT_EQ (out.getSample (0, 0), 0.0f);
    EXPECT_NEAR (out.getSample (0, 1000), 0.5f, 1e-5);
    // Attack is 24 samples, hold 4800 and decay 240, so this is where the decay arrives: 0.5 * 0.7
    // = 0.35.
    EXPECT_NEAR (out.getSample (0, 24 + 4800 + 240), 0.35f, 1e-3);
}

TEST (PadRenderEq, FlatBandsAreTransparentAtEveryRate)
{
    for (double sr : { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0 })
        for (double hz : { 60.0, 100.0, 1000.0, 5000.0, 9000.0 })
        {
            if (hz >= sr * 0.45)
                continue;
            auto p = neutral();
            p.eqHighFreq = 20000.0f;   // above the Nyquist frequency at the low rates
            const auto source = TestAudio::sine (hz, 0.25, sr, 1, 0.5f);
            const auto out = renderPadSample (source, p, sr);
            ASSERT_TRUE (allFinite (out));
            const int n = source.getNumSamples();
            // Both levels use the same second half, which skips the filters' onset and lets an
            // incomplete last period affect source and output alike.
            const double db = 20.0 * std::log10 (rms (out, 0, n / 2, n) / rms (source, 0, n / 2, n));
            EXPECT_NEAR (db, 0.0, 0.01) << hz << " Hz at " << sr;
        }
}

TEST (PadRenderEq, ExtremeBandSettingsStayFinite)
{
    struct Row
    {
        const char* what;
        float lowGain, midGain, highGain, highFreq;
        double sr;
    };
    // Just finiteness is checked, not level. A band frequency above half the sample rate can make
    // a filter unstable, and the feedback would then run off to infinity or NaN.
    const Row rows[] = {
        { "gains at -120 dB", -120.0f, -120.0f, -120.0f, 8000.0f, 48000.0 },
        { "high band above Nyquist at 32 kHz", 0.0f, 15.0f, 15.0f, 20000.0f, 32000.0 },
        { "high band above Nyquist at 8 kHz", 15.0f, 15.0f, -15.0f, 20000.0f, 8000.0 },
    };
    for (const auto& r : rows)
    {
        auto p = neutral();
        p.eqLowGain = r.lowGain;
        p.eqMidGain = r.midGain;
        p.eqHighGain = r.highGain;
        p.eqHighFreq = r.highFreq;
        p.eqMidFreq = std::min (1000.0f, (float) r.sr * 0.3f);
        const auto out = renderPadSample (TestAudio::sine (440.0, 0.1, r.sr, 1, 0.5f), p, r.sr);
        EXPECT_TRUE (allFinite (out)) << r.what;
    }
}

TEST (PadRenderEq, BoostRaisesItsBand)
{
    auto p = neutral();
    p.eqMidGain = 12.0f;
    // The amplitude of 0.1 leaves room for the boost: 12 dB is a factor of about 3.98, so the
    // output peaks near 0.4. The mid frequency stays at its default, so the test also depends on
    // that band being centred on this tone.
    const auto source = TestAudio::sine (1000.0, 0.25, rate, 1, 0.1f);
    const auto out = renderPadSample (source, p, rate);
    const int n = source.getNumSamples();
    const double db = 20.0 * std::log10 (rms (out, 0, n / 2, n) / rms (source, 0, n / 2, n));
    EXPECT_NEAR (db, 12.0, 0.1);
}

TEST (PadRenderChain, UnsetRateRendersAt44100)
{
    auto p = neutral();
    p.width = 100;
    // A rate of 0 would give no delay at all. 12 ms at 44100 Hz are 529.2 samples, which becomes
    // 529, so the added length reveals the rate in use.
    EXPECT_EQ (renderPadSample (constant (1000, 0.1f), p, 0.0).getNumSamples(), 1000 + 529);
    EXPECT_EQ (renderPadSample (juce::AudioBuffer<float>(), p, rate).getNumChannels(), 0);
}

//==============================================================================
TEST (PadSourceLookup, AliasesAndVersions)
{
    VersionSampleMap versions;
    BestSampleMap best;
    // The buffers that hold audio have different lengths, so the length of a result identifies the
    // buffer it came from.
    versions["Hats"] = { constant (10, 0.1f), constant (20, 0.2f), juce::AudioBuffer<float>(), constant (40, 0.4f) };
    best["Hats"] = constant (11, 0.1f);
    best["Kick"] = constant (12, 0.3f);
    versions["Open Hat"] = { constant (13, 0.5f) };
    const PadSampleSources sources{ versions, best };

    struct Row
    {
        const char* name;
        int version;
        int expectedLength;
    };
    // Version -1 asks for the best sample, and 0 may fall back to it when there is no version
    // list. Higher versions have no fallback: an empty slot, an index past the list and a missing
    // list all give nothing. The lookup does not work the other way either, as Open Hat has a
    // first version but no best sample.
    const Row rows[] = {
        { "C HAT 1", 0, 10 },                                               // found under the "Hats" mirror
        { "Hi-Hats", 1, 20 }, { "hi-hats", 3, 40 },  { "Hi-Hats", 2, 0 },   // empty V3: missing, no V1 stand-in
        { "Hi-Hats", 5, 0 },  { "Hi-Hats", -1, 11 },                        // best sample only
        { "Kick", 0, 12 },                                                  // no version list: V1 is the best sample
        { "KICK 2", 1, 0 },   // V2 of an instrument with only a best sample is missing
        { "O HAT", 0, 13 },   { "Open Hat", -1, 0 }, { "Cowbell", 0, 0 },
    };
    for (const auto& r : rows)
    {
        auto* found = PadRenderer::findSource (sources, r.name, r.version);
        EXPECT_EQ (found == nullptr ? 0 : found->getNumSamples(), r.expectedLength) << r.name << " v" << r.version;
        // Neutral settings neither trim nor extend, so rendering by name must return the same
        // length as the lookup, including 0 for a missing source.
        EXPECT_EQ (renderPadSample (sources, r.name, r.version, neutral(), rate).getNumSamples(), r.expectedLength)
            << r.name << " v" << r.version;
    }
}

TEST (PadSourceLookup, AliasListsDecideInOrder)
{
    struct Row
    {
        const char* name;
        const char* first;
    };
    // The first alias is the key that is tried first. Case and a trailing number are ignored, and
    // names without an alias group, such as Shaker, lead with themselves.
    const Row rows[] = {
        { "Open Hat", "Open Hat" }, { "O HAT", "Open Hat" }, { "C HAT 2", "Hi-Hats" }, { "Hats", "Hi-Hats" },
        { "CLAP", "Clap" },         { "Crash", "Crash" },    { "RIDE", "Ride" },       { "Shaker", "Shaker" },
        { "TOM 3", "Toms" },        { "SNARE 1", "Snare" },  { "KICK 1", "Kick" },     { "Perc", "Perc" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (PadRenderer::aliasesFor (r.name)[0], juce::String (r.first)) << r.name;
}

TEST (PadRenderChain, WidthOnStereoAndExtraChannels)
{
    // Left 0.4, right 0.1, a third channel 0.2; width 100 % doubles the side and delays the right.
    juce::AudioBuffer<float> source (3, 2000);
    juce::FloatVectorOperations::fill (source.getWritePointer (0), 0.4f, 2000);
    juce::FloatVectorOperations::fill (source.getWritePointer (1), 0.1f, 2000);
    juce::FloatVectorOperations::fill (source.getWritePointer (2), 0.2f, 2000);
    auto p = neutral();
    p.width = 100;
    p.gain = -6.0206;   // x 0.5 on the first two channels only
    const auto out = renderPadSample (source, p, rate);

    ASSERT_EQ (out.getNumChannels(), 3);
    ASSERT_EQ (out.getNumSamples(), 2000 + 576);
    // Mid is (0.4 + 0.1) / 2 = 0.25 and side is (0.4 - 0.1) / 2 = 0.15, doubled to 0.3. With the
    // gain of 0.5, left becomes 0.275 and right -0.025, the latter read 576 samples later.
    const float mid = 0.25f, side = 0.3f;
    EXPECT_NEAR (out.getSample (0, 1000), (mid + side) * 0.5f, 1e-4);
    EXPECT_NEAR (out.getSample (1, 1000 + 576), (mid - side) * 0.5f, 1e-4);
    EXPECT_EQ (out.getMagnitude (1, 0, 576), 0.0f);
    // The third channel passes by width and gain unchanged, yet it has to be padded with silence
    // to the new length like the others.
    EXPECT_NEAR (out.getSample (2, 1000), 0.2f, 1e-4);
    EXPECT_EQ (out.getMagnitude (2, 2000, 576), 0.0f);
    EXPECT_EQ (out.getMagnitude (0, 2000, 576), 0.0f);

    // Narrowing (width 0) sums to mono and adds no delay.
    p.width = 0;
    const auto narrow = renderPadSample (source, p, rate);
    ASSERT_EQ (narrow.getNumSamples(), 2000);
    EXPECT_NEAR (narrow.getSample (0, 500), mid * 0.5f, 1e-4);
    EXPECT_NEAR (narrow.getSample (1, 500), mid * 0.5f, 1e-4);
}

TEST (PadRenderChain, OutOfRangeSavedValuesStayFiniteAndBounded)
{
    // Values no control produces, as a damaged session might hold them.
    struct Row
    {
        const char* what;
        std::function<void (SampleEditParams&)> set;
    };
    // Each row breaks one aspect of an otherwise default record. A release of 1.0e300 ms fits no
    // integer sample count, and converting it unlimited would be undefined behaviour. A start of
    // 250 lies past the last sample and a negative end before the first.
    const Row rows[] = {
        { "negative attack",
          [] (SampleEditParams& p)
          {
              p.delay = 10;
              p.attack = -5;
          } },
        { "negative hold", [] (SampleEditParams& p) { p.hold = -50; } },
        { "huge release", [] (SampleEditParams& p) { p.release = 1.0e300; } },
        { "start beyond 100",
          [] (SampleEditParams& p)
          {
              p.start = 250;
              p.length = 300;
          } },
        { "negative end", [] (SampleEditParams& p) { p.length = -20; } },
    };
    for (const auto& r : rows)
    {
        SampleEditParams p;
        r.set (p);
        const auto out = renderPadSample (constant (4800, 0.5f), p, rate);
        // The length comes first because an empty buffer would satisfy both checks that follow.
        // The bound of 0.5 is the input level, so an envelope that rises above 1 fails.
        ASSERT_GE (out.getNumSamples(), 1) << r.what;
        EXPECT_TRUE (allFinite (out)) << r.what;
        EXPECT_LE (out.getMagnitude (0, out.getNumSamples()), 0.5f + 1e-6f) << r.what;
    }
}
