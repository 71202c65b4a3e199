/*
 * These tests write small generated audio files into a sandbox, then check three helpers:
 * conversion to a target sample rate, reduction of a file to a few peak values, and fades at the
 * two ends of a buffer. The conversion tests open a reader through a format manager and hand it
 * over, while the peak tests pass the manager and the file itself. The fade tests work purely in
 * memory. Two parameterised suites hold the length arithmetic in tables, and the single tests
 * cover signal content, empty input, null and unreadable files.
 */
#include <gtest/gtest.h>
#include "core/AudioFileHelpers.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"

namespace
{
std::unique_ptr<juce::AudioFormatReader> openReader (juce::AudioFormatManager& m, const juce::File& f)
{
    // createReaderFor returns an owning raw pointer, or null when no registered format can read
    // the file, so callers assert on the result before using it.
    return std::unique_ptr<juce::AudioFormatReader> (m.createReaderFor (f));
}

struct ResampleCase
{
    // Appended to each failed check, so it states the rule that the row covers.
    const char* fault;
    double fileRate;
    int fileSamples;
    double targetRate;
    int expectedSamples;
};
}

class ReadAudioFileResampled : public ::testing::TestWithParam<ResampleCase>
{
};

TEST_P (ReadAudioFileResampled, ProducesTheConvertedLength)
{
    const auto& c = GetParam();
    TestSandbox box;
    juce::AudioFormatManager manager;
    // A new manager knows no formats; without this call no reader could be created for the file.
    manager.registerBasicFormats();
    const auto file = box.file ("in.wav");
    // The sine takes its length in seconds, so the sample count is divided by the rate: 1001 /
    // 48000 for the fourth row.
    ASSERT_TRUE (
        TestAudio::write (file, TestAudio::sine (440.0, c.fileSamples / c.fileRate, c.fileRate, 2), c.fileRate));

    auto reader = openReader (manager, file);
    ASSERT_NE (reader, nullptr);
    juce::AudioBuffer<float> out;
    EXPECT_TRUE (readAudioFileResampled (reader.get(), out, c.targetRate)) << c.fault;
    EXPECT_EQ (out.getNumSamples(), c.expectedSamples) << c.fault;
    EXPECT_EQ (out.getNumChannels(), 2) << c.fault;
}

// Lengths follow ceil(samples * target / rate): 1001 * 44100 / 48000 = 919.67 gives 920. In the
// second row a real conversion would give 44101 samples, so 44100 shows that the rate difference
// of 0.5 Hz was ignored.
INSTANTIATE_TEST_SUITE_P (
    Lengths, ReadAudioFileResampled,
    ::testing::Values (ResampleCase{ "upsampling must give ceil(n * target / rate)", 44100.0, 44100, 48000.0, 48000 },
                       ResampleCase{ "a rate within 1 Hz must be copied unchanged", 44100.0, 44100, 44100.5, 44100 },
                       ResampleCase{ "a target of 0 means no conversion", 44100.0, 4410, 0.0, 4410 },
                       ResampleCase{ "downsampling rounds the length up", 48000.0, 1001, 44100.0, 920 },
                       ResampleCase{ "doubling the rate doubles the length", 48000.0, 4800, 96000.0, 9600 }));

TEST (ReadAudioFileResampledFile, KeepsTheSignalWhenConverting)
{
    TestSandbox box;
    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    const auto file = box.file ("in.flac");
    ASSERT_TRUE (TestAudio::write (file, TestAudio::sine (100.0, 1.0, 44100.0, 1, 0.5f), 44100.0));
    auto reader = openReader (manager, file);
    ASSERT_NE (reader, nullptr);
    juce::AudioBuffer<float> out;
    readAudioFileResampled (reader.get(), out, 48000.0);
    // Must stop the test on a mismatch, because the reads below index up to 48000 samples.
    ASSERT_EQ (out.getNumSamples(), 48000);
    // A 100 Hz sine sampled at 48 kHz: sample 120 is a quarter period, the peak.
    EXPECT_NEAR (out.getSample (0, 120), 0.5f, 0.01f);
    // The peak over the whole buffer also catches overshoot or a gain error away from sample 120.
    EXPECT_NEAR (out.getMagnitude (0, 0, 48000), 0.5f, 0.01f);
}

TEST (ReadAudioFileResampledFile, EmptyFileGivesEmptyBufferWithItsChannels)
{
    TestSandbox box;
    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    const auto file = box.file ("empty.wav");
    ASSERT_TRUE (TestAudio::write (file, juce::AudioBuffer<float> (2, 0), 44100.0));
    auto reader = openReader (manager, file);
    ASSERT_NE (reader, nullptr);
    // Starts with the wrong shape on purpose: ending at 2 channels and 0 samples proves that the
    // call resized it.
    juce::AudioBuffer<float> out (1, 100);
    readAudioFileResampled (reader.get(), out, 48000.0);
    EXPECT_EQ (out.getNumChannels(), 2);
    EXPECT_EQ (out.getNumSamples(), 0);
}

TEST (ReadAudioFileResampledFile, NullReaderLeavesBufferAlone)
{
    juce::AudioBuffer<float> out (1, 7);
    EXPECT_FALSE (readAudioFileResampled (nullptr, out, 48000.0));
    EXPECT_EQ (out.getNumSamples(), 7);
}

