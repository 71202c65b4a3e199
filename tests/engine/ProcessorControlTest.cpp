/*
 * Checks the processor's setters through its getters, mostly without rendering audio. Tables of
 * cases feed one value each to a new TessikAudioProcessor and compare what is stored after
 * conversion, clamping or refusal. Two further tests cover indexes out of range and what
 * resetEngine clears or keeps. The last one reads the name, buses and MIDI flags that a host asks
 * for.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include <cmath>

using EngineTest::prepare;

namespace
{
// One row of the level table; fault is printed when the row fails.
struct StemMixCase
{
    const char* fault;
    float db;
    float expectedGain;
    float tolerance;
};
}

class SetStemMix : public ::testing::TestWithParam<StemMixCase>
{
};

TEST_P (SetStemMix, ConvertsDecibelsToGain)
{
    const auto& c = GetParam();
    TessikAudioProcessor p;
    // The stem is switched off and panned in the same call, so the test also shows that level,
    // switch and pan are stored independently of each other.
    p.setStemMix (2, false, c.db, -0.5f);
    EXPECT_NEAR (p.getStemGain (2), c.expectedGain, c.tolerance) << c.fault;
    EXPECT_FALSE (p.isStemEnabled (2));
    EXPECT_FLOAT_EQ (p.getStemPan (2), -0.5f);
}

// Gain is 10^(dB / 20): -59.9 dB gives 10^-2.995, about 0.0010116. At -60 dB the same formula
// would give 0.001, but the rule there is exact silence, hence the tolerance of 0.
INSTANTIATE_TEST_SUITE_P (Table, SetStemMix,
                          ::testing::Values (StemMixCase{ "0 dB is unity", 0.0f, 1.0f, 1e-6f },
                                             StemMixCase{ "-6.02 dB halves", -6.0206f, 0.5f, 1e-4f },
                                             StemMixCase{ "-60 dB mutes", -60.0f, 0.0f, 0.0f },
                                             StemMixCase{ "just above -60 dB still sounds", -59.9f, 0.0010116f, 1e-6f },
                                             StemMixCase{ "far below -60 dB mutes", -120.0f, 0.0f, 0.0f },
                                             StemMixCase{ "+6 dB boosts", 6.0f, 1.9953f, 1e-3f }));

// Stems run from 0 to 3 and drum channels from 0 to 8, so 4, 9 and -1 are the nearest indexes
// outside. The values passed differ from the defaults, so a write that landed on a valid slot
// would show in the loops.
TEST (ProcessorSetters, IndexesOutsideTheirRangeAreIgnored)
{
    TessikAudioProcessor p;
    p.setStemMix (4, false, -10.0f, 1.0f);
    p.setStemMix (-1, false, -10.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (p.isStemEnabled (i));
    p.setChannelMuteSolo (9, true, true);
    p.setChannelPan (-1, 1.0f);
    p.setGateThreshold (9, 0.9f);
    p.setGateAttackRelease (9, 10.0f, 10.0f);
    p.setChannelEnvelope (9, { 1.0, 2.0 });
    p.setChannelGain (9, 0.1f);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_FALSE (p.getDrumMixer().isMuted (i));
        EXPECT_FALSE (p.getDrumMixer().isSoloed (i));
        EXPECT_FLOAT_EQ (p.getDrumMixer().getPan (i), 0.0f);
        EXPECT_FLOAT_EQ (p.getDrumMixer().getGateAttackMs (i), 2.0f);
        EXPECT_TRUE (p.getDrumMixer().getEnvelope (i).isEmpty());
        EXPECT_FLOAT_EQ (p.getChannelGain (i), 1.0f);
    }
}

namespace
{
struct LoopCase
{
    const char* fault;
    bool enabled;
    double start, end;
    bool expectLooping;
};
}

class SetLoopRegion : public ::testing::TestWithParam<LoopCase>
{
};

// isLoopEnabled reports whether a usable region is set, not just the flag that was passed in.
TEST_P (SetLoopRegion, LoopsOnlyRealRegions)
{
    const auto& c = GetParam();
    TessikAudioProcessor p;
    p.setLoopRegion (c.enabled, c.start, c.end);
    EXPECT_EQ (p.isLoopEnabled(), c.expectLooping) << c.fault;
}

// The exact 50 ms row is sensitive to how the lengths are compared. In doubles 10.05 - 10.0 comes
// out slightly above 0.05, while 10.0 + 0.05 rounds to the same value as 10.05. A rewrite of the
// check from one form to the other can therefore flip this row. Comparisons with NaN are false, so
// the last row needs a check that accepts good regions rather than one that rejects bad ones.
INSTANTIATE_TEST_SUITE_P (
    Table, SetLoopRegion,
    ::testing::Values (LoopCase{ "a region of 40 ms is too short", true, 10.0, 10.04, false },
                       LoopCase{ "a region of exactly 50 ms is too short", true, 10.0, 10.05, false },
                       LoopCase{ "a region of 60 ms loops", true, 10.0, 10.06, true },
                       LoopCase{ "a disabled region never loops", false, 0.0, 5.0, false },
                       LoopCase{ "a reversed region never loops", true, 5.0, 1.0, false },
                       LoopCase{ "a region that is not a number never loops", true, 0.0, std::nan (""), false }));

namespace
{
struct BpmCase
{
    double value;
    double expected;
};
}

class SetBpm : public ::testing::TestWithParam<BpmCase>
{
};

// A refused tempo leaves the old one in place, which on a new processor is the default of 120.
TEST_P (SetBpm, AcceptsOnlyPositiveFiniteTempi)
{
    TessikAudioProcessor p;
    p.setBpm (GetParam().value);
    EXPECT_DOUBLE_EQ (p.getBpm(), GetParam().expected);
}

// Infinity is greater than 0, so a test for positive values alone would let it through; that row
// requires the finite check as well.
INSTANTIATE_TEST_SUITE_P (Table, SetBpm,
                          ::testing::Values (BpmCase{ 140.5, 140.5 }, BpmCase{ 0.0, 120.0 }, BpmCase{ -90.0, 120.0 },
                                             BpmCase{ std::numeric_limits<double>::quiet_NaN(), 120.0 },
                                             BpmCase{ std::numeric_limits<double>::infinity(), 120.0 }));

namespace
{
struct EnvelopeCase
{
    const char* fault;
    juce::Array<double> values;
    float expectedNormaliser;
};
}

class SetChannelEnvelope : public ::testing::TestWithParam<EnvelopeCase>
{
};

// The normaliser is the divisor kept beside the envelope. The second check makes sure the stored
// values themselves are not scaled: for a peak of 0.8 the array still reads 0.1, 0.8, 0.3.
TEST_P (SetChannelEnvelope, NormalisesOnlyLoudEnvelopes)
{
    const auto& c = GetParam();
    TessikAudioProcessor p;
    p.setChannelEnvelope (4, c.values);
    EXPECT_FLOAT_EQ (p.getDrumMixer().getEnvelopeNormaliser (4), c.expectedNormaliser) << c.fault;
    EXPECT_EQ (p.getDrumMixer().getEnvelope (4), c.values);
}

// The quiet row peaks at 0.149 and keeps a divisor of 1, so low-level noise is not blown up to
// full scale. The 2.5 row shows that the divisor has no upper limit at 1.
INSTANTIATE_TEST_SUITE_P (
    Table, SetChannelEnvelope,
    ::testing::Values (EnvelopeCase{ "quiet envelopes are compared raw", { 0.01, 0.149, 0.02 }, 1.0f },
                       EnvelopeCase{ "loud envelopes are divided by their peak", { 0.1, 0.8, 0.3 }, 0.8f },
                       EnvelopeCase{ "the peak may exceed 1", { 2.5 }, 2.5f },
                       EnvelopeCase{ "an empty envelope keeps 1", {}, 1.0f }));

namespace
{
struct AttackCase
{
    const char* fault;
    float attackIn, releaseIn;
    float attackOut, releaseOut;
};
}

class SetGateAttackRelease : public ::testing::TestWithParam<AttackCase>
{
};

// Attack is held between 0 and 50 ms, and a negative or NaN release becomes 0. The upper end
// matters because the gate looks ahead by the attack time.
TEST_P (SetGateAttackRelease, KeepsTheAttackInsideItsControlRange)
{
    const auto& c = GetParam();
    TessikAudioProcessor p;
    p.setGateAttackRelease (1, c.attackIn, c.releaseIn);
    EXPECT_FLOAT_EQ (p.getDrumMixer().getGateAttackMs (1), c.attackOut) << c.fault;
    EXPECT_FLOAT_EQ (p.getDrumMixer().getGateReleaseMs (1), c.releaseOut) << c.fault;
}

// The NaN row guards against clamping by comparison alone: a NaN compares false with both limits
// and can pass through such a clamp unchanged.
INSTANTIATE_TEST_SUITE_P (
    Table, SetGateAttackRelease,
    ::testing::Values (AttackCase{ "values in range are kept", 10.0f, 120.0f, 10.0f, 120.0f },
                       AttackCase{ "a huge attack would make the look-ahead unbounded", 1.0e9f, 50.0f, 50.0f, 50.0f },
                       AttackCase{ "a negative attack is 0", -3.0f, -3.0f, 0.0f, 0.0f },
                       AttackCase{ "a value that is not a number is 0", std::nanf (""), std::nanf (""), 0.0f, 0.0f }));

namespace
{
struct PreviewFadeCase
{
    double rate;
    int length;
    int expectedFade;   // 0: no fade
};
}

class PlayPreviewBuffer : public ::testing::TestWithParam<PreviewFadeCase>
{
};

// The fade is measured on the stored copy, before any rendering. With a constant input of 1.0 each
// stored sample equals the fade gain at that place.
TEST_P (PlayPreviewBuffer, FadesInOverTheExpectedLength)
{
    const auto& c = GetParam();
    TessikAudioProcessor p;
    // Without this call the processor has no rate, which is what the row with rate 0 is for.
    if (c.rate > 0.0)
        prepare (p, c.rate, 512);
    const auto input = EngineTest::constant (2, c.length, 1.0f);
    p.playPreviewBuffer (input, false);
    EXPECT_EQ (p.getPreviewBufferPosition(), 0);
    EXPECT_FALSE (p.doesPreviewFeedAnalyser());
    ASSERT_EQ (p.getPreviewBuffer().getNumSamples(), c.length);
    if (c.expectedFade == 0)
    {
        EXPECT_FLOAT_EQ (p.getPreviewBuffer().getSample (0, 0), 1.0f);
        return;
    }
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_FLOAT_EQ (p.getPreviewBuffer().getSample (ch, 0), 0.0f);
        // The last fade sample must still be below 1 and the next one must be 1, which pins the
        // length to the sample instead of merely showing that some fade exists.
        EXPECT_LT (p.getPreviewBuffer().getSample (ch, c.expectedFade - 1), 1.0f);
        EXPECT_FLOAT_EQ (p.getPreviewBuffer().getSample (ch, c.expectedFade), 1.0f);
    }
}

// The expected length is 4 ms, raised to at least 16 samples and then limited to a quarter of the
// buffer. At 44100 Hz 4 ms is 176 samples, but 40 / 4 allows 10; at 2000 Hz it is 8, which becomes
// 16.
INSTANTIATE_TEST_SUITE_P (Table, PlayPreviewBuffer,
                          ::testing::Values (PreviewFadeCase{ 44100.0, 40, 10 },       // a quarter of the buffer
                                             PreviewFadeCase{ 44100.0, 4, 0 },         // 4 samples or fewer: no fade
                                             PreviewFadeCase{ 48000.0, 10000, 192 },   // 4 ms
                                             PreviewFadeCase{ 0.0, 10000, 176 },       // no rate yet: 44.1 kHz
                                             PreviewFadeCase{ 2000.0, 1000, 16 }));    // at least 16 samples

// Moves the settings away from their defaults, resets, and reads them back. A new setting that
// resetEngine must restore belongs in both halves, because a value that was never changed would
// pass without being reset.
TEST (ProcessorReset, RestoresEveryDefault)
{
    TessikAudioProcessor p;
    prepare (p, 44100.0, 512);
    for (int i = 0; i < 9; ++i)
    {
        p.setChannelMuteSolo (i, true, true);
        p.setChannelPan (i, 0.5f);
        p.setGateThreshold (i, 0.9f);
        p.setGateAttackRelease (i, 20.0f, 100.0f);
        p.setChannelEnvelope (i, { 0.5, 0.6 });
        p.setChannelGain (i, 0.3f);
    }
    for (int s = 0; s < 4; ++s)
        p.setStemMix (s, false, -20.0f, 1.0f);
    p.setDrumMode (true);
    p.setLoopRegion (true, 1.0, 3.0);
    p.setBpm (90.0);
    p.setMetronomeVolume (2.0f);
    p.setMetronome (true, { 0.5, 1.0 }, 0.1);
    p.playPreviewBuffer (EngineTest::constant (1, 100, 0.5f), true);
    p.setPatternLength (32);
    TessikAudioProcessor::PatternGrid grid{};
    grid[0][0] = 1;
    p.setPattern (grid);
    p.setPatternPlaying (true);
    // A sample is stored and then kept as original, so the reset has to empty the working set and
    // the original set separately.
    p.storeBestSample ("Kick", EngineTest::constant (1, 10, 1.0f));
    p.keepSamplesAsOriginal();
    const int clickLength = p.getHighClick().getNumSamples();

    p.resetEngine();

    for (int i = 0; i < 9; ++i)
    {
        const auto u = (size_t) i;
        EXPECT_FALSE (p.getDrumMixer().isMuted ((int) u));
        EXPECT_FALSE (p.getDrumMixer().isSoloed ((int) u));
        EXPECT_FLOAT_EQ (p.getDrumMixer().getPan ((int) u), 0.0f);
        // Channel 2 has its own default threshold, so a reset that wrote one value to all nine
        // channels would fail here.
        EXPECT_FLOAT_EQ (p.getDrumMixer().getGateThreshold ((int) u), i == 2 ? 0.04f : 0.05f) << "channel " << i;
        EXPECT_FLOAT_EQ (p.getDrumMixer().getGateAttackMs ((int) u), 2.0f);
        EXPECT_FLOAT_EQ (p.getDrumMixer().getGateReleaseMs ((int) u), 50.0f);
        EXPECT_TRUE (p.getDrumMixer().getEnvelope ((int) u).isEmpty());
        EXPECT_FLOAT_EQ (p.getDrumMixer().getEnvelopeNormaliser ((int) u), 1.0f);
        EXPECT_FLOAT_EQ (p.getChannelGain (i), 1.0f);
        EXPECT_EQ (p.getChannelAudio ((int) u).getNumSamples(), 0);
    }
    for (int s = 0; s < 4; ++s)
    {
        const auto u = (size_t) s;
        EXPECT_TRUE (p.isStemEnabled ((int) u));
        EXPECT_FLOAT_EQ (p.getStemGain ((int) u), 1.0f);
        EXPECT_FLOAT_EQ (p.getStemPan ((int) u), 0.0f);
        EXPECT_DOUBLE_EQ (p.getStemHeadroomDb ((int) u), 6.0);
    }
    EXPECT_FALSE (p.isDrumMode());
    EXPECT_FALSE (p.isLoopEnabled());
    // -1 means that no seek is waiting; 0 would be a real position, the start of the track.
    EXPECT_DOUBLE_EQ (p.getPendingSeek(), -1.0);
    EXPECT_FALSE (p.isMetronomeOn());
    EXPECT_TRUE (p.getMetronomeBeatTimes().isEmpty());
    EXPECT_EQ (p.getPreviewBufferPosition(), -1);
    EXPECT_EQ (p.getPreviewBuffer().getNumSamples(), 0);
    EXPECT_FALSE (p.isPatternPlaying());
    EXPECT_EQ (p.getPatternLength(), 16);
    EXPECT_EQ (p.getPatternGrid()[0][0], 0);
    EXPECT_TRUE (p.getSampleStore().working().bestSamples.empty());
    EXPECT_TRUE (p.getSampleStore().original().bestSamples.empty());
    EXPECT_DOUBLE_EQ (p.getSessionSampleRate(), 0.0);
    // Left alone by a reset:
    EXPECT_DOUBLE_EQ (p.getBpm(), 90.0);
    EXPECT_FLOAT_EQ (p.getMetronomeVolume(), 2.0f);
    EXPECT_EQ (p.getHighClick().getNumSamples(), clickLength);
}

TEST (ProcessorBasics, ReportsItselfToTheHost)
{
    TessikAudioProcessor p;
    EXPECT_EQ (p.getName(), juce::String ("ZORVEL"));
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getTotalNumInputChannels(), 0);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.getBus (false, 0)->getName(), juce::String ("Output"));

    juce::AudioProcessor::BusesLayout mono, stereo, surround;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    surround.outputBuses.add (juce::AudioChannelSet::create5point1());
    EXPECT_TRUE (p.checkBusesLayoutSupported (mono));
    EXPECT_TRUE (p.checkBusesLayoutSupported (stereo));
    // Mono and stereo are the accepted outputs; 5.1 stands for wider layouts.
    EXPECT_FALSE (p.checkBusesLayoutSupported (surround));
}
