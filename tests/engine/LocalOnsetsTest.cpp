/*
 * Checks how hits are found in drum audio by feeding computeLocalOnsetEnvelope buffers with known
 * content. Its onsets and peaks arguments are read as well as written: empty arrays are filled
 * from the audio, a filled envelope is used as delivered, and filled peaks are kept unless the
 * channel is silent. The tests use this to isolate one stage at a time, prefilling peaks to study
 * the envelope alone and prefilling the envelope to study picking alone. The frame count and the
 * merge of all channels' peaks are tested directly.
 */
#include "engine/LocalOnsets.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestAudio.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// frameCount divides a bare sample count by 44100, so synthesised audio has to use this rate for
// framesFor to match its real length.
constexpr double rate = 44100.0;
// Seconds per envelope frame, about 5.33 ms. Expected hit times are written as index x frame, for
// example 30 x frame = 0.16 s, and are compared exactly, so a rounded decimal in their place would
// fail.
constexpr double frame = 512.0 / 96000.0;

juce::AudioBuffer<float> constant (float value, int numSamples, int numChannels = 1)
{
    // This JUCE constructor leaves the samples uninitialised, so every channel has to be filled
    // below.
    juce::AudioBuffer<float> b (numChannels, numSamples);
    for (int c = 0; c < numChannels; ++c)
        juce::FloatVectorOperations::fill (b.getWritePointer (c), value, numSamples);
    return b;
}

// An audio buffer whose frame j (of numFrames) holds a constant level levels[j].
juce::AudioBuffer<float> frameLevels (const std::vector<float>& levels, int samplesPerFrame)
{
    // The length is a whole multiple of the level count. When a test asks for as many frames as
    // there are levels, each frame therefore covers exactly one level and no frame mixes two.
    juce::AudioBuffer<float> b (1, (int) levels.size() * samplesPerFrame);
    for (size_t j = 0; j < levels.size(); ++j)
        juce::FloatVectorOperations::fill (b.getWritePointer (0, (int) j * samplesPerFrame), levels[j],
                                           samplesPerFrame);
    return b;
}

juce::Array<double> arrayOf (std::initializer_list<double> values)
{
    juce::Array<double> a;
    for (auto v : values)
        a.add (v);
    return a;
}

int framesFor (const juce::AudioBuffer<float>& audio)
{
    // With no envelope and no known lengths, the sample count decides: 4 s at 44100 Hz is 176400
    // samples, which gives 4 x 187.5 = 750 frames.
    return LocalOnsets::frameCount (0, 0.0, 0.0, audio.getNumSamples());
}
}

