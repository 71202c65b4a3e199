/*
 * Renders blocks through the processor and compares output samples with values worked out by hand.
 * Most inputs are constant-level files, so a settled output sample is the level times the gain and
 * pan factors, with no waveform phase to consider. Stems, drum channels, the preview buffer and
 * the clicks are tested mostly one at a time. In drum mode a silent stem 0 is loaded first, so
 * that the transport has a track to run on and adds nothing to the sum.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include <cmath>

using EngineTest::prepare;
using EngineTest::render;

namespace
{
// The default of one channel matters for the drum tests, where mono and stereo files are placed
// differently.
juce::File writeDc (const TestSandbox& box, const juce::String& name, float value, double seconds, double rate,
                    int channels = 1)
{
    const auto f = box.file (name);
    EXPECT_TRUE (TestAudio::write (f, EngineTest::constant (channels, (int) (seconds * rate), value), rate, 32));
    return f;
}

// Renders until the start fades and gain ramps have settled; returns the last block.
juce::AudioBuffer<float> settle (TessikAudioProcessor& p, int channels, int block = 512, int blocks = 8)
{
    // Eight blocks of 512 are 4096 samples, about 85 ms at 48 kHz. Each call continues from the
    // current position, so repeated calls must fit inside the two-second files; past their end the
    // level would drop to 0.
    juce::AudioBuffer<float> buffer (channels, block);
    for (int i = 0; i < blocks; ++i)
        render (p, buffer);
    return buffer;
}

struct PanCase
{
    const char* fault;
    bool drums;
    int outputs;
    float pan;
    float expectedLeft, expectedRight;   // for a DC input of 0.5
};
}

class GainAndPanLaw : public ::testing::TestWithParam<PanCase>
{
};

// One body serves stems and drum channels, because the same pan position gives them different
// factors.
TEST_P (GainAndPanLaw, ReachesTheOutputWithTheRightFactors)
{
    const auto& c = GetParam();
    TestSandbox box;
    TessikAudioProcessor p;
    if (c.outputs == 1)
    {
        // The layout has to be set before prepare, which sets the processor up for the buses it
        // has at that moment.
        juce::AudioProcessor::BusesLayout mono;
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        ASSERT_TRUE (p.setBusesLayout (mono));
    }
    prepare (p, 48000.0, 512);
    const auto file = writeDc (box, "dc.wav", 0.5f, 2.0, 48000.0);
    if (c.drums)
    {
        // The track is loaded before the channels, since loadAudioFile leaves the drum channels
        // empty.
        ASSERT_TRUE (p.loadAudioFile (writeDc (box, "clock.wav", 0.0f, 2.0, 48000.0).getFullPathName()));
        std::array<juce::String, 9> paths;
        paths[5] = file.getFullPathName();
        p.loadDrumChannels (paths);
        p.setChannelPan (5, c.pan);
        p.setDrumMode (true);
    }
    else
    {
        ASSERT_TRUE (p.loadStems ({}, {}, file.getFullPathName(), {}));
        p.setStemMix (2, true, 0.0f, c.pan);
    }
    p.setPlaying (true);
    const auto out = settle (p, c.outputs);
    EXPECT_NEAR (out.getSample (0, 500), c.expectedLeft, 1e-3f) << c.fault;
    if (c.outputs > 1)
    {
        EXPECT_NEAR (out.getSample (1, 500), c.expectedRight, 1e-3f) << c.fault;
    }
    EXPECT_NEAR (p.getOutputPeakLeft(), c.expectedLeft, 1e-3f);
    if (! c.drums)
    {
        // The stem meter shows the louder of the two sides after panning; with a mono output only
        // the left one counts.
        EXPECT_NEAR (p.getStemPeak (2), juce::jmax (c.expectedLeft, c.outputs > 1 ? c.expectedRight : 0.0f), 1e-3f);
    }
}

// The factors are cos and sin of (pan + 1) * 45 degrees. Stems are scaled by the square root of 2
// as well, so the centre is unity: 0.5 * 0.70711 * 1.41421 = 0.5, and hard left rises to 0.70711.
// Drum channels lack that scaling, so the centre gives 0.35355 and hard left 0.5.
INSTANTIATE_TEST_SUITE_P (
    Table, GainAndPanLaw,
    ::testing::Values (
        PanCase{ "a centred stem must reach the output at unity", false, 2, 0.0f, 0.5f, 0.5f },
        PanCase{ "a stem panned hard left must leave the right side silent", false, 2, -1.0f, 0.70711f, 0.0f },
        PanCase{ "a stem panned hard right must leave the left side silent", false, 2, 1.0f, 0.0f, 0.70711f },
        PanCase{ "a mono output takes the cos factor only", false, 1, 0.0f, 0.5f, 0.0f },
        PanCase{ "a centred drum channel is not boosted", true, 2, 0.0f, 0.35355f, 0.35355f },
        PanCase{ "a drum channel panned left", true, 2, -1.0f, 0.5f, 0.0f },
        PanCase{ "a drum channel on a mono output", true, 1, 0.0f, 0.35355f, 0.0f }));

TEST (RenderMix, StemGainAndDisableApply)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, 48000.0, 512);
    const auto file = writeDc (box, "dc.wav", 0.5f, 2.0, 48000.0);
    ASSERT_TRUE (p.loadStems (file.getFullPathName(), file.getFullPathName(), {}, {}));
    p.setStemMix (0, true, -6.0206f, 0.0f);
    p.setStemMix (1, false, 0.0f, 0.0f);
    p.setPlaying (true);
    const auto out = settle (p, 2);
    // -6.0206 dB halves the 0.5 input to 0.25. If the disabled stem were still mixed in, the
    // result would be 0.75.
    EXPECT_NEAR (out.getSample (0, 100), 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ (p.getStemPeak (1), 0.0f) << "a disabled stem shows no level";
}

// The levels 0.1, 0.2 and 0.4 have a different sum for each combination, so at equal gain the
// output tells which channels are heard.
TEST (RenderMix, SoloAndMuteInDrumMode)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, 48000.0, 512);
    ASSERT_TRUE (p.loadAudioFile (writeDc (box, "clock.wav", 0.0f, 2.0, 48000.0).getFullPathName()));
    std::array<juce::String, 9> paths;
    paths[0] = writeDc (box, "kick.wav", 0.1f, 2.0, 48000.0).getFullPathName();
    paths[1] = writeDc (box, "snare.wav", 0.2f, 2.0, 48000.0).getFullPathName();
    paths[2] = writeDc (box, "hats.wav", 0.4f, 2.0, 48000.0).getFullPathName();
    p.loadDrumChannels (paths);
    p.setDrumMode (true);
    p.setPlaying (true);
    // The factor of a centred drum channel, cos 45 degrees.
    const float k = 0.70711f;

    p.setChannelMuteSolo (0, false, true);
    p.setChannelMuteSolo (1, true, false);
    auto out = settle (p, 2);
    EXPECT_NEAR (out.getSample (0, 300), 0.1f * k, 1e-3f) << "only the soloed kick is heard";

    // Lifting the solo brings back the hats but not the snare, whose mute from above still holds.
    p.setChannelMuteSolo (0, false, false);
    // A muted channel must move with the others, or it would come back out of time when it is
    // unmuted.
    const double before = p.getDrumSource (1).getCurrentPosition();
    out = settle (p, 2);
    EXPECT_NEAR (out.getSample (0, 300), (0.1f + 0.4f) * k, 1e-3f) << "without solo the muted snare is silent";
    EXPECT_GT (p.getDrumSource (1).getCurrentPosition(), before) << "a muted channel keeps advancing";

    p.setChannelGain (2, 0.5f);
    out = settle (p, 2);
    EXPECT_NEAR (out.getSample (0, 300), (0.1f + 0.2f) * k, 1e-3f);
}

TEST (RenderMix, DrumChannelsPlayMonoOnBothSidesAndStereoSideBySide)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, 48000.0, 512);
    ASSERT_TRUE (p.loadAudioFile (writeDc (box, "clock.wav", 0.0f, 2.0, 48000.0).getFullPathName()));
    // 96000 samples are two seconds at 48 kHz, the same length as the other files.
    juce::AudioBuffer<float> sides (2, 96000);
    juce::FloatVectorOperations::fill (sides.getWritePointer (0), 0.5f, 96000);
    juce::FloatVectorOperations::fill (sides.getWritePointer (1), 0.25f, 96000);
    const auto stereo = box.file ("stereo.wav");
    ASSERT_TRUE (TestAudio::write (stereo, sides, 48000.0, 32));
    const auto mono = writeDc (box, "mono.wav", 0.5f, 2.0, 48000.0);
    p.setDrumMode (true);
    p.setPlaying (true);

    // One channel loaded again and again: what it plays follows the file it has now.
    const float k = 0.70711f;
    struct Case
    {
        const char* fault;
        juce::File file;
        float left, right;
    };
    // The mono file comes back after the stereo one to catch a right side left over from the
    // previous load.
    const Case cases[] = {
        { "a mono channel plays on both sides", mono, 0.5f * k, 0.5f * k },
        { "a stereo channel keeps its right side", stereo, 0.5f * k, 0.25f * k },
        { "mono again after stereo", mono, 0.5f * k, 0.5f * k },
    };
    for (const auto& c : cases)
    {
        std::array<juce::String, 9> paths;
        paths[4] = c.file.getFullPathName();
        p.loadDrumChannels (paths);
        // Playback is asked for again after each load, so a case does not rely on the transport
        // having kept running.
        p.setPlaying (true);
        const auto out = settle (p, 2);
        EXPECT_NEAR (out.getSample (0, 300), c.left, 1e-3f) << c.fault;
        EXPECT_NEAR (out.getSample (1, 300), c.right, 1e-3f) << c.fault;
    }
}

TEST (RenderMix, EmptyEngineIsSilentAndMetersRest)
{
    TessikAudioProcessor p;
    prepare (p, 44100.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    EngineTest::constant (2, 256, 0.3f);
    // The buffer starts at 0.3 so that an output left unwritten is not mistaken for silence.
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.3f, 256);
    render (p, buffer);
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
    EXPECT_EQ (p.getOutputPeakLeft(), 0.0f);
    EXPECT_GE (p.getCpuLoadPercent(), 0.0f);

    juce::AudioBuffer<float> empty (2, 0);
    render (p, empty);   // nothing to do, nothing breaks
}

TEST (RenderMix, PreviewBufferPlaysOnceAndFeedsTheAnalyser)
{
    TessikAudioProcessor p;
    prepare (p, 48000.0, 512);
    // 3000 samples end inside the sixth block, so the eight blocks cover the fade, the steady part
    // and the silence after it.
    p.playPreviewBuffer (EngineTest::constant (1, 3000, 0.5f), true);
    juce::AudioBuffer<float> buffer (2, 512);
    std::vector<float> left;
    for (int b = 0; b < 8; ++b)
    {
        render (p, buffer);
        for (int s = 0; s < 512; ++s)
            left.push_back (buffer.getSample (0, s));
        EXPECT_FLOAT_EQ (buffer.getSample (1, 400), buffer.getSample (0, 400)) << "a mono preview feeds both sides";
    }
    EXPECT_EQ (p.getPreviewBufferPosition(), -1);
    EXPECT_FLOAT_EQ (left[0], 0.0f) << "the preview fades in";
    // At 48 kHz the fade takes 192 samples, so sample 1000 is well past it.
    EXPECT_FLOAT_EQ (left[1000], 0.5f);
    EXPECT_FLOAT_EQ (left[2999], 0.5f);
    EXPECT_FLOAT_EQ (left[3000], 0.0f) << "and plays once";
    EXPECT_TRUE (p.isFFTBlockReady()) << "2048 analyser values were collected";
    // 4096 samples have been rendered by now. A second collection would have put silent sample
    // 3548 at index 1500, so 0.5 here shows that the first block is held until it is taken. With
    // 0.5 on both sides, the value also shows an average rather than a plain sum.
    EXPECT_NEAR (p.getFFTData()[1500], 0.5f, 1e-6f) << "the analyser gets the mono sum over the outputs";
    // Index 3000 is beyond the 2048 collected values and has to be zero.
    EXPECT_FLOAT_EQ (p.getFFTData()[3000], 0.0f);
}

TEST (RenderMix, AuditionClickPlaysWithTheMetronomeOff)
{
    TessikAudioProcessor p;
    prepare (p, 44100.0, 512);
    p.setMetronomeVolume (2.0f);
    p.triggerAuditionClick();
    juce::AudioBuffer<float> buffer (2, 512);
    render (p, buffer);
    // The volume of 2 must reach the output as a plain factor, the same on both sides.
    EXPECT_NEAR (buffer.getSample (0, 7), 2.0f * p.getHighClick().getSample (0, 7), 1e-6f);
    EXPECT_NEAR (buffer.getSample (1, 7), 2.0f * p.getHighClick().getSample (0, 7), 1e-6f);
    // The request is used up by the render, so the click is not repeated in the next block.
    EXPECT_FALSE (p.isAuditionClickPending());
}

TEST (RenderMix, MetronomeClicksFollowTheTransportClock)
{
    TestSandbox box;
    TessikAudioProcessor p;
    prepare (p, 48000.0, 480);
    // The track is silent, so any sample that is not 0 must belong to a click.
    ASSERT_TRUE (p.loadAudioFile (writeDc (box, "silent.wav", 0.0f, 2.0, 48000.0).getFullPathName()));
    p.setMetronome (true, { 0.1, 0.3 }, 0.0);
    p.setPlaying (true);
    std::vector<float> left;
    juce::AudioBuffer<float> buffer (2, 480);
    // Fifty blocks of 480 samples are 24000 samples or 0.5 s, enough for both beats.
    for (int b = 0; b < 50; ++b)
    {
        render (p, buffer);
        for (int s = 0; s < 480; ++s)
            left.push_back (buffer.getSample (0, s));
    }
    const auto firstSoundFrom = [&] (size_t from)
    {
        for (size_t i = from; i < left.size(); ++i)
            if (left[i] != 0.0f)
                return (int) i;
        return -1;
    };
    // Beat 0 (accented) at 0.1 s = sample 4800, beat 1 at 0.3 s = sample 14400. The clock
    // is the stem's read position, which runs a few samples ahead of what is heard.
    const int high = firstSoundFrom (0) - 1;   // a click's first sample is 0
    // Starting at 10000 skips the first click near 4800 and stays well before the second near
    // 14400.
    const int low = firstSoundFrom (10000) - 1;
    EXPECT_NEAR (high, 4800, 4);
    EXPECT_NEAR (low, 14400, 4);
    // The fifth sample after the start is compared with both click sounds, which tells an accented
    // beat from a plain one and not merely that something was heard.
    EXPECT_NEAR (left[(size_t) high + 5], p.getHighClick().getSample (0, 5), 1e-6f) << "beat 0 is accented";
    EXPECT_NEAR (left[(size_t) low + 5], p.getLowClick().getSample (0, 5), 1e-6f) << "beat 1 is not";
}
