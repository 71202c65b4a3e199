#include "extractor/HitCandidate.h"
#include "support/TestAudio.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr double rate = 44100.0;

juce::AudioBuffer<float> silence (int samples)
{
    juce::AudioBuffer<float> b (1, samples);
    b.clear();
    return b;
}

void expectFinite (const HitCandidate& c)
{
    ASSERT_EQ (c.features.size(), (size_t) HitCandidate::numFeatures);
    for (auto f : c.features)
        EXPECT_TRUE (std::isfinite (f));
    EXPECT_TRUE (std::isfinite (c.bodyRms));
}
}

TEST (HitFeatures, SignalHelpers)
{
    struct Case
    {
        std::vector<float> x;
        float zcr;
        float rms;
    };
    const Case cases[] = {
        { {}, 0.0f, 0.0f },
        { { 0.5f }, 0.0f, 0.5f },
        { { 1.0f, -1.0f, 1.0f, -1.0f }, 0.75f, 1.0f },   // three changes over four samples
        { { 0.0f, 0.0f, 0.0f }, 0.0f, 0.0f },            // zero counts as positive
        { { 0.0f, -1.0f }, 0.5f, std::sqrt (0.5f) },
        { { 3.0f, 4.0f }, 0.0f, std::sqrt (12.5f) },
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (zeroCrossingRate (c.x.data(), (int) c.x.size()), c.zcr);
        EXPECT_FLOAT_EQ (computeRms (c.x.data(), (int) c.x.size()), c.rms);
    }
    EXPECT_EQ (computeRms (nullptr, -3), 0.0f);
}

TEST (HitFeatures, MagnitudeSpectrumIsWindowedToMeanOne)
{
    // A constant of 1 over the whole transform: bin 0 holds N, since the window averages 1.
    std::vector<float> ones (2048, 1.0f);
    const auto dc = magnitudeSpectrum (ones.data(), (int) ones.size(), 11);
    ASSERT_EQ (dc.size(), 1024u);
    EXPECT_NEAR (dc[0], 2048.0f, 0.05f);

    // A sine on bin 64 peaks there at amplitude x N / 2; shorter input is zero-padded.
    std::vector<float> sine (4000);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 64.0 * (double) i / 2048.0);
    const auto m = magnitudeSpectrum (sine.data(), (int) sine.size(), 11);
    const auto peak = std::max_element (m.begin(), m.end()) - m.begin();
    EXPECT_EQ (peak, 64);
    EXPECT_NEAR (m[64], 0.5f * 1024.0f, 1.0f);

    const auto padded = magnitudeSpectrum (ones.data(), 10, 11);
    EXPECT_EQ (padded.size(), 1024u);
    EXPECT_LT (padded[0], 1.0f);   // ten samples under the very start of the window
}

TEST (HitFeatures, MelFilterBankIsFiniteAndTriangular)
{
    struct Case
    {
        int bands;
        int fftSize;
        double sr;
    };
    const Case cases[] = { { 40, 2048, 44100.0 }, { 40, 2048, 48000.0 }, { 40, 64, 44100.0 } };
    for (const auto& c : cases)
    {
        const auto bank = melFilterBank (c.bands, c.fftSize, c.sr);
        ASSERT_EQ (bank.size(), (size_t) c.bands);
        for (const auto& filter : bank)
        {
            ASSERT_EQ (filter.size(), (size_t) c.fftSize / 2);
            for (auto w : filter)
            {
                EXPECT_TRUE (std::isfinite (w));
                EXPECT_GE (w, 0.0f);
                EXPECT_LE (w, 1.0f);
            }
        }
    }
    // At 2048 points the top filters reach the upper bins, the lowest starts at bin 0.
    const auto bank = melFilterBank (40, 2048, 44100.0);
    EXPECT_EQ (bank[0][0], 0.0f);
    EXPECT_GT (*std::max_element (bank[39].begin(), bank[39].end()), 0.0f);
}

TEST (HitFeatures, CepstrumOfSilence)
{
    const auto c = computeMfcc (std::vector<float> (1024, 0.0f), rate, 13);
    ASSERT_EQ (c.size(), 13u);
    EXPECT_NEAR (c[0], 40.0f * std::log (1.0e-10f), 1.0e-3f);
    for (size_t i = 1; i < c.size(); ++i)
        EXPECT_NEAR (c[i], 0.0f, 1.0e-3f);
}