TEST (ReadSegmentPeaks, MoreSegmentsThanSamplesRepeatSamples)
{
    TestSandbox box;
    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    juce::AudioBuffer<float> b (1, 5);
    const float values[] = { 0.1f, -0.2f, 0.3f, -0.4f, 0.5f };
    for (int i = 0; i < 5; ++i)
        b.setSample (0, i, values[i]);
    const auto file = box.file ("five.wav");
    // The tolerance of 1e-5 below is finer than a 16-bit step of about 3e-5, hence 32 bits.
    ASSERT_TRUE (TestAudio::write (file, b, 44100.0, 32));

    // Needs room for one float per requested segment. Peaks are magnitudes, so -0.2 is expected as
    // 0.2.
    float peaks[10]{};
    ASSERT_TRUE (readSegmentPeaks (manager, file, 10, peaks));
    // Segment i starts at floor(5 i / 10) and reads one sample.
    const float expected[] = { 0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.5f, 0.5f };
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR (peaks[i], expected[i], 1e-5f) << "segment " << i;
}

TEST (ReadSegmentPeaks, StereoPeakIsTheMeanOfTheChannels)
{
    TestSandbox box;
    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    // Two segments split the 100 samples at 50, so sample 10 falls in the first and sample 70 in
    // the second. Channels are averaged before the magnitude is taken; the other order would give
    // 0.8 for the first segment instead of 0.
    juce::AudioBuffer<float> b (2, 100);
    b.clear();
    b.setSample (0, 10, 0.8f);
    b.setSample (1, 10, -0.8f);   // cancels out
    b.setSample (0, 70, 0.6f);
    b.setSample (1, 70, 0.2f);   // mean 0.4
    const auto file = box.file ("stereo.wav");
    ASSERT_TRUE (TestAudio::write (file, b, 44100.0, 32));

    float peaks[2]{};
    ASSERT_TRUE (readSegmentPeaks (manager, file, 2, peaks));
    EXPECT_NEAR (peaks[0], 0.0f, 1e-6f);
    EXPECT_NEAR (peaks[1], 0.4f, 1e-6f);
}

TEST (ReadSegmentPeaks, UnreadableOrEmptyFileFails)
{
    TestSandbox box;
    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    float peaks[4]{};
    const auto text = box.file ("not-audio.wav");
    text.replaceWithText ("hello");
    EXPECT_FALSE (readSegmentPeaks (manager, text, 4, peaks));
    const auto empty = box.file ("empty.wav");
    ASSERT_TRUE (TestAudio::write (empty, juce::AudioBuffer<float> (1, 0), 44100.0));
    EXPECT_FALSE (readSegmentPeaks (manager, empty, 4, peaks));
    EXPECT_FALSE (readSegmentPeaks (manager, box.file ("missing.wav"), 4, peaks));
}

namespace
{
struct FadeCase
{
    double rate;
    int length;
    // Fade lengths in samples: 3 ms in and 10 ms out, rounded down (132.3 becomes 132) and each
    // limited to half the buffer.
    int fadeIn;
    int fadeOut;
};
}

class ApplyEdgeFades : public ::testing::TestWithParam<FadeCase>
{
};

TEST_P (ApplyEdgeFades, FadesOverTheExpectedLengths)
{
    const auto& c = GetParam();
    // Filled with ones, so each output sample equals the gain applied to it.
    juce::AudioBuffer<float> b (2, c.length);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), 1.0f, c.length);
    applyEdgeFades (b, c.rate);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_FLOAT_EQ (b.getSample (ch, 0), 0.0f);
        EXPECT_FLOAT_EQ (b.getSample (ch, c.length - 1), 0.0f);
        // The gain rises linearly as i / fadeIn, and the fade-out mirrors it counting back from
        // the last sample. With a fade-out of 441, the integer half is 220 and the expected gain
        // 220 / 441, about 0.499.
        EXPECT_NEAR (b.getSample (ch, c.fadeIn / 2), (float) (c.fadeIn / 2) / c.fadeIn, 1e-6f);
        EXPECT_NEAR (b.getSample (ch, c.length - 1 - c.fadeOut / 2), (float) (c.fadeOut / 2) / c.fadeOut, 1e-6f);
        // With 100 samples the two fades of 50 meet and leave no untouched middle: sample 50
        // already belongs to the fade-out, with gain 49 / 50.
        if (c.fadeIn + c.fadeOut < c.length)
        {
            // Between the fades the signal is untouched.
            EXPECT_FLOAT_EQ (b.getSample (ch, c.fadeIn), 1.0f);
            EXPECT_FLOAT_EQ (b.getSample (ch, c.length - 1 - c.fadeOut), 1.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Lengths, ApplyEdgeFades,
    ::testing::Values (FadeCase{ 48000.0, 100, 50, 50 },   // 3 ms would be 144: capped at half the buffer
                       FadeCase{ 48000.0, 10000, 144, 480 }, FadeCase{ 44100.0, 44100, 132, 441 }));

TEST (ApplyEdgeFadesEdges, BufferWithoutChannelsIsLeftAlone)
{
    juce::AudioBuffer<float> b;
    applyEdgeFades (b, 48000.0);
    EXPECT_EQ (b.getNumChannels(), 0);
    // Half of one sample is 0 in integer arithmetic, so neither fade applies and the value must
    // survive, unlike the zeroed end samples of longer buffers.
    juce::AudioBuffer<float> one (1, 1);
    one.setSample (0, 0, 0.7f);
    applyEdgeFades (one, 48000.0);   // fades of length 0
    EXPECT_FLOAT_EQ (one.getSample (0, 0), 0.7f);
}