// Channels delivered without hits or envelope: the hits are found in the audio.
TEST (LocalOnsets, FindsKnownHitsOnSynthesisedChannels)
{
    struct Case
    {
        const char* name;
        int channel;
        float amplitude;
        double decay;
        std::vector<double> times;
    };
    // The rows cover different channel classes, since thresholds and spacing depend on the
    // channel. The crash hits lie 1.2 s apart, well beyond the 0.6 s from which cymbal hits need
    // no dip between them.
    const Case cases[] = {
        { "loud kick", 0, 0.8f, 0.02, { 0.25, 0.8, 1.3, 1.9, 2.45, 3.1 } },
        { "quiet toms", 3, 0.12f, 0.03, { 0.3, 0.9, 1.7, 2.2, 3.4 } },
        { "cymbal crash", 7, 0.5f, 0.05, { 0.2, 1.4, 2.6 } },
        { "hat mode", 2, 0.6f, 0.01, { 0.1, 0.3, 0.5, 0.7, 0.9, 1.1, 1.3 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto audio = TestAudio::hits (c.times, 4.0, rate, c.amplitude, c.decay, 1, 7);
        // Both arrays start empty, so the envelope and the hits must come from the audio.
        juce::Array<double> onsets, peaks;
        computeLocalOnsetEnvelope (c.channel, audio, framesFor (audio), onsets, peaks,
                                   LocalOnsets::isHatMode (c.channel));

        EXPECT_EQ (onsets.size(), framesFor (audio));
        // Hits are paired by index, so a missing or extra one would shift all later pairs; the
        // count is asserted first. The tolerance of 10 ms is a little under two frames.
        ASSERT_EQ ((size_t) peaks.size(), c.times.size());
        for (size_t i = 0; i < c.times.size(); ++i)
            EXPECT_NEAR (peaks[(int) i], c.times[i], 0.010) << "hit " << i;
    }
}

TEST (LocalOnsets, FixtureChannelsGiveTheirKnownHits)
{
    for (int ch = 0; ch < 9; ++ch)
    {
        SCOPED_TRACE (ch);
        const auto& times = FixtureTrackFolder::defaultHitTimes()[(size_t) ch];
        const auto audio =
            TestAudio::hits (times, FixtureTrackFolder::defaultSeconds, rate, FixtureTrackFolder::defaultAmplitude (ch),
                             FixtureTrackFolder::defaultDecay (ch), 1, (juce::uint32) (ch + 1));
        juce::Array<double> onsets, peaks;
        computeLocalOnsetEnvelope (ch, audio, framesFor (audio), onsets, peaks, LocalOnsets::isHatMode (ch));
        ASSERT_EQ ((size_t) peaks.size(), times.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR (peaks[(int) i], times[i], 0.010);
    }
}

TEST (LocalOnsets, SilenceFloorByChannelClass)
{
    struct Case
    {
        int channel;
        float level;
        bool silent;
    };
    // A constant buffer has the same peak and rms level, so each row places the channel just above
    // or below its floor. The floor follows the channel number: 0.03 silences the shaker but not
    // the kick.
    const Case cases[] = {
        { 8, 0.03f, true },     // Shaker floor is 0.0316
        { 4, 0.031f, true },    // Open Hat
        { 0, 0.03f, false },    // Kick floor is 0.015
        { 2, 0.014f, true },    // Hi-Hats below 0.015
        { 3, 0.032f, false },   // Toms just above 0.0316
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        auto audio = constant (c.level, 4410);
        // The delivered hits show whether the channel was judged silent, and the empty onsets show
        // that an envelope of the requested size is still produced.
        juce::Array<double> onsets, peaks = arrayOf ({ 0.1, 0.2 });
        computeLocalOnsetEnvelope (c.channel, audio, 20, onsets, peaks, false);

        EXPECT_EQ (onsets.size(), 20);
        if (c.silent)
        {
            EXPECT_TRUE (peaks.isEmpty()) << "delivered hits of a silent channel are removed";
            for (auto v : onsets)
                EXPECT_EQ (v, 0.0);
        }
        else
        {
            EXPECT_EQ (peaks.size(), 2) << "delivered hits stay";
        }
    }
}

TEST (LocalOnsets, SilentChannelKeepsADeliveredEnvelope)
{
    // 0.01 lies below the shaker floor of 0.0316. The hit is removed, but the delivered envelope
    // stays as it is, even though its 3 values do not match the 20 frames asked for.
    auto audio = constant (0.01f, 4410);
    auto onsets = arrayOf ({ 0.5, 0.7, 0.2 });
    juce::Array<double> peaks = arrayOf ({ 1.0 });
    computeLocalOnsetEnvelope (8, audio, 20, onsets, peaks, true);
    EXPECT_EQ (onsets, arrayOf ({ 0.5, 0.7, 0.2 }));
    EXPECT_TRUE (peaks.isEmpty());
}

TEST (LocalOnsets, EmptyAudioChangesNothing)
{
    // Audio can be empty in two ways: a channel without samples, or samples without a channel.
    // Neither may count as silence, because that would remove the delivered hit.
    juce::AudioBuffer<float> none (1, 0), noChannels (0, 100);
    for (auto* audio : { &none, &noChannels })
    {
        juce::Array<double> onsets = arrayOf ({ 0.3 }), peaks = arrayOf ({ 2.0 });
        computeLocalOnsetEnvelope (0, *audio, 10, onsets, peaks, false);
        EXPECT_EQ (onsets, arrayOf ({ 0.3 }));
        EXPECT_EQ (peaks, arrayOf ({ 2.0 }));
    }
}

TEST (LocalOnsets, QuietFrameFloorZeroesOnsetButRiseIsMeasuredFromIt)
{
    // Frames of constant level: 0, 0.019, 0.5, then 0.5. With hatMode (W = 3) the smoothing
    // still spreads values, so compare the loud and quiet classes on the same audio: the
    // quiet class differs only by the floored frame.
    std::vector<float> levels (40, 0.0f);
    // 0.019 is low enough for the toms' frame floor to zero this frame, while the 0.5 that follows
    // keeps the channel as a whole from being silent.
    levels[20] = 0.019f;
    for (size_t j = 21; j < levels.size(); ++j)
        levels[j] = 0.5f;
    const int spf = 100;
    const auto audio = frameLevels (levels, spf);
    const int n = (int) levels.size();

    // Prefilled hits keep picking out of this test; just the envelopes are compared.
    juce::Array<double> quiet, loud, p1 = arrayOf ({ 1.0 }), p2 = arrayOf ({ 1.0 });
    computeLocalOnsetEnvelope (3, audio, n, quiet, p1, false);   // Toms: frame floor
    computeLocalOnsetEnvelope (0, audio, n, loud, p2, false);    // Kick: no floor

    // Raw onsets: quiet o[20] = 0, o[21] = 0.125 + (0.5 - 0.019); loud o[20] = 0.25 * 0.019 + 0.019.
    // After normalising, the quiet envelope equals the loud one minus frame 20's contribution,
    // so the two differ just around frame 20 and frame 21 dominates both.
    ASSERT_EQ (quiet.size(), n);
    ASSERT_EQ (loud.size(), n);
    // Frame 12 holds silence, so its value comes from smoothing alone. It lies eight frames before
    // frame 20, near enough for the loud class's extra 0.02375 to show, while frame 0 is out of
    // reach and stays at zero.
    EXPECT_LT (quiet[12], loud[12]);
    EXPECT_DOUBLE_EQ (quiet[0], 0.0);
    // Both peak at 1.0 (peak level 0.5 gives scale 1), at the same frame.
    const auto maxQuiet = *std::max_element (quiet.begin(), quiet.end());
    const auto maxLoud = *std::max_element (loud.begin(), loud.end());
    EXPECT_NEAR (maxQuiet, 1.0, 1e-9);
    EXPECT_NEAR (maxLoud, 1.0, 1e-9);
}

TEST (LocalOnsets, EnvelopeIsScaledByPeakLevel)
{
    struct Case
    {
        float peak;
        double expectedMax;
    };
    // The expected maximum is peak / 0.05, capped at 1: 0.025 gives 0.5, 0.016 gives 0.32 and 0.8
    // stays at 1. The lowest peak, 0.016, still lies above the kick's silence floor of 0.015.
    const Case cases[] = { { 0.025f, 0.5 }, { 0.05f, 1.0 }, { 0.8f, 1.0 }, { 0.016f, 0.32 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.peak);
        std::vector<float> levels (30, 0.0f);
        levels[10] = c.peak;
        const auto audio = frameLevels (levels, 64);
        juce::Array<double> onsets, peaks = arrayOf ({ 0.5 });
        computeLocalOnsetEnvelope (0, audio, 30, onsets, peaks, false);
        EXPECT_NEAR (*std::max_element (onsets.begin(), onsets.end()), c.expectedMax, 1e-6);
    }
}

TEST (LocalOnsets, FramesSplitSamplesEvenly)
{
    // 10 samples over 4 frames: ranges [0,2), [2,5), [5,7), [7,10). More frames than
    // samples: empty ranges take the single sample at their start.
    std::vector<float> samples{ 0.9f, 0.9f, 0, 0, 0, 0.9f, 0.9f, 0, 0, 0 };
    juce::AudioBuffer<float> audio (1, 10);
    for (int i = 0; i < 10; ++i)
        audio.setSample (0, i, samples[(size_t) i]);

    // With 25 frames over 10 samples, frame 1 runs from floor (10 / 25) = 0 to floor (20 / 25) =
    // 0. That range is empty, so it takes sample 0, and the result still has one value per
    // requested frame.
    juce::Array<double> onsets, peaks = arrayOf ({ 0.1 });
    computeLocalOnsetEnvelope (0, audio, 25, onsets, peaks, false);
    EXPECT_EQ (onsets.size(), 25);
}

TEST (LocalOnsets, FrameCountSources)
{
    struct Case
    {
        int envelope;
        double channelSeconds, stemSeconds;
        int samples;
        int expected;
    };
    // The first source above zero wins: 500 is used although 10 s would give 1875 frames. One
    // second is 187.5 frames and must round up to 188, where truncation would give 187.
    const Case cases[] = {
        { 500, 10.0, 20.0, 44100, 500 },   // delivered drum envelope decides
        { 0, 1.0, 20.0, 44100, 188 },      // channel length: round (96000 / 512)
        { 0, 0.0, 2.0, 44100, 375 },       // else stem length
        { 0, 0.0, 0.0, 88200, 375 },       // else samples / 44100
        { 0, 0.0, 0.0, 0, 1 },             // at least one frame
    };
    for (const auto& c : cases)
        EXPECT_EQ (LocalOnsets::frameCount (c.envelope, c.channelSeconds, c.stemSeconds, c.samples), c.expected);
}

// Picking from a delivered envelope: the audio only has to be loud enough.
namespace
{
// Returns the hits picked from the given envelope. The filled copy stops the envelope from being
// computed and leaves the caller's array untouched, while the empty peaks request picking.
// Constant audio has the same rms around every hit, so level alone decides the loudness checks.
juce::Array<double> pick (int channel, const juce::Array<double>& envelope, bool hatMode, float level = 0.5f)
{
    const auto audio = constant (level, envelope.size() * 64);
    auto onsets = envelope;
    juce::Array<double> peaks;
    computeLocalOnsetEnvelope (channel, audio, envelope.size(), onsets, peaks, hatMode);
    return peaks;
}

juce::Array<double> envelopeWithPeaks (int size, std::initializer_list<std::pair<int, double>> peaks,
                                       double floor = 0.0)
{
    juce::Array<double> e;
    e.insertMultiple (0, floor, size);
    // Each index must be below size, because juce::Array::set appends when the index lies past the
    // end, which would lengthen the envelope instead of placing a peak.
    for (auto [frameIndex, value] : peaks)
        e.set (frameIndex, value);
    return e;
}
}

TEST (LocalOnsets, MinimumDistanceBetweenLoudHits)
{
    // The two peaks are equally high, so the first check looks at the count alone and leaves open
    // which one survives. Hat mode comes from the argument and not from the channel: channel 0
    // keeps both hits with it.
    const auto envelope = envelopeWithPeaks (100, { { 30, 1.0 }, { 40, 1.0 } });
    EXPECT_EQ (pick (0, envelope, false).size(), 1) << "10 frames apart, minimum distance 16";
    EXPECT_EQ (pick (0, envelope, true), arrayOf ({ 30 * frame, 40 * frame })) << "hat mode: distance 6";

    // The limit is inclusive: 46 - 30 = 16 frames is enough, while the 15 frames in the next case
    // are not. There the later peak survives because it is higher, so order in time does not
    // decide.
    const auto wide = envelopeWithPeaks (100, { { 30, 1.0 }, { 46, 0.9 } });
    EXPECT_EQ (pick (0, wide, false), arrayOf ({ 30 * frame, 46 * frame })) << "exactly 16 frames apart";
    const auto near = envelopeWithPeaks (100, { { 30, 0.6 }, { 45, 1.0 } });
    EXPECT_EQ (pick (1, near, false), arrayOf ({ 45 * frame })) << "the stronger one wins";
}

TEST (LocalOnsets, CandidateThresholds)
{
    struct Case
    {
        const char* name;
        juce::Array<double> envelope;
        int channel;
        juce::Array<double> expected;
    };
    // The 0.15 limit is absolute and looks at the envelope's maximum; the height limits scale with
    // that maximum and include their own value, so 0.08 passes and 0.07 fails. An edge frame lacks
    // a neighbour on one side, which is why the peaks at 0 and 59 are passed over while 30 is
    // found.
    const Case cases[] = {
        { "maximum below 0.15 picks nothing", envelopeWithPeaks (60, { { 20, 0.14 } }), 0, {} },
        { "below height 0.08 x max", envelopeWithPeaks (60, { { 10, 1.0 }, { 40, 0.07 } }), 0,
          arrayOf ({ 10 * frame }) },
        { "at height 0.08 x max", envelopeWithPeaks (60, { { 10, 1.0 }, { 40, 0.08 } }), 0,
          arrayOf ({ 10 * frame, 40 * frame }) },
        { "cymbal height 0.2 x max", envelopeWithPeaks (80, { { 10, 1.0 }, { 60, 0.19 } }), 7,
          arrayOf ({ 10 * frame }) },
        { "first and last frame are never candidates", envelopeWithPeaks (60, { { 0, 1.0 }, { 59, 1.0 }, { 30, 0.5 } }),
          0, arrayOf ({ 30 * frame }) },
        { "plateau counts once at its first frame", envelopeWithPeaks (60, { { 20, 1.0 }, { 21, 1.0 } }), 0,
          arrayOf ({ 20 * frame }) },
        { "two values are too few", envelopeWithPeaks (2, { { 1, 1.0 } }), 0, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (pick (c.channel, c.envelope, false), c.expected);
    }
}

TEST (LocalOnsets, ProminenceIsMeasuredAgainstTheHigherSide)
{
    // A bump of 0.02 on a 0.5 shoulder: prominence 0.02 < 0.03 x max.
    auto e = envelopeWithPeaks (80, {}, 0.5);
    // This makes frame 0 the lowest value. Measured from there the bump at 50 would stand out by
    // 0.52 and pass; measured from its shoulder it has just 0.02. Raised to 0.54 it has 0.04,
    // above the limit of 0.03.
    e.set (0, 0.0);
    e.set (10, 1.0);
    e.set (50, 0.52);
    EXPECT_EQ (pick (0, e, false), arrayOf ({ 10 * frame }));
    e.set (50, 0.54);
    EXPECT_EQ (pick (0, e, false), arrayOf ({ 10 * frame, 50 * frame }));
}

TEST (LocalOnsets, CymbalSpacingAndDip)
{
    // 0.4 s is 75 frames. Dip between the two peaks decides.
    const int a = 20, b = 95;
    // The second peak clears the height and prominence limits in all three envelopes, so spacing
    // and dip alone decide whether it stays.
    auto shallow = envelopeWithPeaks (200, { { a, 1.0 }, { b, 0.9 } });
    for (int j = a + 1; j < b; ++j)
        shallow.set (j, 0.75);   // g - dip = 0.15 < 0.3 x max and < 0.3 x 1.0
    EXPECT_EQ (pick (7, shallow, false), arrayOf ({ a * frame }));

    auto deep = shallow;
    for (int j = a + 1; j < b; ++j)
        deep.set (j, 0.5);   // g - dip = 0.4 >= 0.3
    EXPECT_EQ (pick (7, deep, false), arrayOf ({ a * frame, b * frame }));

    // 0.6 s or more apart: accepted without a dip.
    const int c = a + 113;   // 0.6027 s
    auto far = envelopeWithPeaks (200, { { a, 1.0 }, { c, 0.9 } }, 0.0);
    for (int j = a + 1; j < c; ++j)
        far.set (j, 0.8);
    EXPECT_EQ (pick (5, far, false), arrayOf ({ a * frame, c * frame }));
}

TEST (LocalOnsets, CymbalCandidateMovesToTheHighestNearbyValue)
{
    // Local maximum at 20 with a higher value 5 frames later (within -3..+6): moved there.
    auto e = envelopeWithPeaks (80, {});
    // The values fill frames 19 to 26, with local maxima of 0.6 at frame 20 and 1.0 at frame 25.
    // The first moves to 25, where the second already is, and a single hit remains.
    const double values[] = { 0.5, 0.6, 0.4, 0.7, 0.8, 0.9, 1.0, 0.3 };
    for (int i = 0; i < 8; ++i)
        e.set (19 + i, values[i]);
    EXPECT_EQ (pick (4, e, false), arrayOf ({ 25 * frame }));
}

TEST (LocalOnsets, QuietAndCymbalHitsNeedLoudAudioAround)
{
    const auto e = envelopeWithPeaks (60, { { 30, 1.0 } });
    EXPECT_TRUE (pick (3, e, false, 0.024f).isEmpty()) << "quiet class: rms below 0.025 near the hit";
    EXPECT_TRUE (pick (7, e, false, 0.024f).isEmpty()) << "cymbal class too";
    EXPECT_EQ (pick (1, e, false, 0.024f).size(), 1) << "loud class has no such check";
    // 0.04 clears both the toms' silence floor of 0.0316 and the 0.025 needed near a hit.
    EXPECT_EQ (pick (3, e, false, 0.04f).size(), 1);
}

TEST (LocalOnsets, MergeOfChannelPeaks)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<double>> channels;
        std::vector<double> raw, expected;
    };
    // Each time is compared with the last one kept, so 1.02 survives after 1.01 was dropped. In
    // doubles 0.315 - 0.3 comes out slightly above 0.015, so the comparison needs a tolerance
    // smaller than 0.0001, or 1.0151 would be merged too. NaN has to go before sorting because it
    // has no place in an ordering.
    const Case cases[] = {
        { "near hits merge", { { 1.000, 1.010 }, { 2.0 } }, {}, { 1.000, 2.0 } },
        { "exactly 0.015 apart is merged", { { 1.0, 1.015 } }, {}, { 1.0 } },
        { "exactly 0.015 apart after rounding", { { 0.3 }, { 0.315 } }, {}, { 0.3 } },
        { "just over 0.015 is kept", { { 1.0 }, { 1.0151 } }, {}, { 1.0, 1.0151 } },
        { "chained near hits compare with the last kept", { { 1.0, 1.01, 1.02, 1.03 } }, {}, { 1.0, 1.02 } },
        { "sorted across channels", { { 3.0 }, { 1.0 }, { 2.0 } }, {}, { 1.0, 2.0, 3.0 } },
        { "delivered raw peaks stay", { { 1.0 } }, { 5.0 }, { 5.0 } },
        { "no hits anywhere", { {}, {} }, {}, {} },
        { "non-finite times are left out", { { 2.0, std::nan (""), 1.0, HUGE_VAL, -HUGE_VAL } }, {}, { 1.0, 2.0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Channels without a row entry stay empty and add nothing to the merge. A case must not
        // list more than kNumDrumChannels channels, since the index is not checked.
        std::array<juce::Array<double>, kNumDrumChannels> channels;
        for (size_t i = 0; i < c.channels.size(); ++i)
            for (auto t : c.channels[i])
                channels[i].add (t);
        juce::Array<double> raw;
        for (auto t : c.raw)
            raw.add (t);
        mergeRawPeaks (raw, channels);
        EXPECT_EQ (std::vector<double> (raw.begin(), raw.end()), c.expected);
    }
}