TEST (HitFeatures, NoCandidatesWithoutEnoughAudio)
{
    struct Case
    {
        int samples;
        std::vector<double> times;
    };
    const Case cases[] = {
        { 44100, {} },
        { 127, { 0.0 } },
        { 44100, { 1.0 - 0.019 } },          // attack cut to 19 ms, body empty
        { 44100, { 1.0 - 0.02 - 0.001 } },   // body under 64 samples
        { 44100, { 2.0 } },                  // after the end
        { 44100, { std::nan ("") } },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (extractHitFeatures (silence (c.samples), c.times, rate, 0.0).empty())
            << c.samples << " " << (c.times.empty() ? -1.0 : c.times[0]);
}

TEST (HitFeatures, SilentHit)
{
    const auto got = extractHitFeatures (silence (44100), { 0.5 }, rate, 40.0);
    ASSERT_EQ (got.size(), 1u);
    const auto& f = got[0].features;
    expectFinite (got[0]);
    EXPECT_EQ (got[0].time, 0.5);
    EXPECT_EQ (f[0], 0.0f);
    EXPECT_EQ (f[1], 0.0f);
    EXPECT_NEAR (f[2], 40.0f * std::log (1.0e-10f), 1.0e-3f);
    EXPECT_EQ (f[15], 0.0f);
    EXPECT_EQ (f[16], 0.0f);
    EXPECT_EQ (f[17], 0.0f);
    EXPECT_EQ (got[0].bodyRms, 0.0f);
    EXPECT_EQ (got[0].group, 0);
    EXPECT_EQ (got[0].level, 0);
}

TEST (HitFeatures, SineHitMeasuresPitchAndLoudness)
{
    // A 1 kHz sine of amplitude 0.5: zero-crossing rate 2000 / rate, RMS 0.5 / sqrt 2, and
    // centroid and roll-off near 1 kHz.
    const auto audio = TestAudio::sine (1000.0, 2.0, rate, 1, 0.5f);
    const auto got = extractHitFeatures (audio, { 0.5 }, rate, 40.0);
    ASSERT_EQ (got.size(), 1u);
    const auto& f = got[0].features;
    EXPECT_NEAR (f[0], 5.0f * 2000.0f / (float) rate, 0.01f);
    EXPECT_NEAR (f[1], 2.0f * 0.5f / std::sqrt (2.0f), 0.01f);
    EXPECT_NEAR (got[0].bodyRms, 0.5f / std::sqrt (2.0f), 0.005f);
    EXPECT_NEAR (f[15], 1.0f, 0.15f);
    EXPECT_NEAR (f[16], 4.0f * 0.5f / std::sqrt (2.0f), 0.01f);
    EXPECT_NEAR (f[17], 1.0f, 0.1f);
}

TEST (HitFeatures, WindowsClampAtTheStartAndTheTailCanBeShort)
{
    // Loud noise only in the first 20 ms: a hit at 10 ms with a 40 ms pre-roll is measured from
    // sample 0, so its attack is the loud part.
    auto audio = silence (44100);
    juce::Random random (7);
    for (int i = 0; i < 882; ++i)
        audio.setSample (0, i, random.nextFloat() - 0.5f);
    const auto got = extractHitFeatures (audio, { 0.01 }, rate, 40.0);
    ASSERT_EQ (got.size(), 1u);
    EXPECT_FLOAT_EQ (got[0].features[1], 2.0f * computeRms (audio.getReadPointer (0), 882));

    // A hit whose tail has 128 samples or fewer keeps its candidate with tail values 0.
    const auto tone = TestAudio::sine (500.0, 1.0, rate, 1, 0.5f);
    const int tailStart = (int) std::trunc (0.8 * rate) + 882 + 4410;
    const double shortTail = (44100 - tailStart - 100) / rate;
    const auto near = extractHitFeatures (tone, { 0.8 + shortTail }, rate, 0.0);
    ASSERT_EQ (near.size(), 1u);
    EXPECT_EQ (near[0].features[16], 0.0f);
    EXPECT_EQ (near[0].features[17], 0.0f);
    EXPECT_GT (near[0].bodyRms, 0.3f);
}

TEST (HitFeatures, EachHitIsMeasuredOnItsOwn)
{
    const auto audio = TestAudio::hits ({ 0.2, 0.7, 1.3 }, 2.0, rate, 0.8f, 0.05, 1, 3);
    const auto all = extractHitFeatures (audio, { 0.2, 0.7, 1.3 }, rate, 30.0);
    const auto one = extractHitFeatures (audio, { 0.7 }, rate, 30.0);
    ASSERT_EQ (all.size(), 3u);
    ASSERT_EQ (one.size(), 1u);
    EXPECT_EQ (all[1].features, one[0].features);
    EXPECT_EQ (all[1].bodyRms, one[0].bodyRms);
    for (const auto& c : all)
        expectFinite (c);
}
