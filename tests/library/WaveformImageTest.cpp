/*
 * Writes small synthetic audio files into a sandbox folder, has the waveform image made from them,
 * and checks the decoded PNG pixel by pixel. A second, parameterised suite checks which file is
 * picked as the mix, using names alone. The remaining tests cover silence and failure, including
 * that an existing image survives a failed run.
 */
#include "library/WaveformImage.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// The sign flips on every sample, so peak and RMS level both equal the given value and the
// waveform is symmetric about the centre line. At the 8000 Hz used below, 4000 samples last half a
// second.
juce::AudioBuffer<float> constant (float value, int samples = 4000)
{
    juce::AudioBuffer<float> buffer (1, samples);
    for (int i = 0; i < samples; ++i)
        buffer.setSample (0, i, (i % 2 == 0 ? value : -value));
    return buffer;
}

class WaveformImageTest : public testing::Test
{
protected:
    TestSandbox sandbox;
    juce::File folder = sandbox.file ("my_track");

    void SetUp() override { folder.createDirectory(); }

    void writeAudio (const juce::String& name, float level)
    {
        // ASSERT_TRUE leaves only this helper on failure; the calling test records the failure but
        // runs on.
        ASSERT_TRUE (TestAudio::write (folder.getChildFile (name), constant (level), 8000.0, 16));
    }

    juce::Image decoded() const { return juce::ImageFileFormat::loadFrom (folder.getChildFile ("waveform.png")); }

    // Checks one pixel for about 90% opacity and the given colour. The tolerance of 6 out of 255
    // per channel leaves room for rounding.
    static void expectColourAt (const juce::Image& image, int x, int y, juce::uint32 rgb)
    {
        const auto c = image.getPixelAt (x, y);
        const auto expected = juce::Colour (rgb);
        EXPECT_NEAR (c.getFloatAlpha(), 0.9f, 0.02f) << x << "," << y;
        EXPECT_NEAR (c.getRed(), expected.getRed(), 6) << x << "," << y;
        EXPECT_NEAR (c.getGreen(), expected.getGreen(), 6) << x << "," << y;
        EXPECT_NEAR (c.getBlue(), expected.getBlue(), 6) << x << "," << y;
    }
};

TEST_F (WaveformImageTest, FourStemsStackFromTheCentreOutwards)
{
    for (auto* stem : { "bass.flac", "other.flac", "vocals.flac", "drums.flac" })
        writeAudio (stem, 0.25f);
    ASSERT_TRUE (writeWaveformImage (folder));

    const auto image = decoded();
    ASSERT_EQ (image.getWidth(), 400);
    ASSERT_EQ (image.getHeight(), 120);
    // Each stem is a quarter of the normalised total: about 14.3 px per band.
    const std::pair<int, juce::uint32> bands[] = {
        { 7, 0xff1a5bff }, { 21, 0xffff8c00 }, { 35, 0xffff1493 }, { 50, 0xff00e5ff }
    };
    // The full height of 60 / 1.05 = 57.1 px splits into bands ending near 14.3, 28.6, 42.9 and
    // 57.1, so each probe sits close to the middle of its band. Both sides of the centre row are
    // checked for symmetry.
    for (auto [distance, colour] : bands)
    {
        expectColourAt (image, 200, 60 - distance, colour);
        expectColourAt (image, 200, 60 + distance, colour);
    }
    // Rows 1 and 118 lie 59 and 58 px from the centre, just past the 57.1 px peak.
    EXPECT_EQ (image.getPixelAt (200, 1).getAlpha(), 0);   // beyond 60 / 1.05 px
    EXPECT_EQ (image.getPixelAt (200, 118).getAlpha(), 0);
}

TEST_F (WaveformImageTest, MixFileIsDrawnInTheDrumsColour)
{
    writeAudio ("drums.flac", 0.5f);
    // Matches the folder my_track although case and separator differ. Both probes below are 30 px
    // from the centre, where a four-stem stack shows its third colour, so the drums colour there
    // means one undivided shape.
    writeAudio ("My Track.wav", 0.8f);
    EXPECT_EQ (WaveformImage::chooseMixFile (folder).getFileName(), "My Track.wav");
    ASSERT_TRUE (writeWaveformImage (folder));
    const auto image = decoded();
    expectColourAt (image, 100, 30, 0xff00e5ff);
    expectColourAt (image, 100, 90, 0xff00e5ff);
}

struct MixCase
{
    const char* folderName;
    std::vector<const char*> files;
    const char* expected;
};

// GoogleTest calls this to print the parameter; cases that share a folder name print alike.
void PrintTo (const MixCase& c, std::ostream* os)
{
    *os << c.folderName;
}

class MixFileChoice : public testing::TestWithParam<MixCase>
{
};

TEST_P (MixFileChoice, PrefersTheNamedFileThenNonStemsThenDrums)
{
    TestSandbox sandbox;
    const auto folder = sandbox.file (GetParam().folderName);
    folder.createDirectory();
    // The contents are not audio, so the choice can't depend on decoding.
    for (auto* f : GetParam().files)
        folder.getChildFile (f).replaceWithText ("x");
    EXPECT_EQ (WaveformImage::chooseMixFile (folder).getFileName(), juce::String (GetParam().expected));
}

// A file named after the folder wins first, then a file that is no stem, such as intro.wav over
// bass and drums. kick.wav gets no such preference: drums.wav and even bass.flac are chosen ahead
// of it. With no audio file the result is an empty File, whose name is "".
INSTANTIATE_TEST_SUITE_P (
    Cases, MixFileChoice,
    testing::Values (
        MixCase{ "my_track", { "drums.flac", "My Track.mp3", "intro.wav" }, "My Track.mp3" },
        MixCase{ "song", { "drums.flac" }, "drums.flac" },
        MixCase{ "song", { "bass.flac", "drums.flac", "intro.wav" }, "intro.wav" },
        MixCase{ "song", { "bass.flac", "drums.wav", "kick.wav" }, "drums.wav" },
        MixCase{ "song", { "bass.flac", "kick.wav" }, "bass.flac" },
        MixCase{ "drums", { "bass.flac", "drums.flac" }, "drums.flac" },   // the drums stem is never taken by name
        MixCase{ "song", { "readme.txt" }, "" }));

TEST_F (WaveformImageTest, SilentStemsGiveAnEmptyImage)
{
    // Silence is valid input: the write must succeed although there is no level to normalise by.
    for (auto* stem : { "bass.flac", "other.flac", "vocals.flac", "drums.flac" })
        writeAudio (stem, 0.0f);
    ASSERT_TRUE (writeWaveformImage (folder));
    const auto image = decoded();
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_LT (image.getPixelAt (x, y).getAlpha(), 8) << x << "," << y;
}

TEST_F (WaveformImageTest, UndecodableStemKeepsTheOldImage)
{
    for (auto* stem : { "bass.flac", "other.flac", "drums.flac" })
        writeAudio (stem, 0.3f);
    folder.getChildFile ("vocals.flac").replaceWithText ("not audio");
    // A usable mix is present as well, so the test also shows that a broken stem fails the run and
    // is not passed over in favour of the mix.
    writeAudio ("my_track.wav", 0.5f);
    // Plain text stands in for the image, so any rewrite shows up in the comparison.
    folder.getChildFile ("waveform.png").replaceWithText ("old");
    EXPECT_FALSE (writeWaveformImage (folder));
    EXPECT_EQ (folder.getChildFile ("waveform.png").loadFileAsString(), "old");
}

TEST_F (WaveformImageTest, FailuresAreReported)
{
    EXPECT_FALSE (writeWaveformImage (sandbox.file ("missing")));
    EXPECT_FALSE (writeWaveformImage (folder));   // no audio at all
    writeAudio ("mix.wav", 0.5f);
    folder.getChildFile ("waveform.png").createDirectory();   // cannot be replaced
    EXPECT_FALSE (writeWaveformImage (folder));
}
}
