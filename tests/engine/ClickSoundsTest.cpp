/*
 * Checks where the metronome clicks come from: the library folder first, then a library on the
 * desktop, then a synthesised sound. The sources are given different lengths, so the sample count
 * tells which one was used and also whether it was resampled to the engine rate. The last test
 * goes through the processor, which loads its clicks when constructed and again when prepared at a
 * new rate.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include "engine/ClickSounds.h"
#include "core/LibraryLocation.h"
#include <cmath>

namespace
{
struct FallbackCase
{
    double rate;
    int expectedLength;
};
}

class FallbackClick : public ::testing::TestWithParam<FallbackCase>
{
};

TEST_P (FallbackClick, LastsOneHundredMilliseconds)
{
    // The click is mono and starts at exactly zero, so it begins without a jump.
    juce::AudioBuffer<float> b;
    ClickSounds::makeFallbackClick (GetParam().rate, b, 0.25, 0.003);
    EXPECT_EQ (b.getNumChannels(), 1);
    EXPECT_EQ (b.getNumSamples(), GetParam().expectedLength);
    EXPECT_FLOAT_EQ (b.getSample (0, 0), 0.0f);
}

// The length is a tenth of the rate, rounded. At 1 Hz that is 0.1, which would round to no
// samples, hence the minimum of one.
INSTANTIATE_TEST_SUITE_P (Rates, FallbackClick,
                          ::testing::Values (FallbackCase{ 44100.0, 4410 }, FallbackCase{ 48000.0, 4800 },
                                             FallbackCase{ 96000.0, 9600 }, FallbackCase{ 22050.0, 2205 },
                                             FallbackCase{ 105.0, 10 },   // 10.5 rounds to the even neighbour
                                             FallbackCase{ 115.0, 12 },   // 11.5 rounds to the even neighbour
                                             FallbackCase{ 1.0, 1 }));    // at least one sample

TEST (FallbackClickShape, IsTheSameSoundAtEveryRate)
{
    juce::AudioBuffer<float> a, b;
    ClickSounds::makeFallbackClick (44100.0, a, 0.25, 0.003);
    ClickSounds::makeFallbackClick (88200.0, b, 0.25, 0.003);
    // Sample i at 44.1 kHz and sample 2i at 88.2 kHz are the same moment, so the waveform must be
    // a function of time and not of the sample index.
    for (int i : { 5, 50, 500 })
        EXPECT_NEAR (a.getSample (0, i), b.getSample (0, 2 * i), 1e-5f) << i;
}

TEST (ClickLookup, LibraryThenDesktopThenSynthesised)
{
    TestSandbox box;
    EngineTest::ScopedUserFolders folders (box.root());
    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    const auto root = box.file ("Lib/ZORVEL_Library");
    const auto desktop = box.file ("Desktop");
    const auto libraryClick = root.getChildFile ("Metronome/click_high.wav");
    const auto desktopClick = desktop.getChildFile ("ZORVEL_Library/Metronome/click_high.wav");

    // Nothing anywhere: synthesised.
    EXPECT_EQ (ClickSounds::findClick (manager, root, desktop, true, 48000.0).getNumSamples(), 4800);

    // A click file that decodes to nothing counts as missing.
    ASSERT_TRUE (TestAudio::write (libraryClick, juce::AudioBuffer<float> (1, 0), 48000.0));
    // The library file exists but is empty, so 300 samples show that the lookup went on to the
    // desktop. This file already has the engine rate and keeps its length.
    ASSERT_TRUE (TestAudio::write (desktopClick, EngineTest::constant (1, 300, 0.2f), 48000.0));
    EXPECT_EQ (ClickSounds::findClick (manager, root, desktop, true, 48000.0).getNumSamples(), 300);

    // The library's file comes first, resampled to the engine rate.
    ASSERT_TRUE (TestAudio::write (libraryClick, EngineTest::constant (2, 960, 0.3f), 96000.0));
    // 960 samples at 96 kHz last 10 ms, which is 480 at 48 kHz. The desktop file is still there,
    // so getting 480 and not 300 shows the order, and both channels survive the resampling.
    const auto click = ClickSounds::findClick (manager, root, desktop, true, 48000.0);
    EXPECT_EQ (click.getNumSamples(), 480);
    EXPECT_EQ (click.getNumChannels(), 2);

    // The low click has its own file name and its own fallback.
    EXPECT_EQ (ClickSounds::findClick (manager, root, desktop, false, 44100.0).getNumSamples(), 4410);
}

TEST (ClickLookup, ProcessorLoadsClicksFromTheLibraryRoot)
{
    TestSandbox box;
    EngineTest::ScopedUserFolders folders (box.root());
    const auto root = LibraryLocation::ensureLibraryFolders();
    ASSERT_TRUE (TestAudio::write (root.getChildFile ("Metronome/click_low.wav"), EngineTest::constant (1, 1000, 0.5f),
                                   44100.0));
    // The click file must be written before this line, because the constructor does the loading.
    // The lengths here are those of 44.1 kHz; the high click has no file and is synthesised.
    TessikAudioProcessor p;
    EXPECT_EQ (p.getLowClick().getNumSamples(), 1000);
    EXPECT_EQ (p.getHighClick().getNumSamples(), 4410);

    // Doubling the rate doubles both lengths, whether the click was resampled from a file or
    // synthesised anew.
    EngineTest::prepare (p, 88200.0, 256);   // a new rate reloads the clicks
    EXPECT_EQ (p.getLowClick().getNumSamples(), 2000);
    EXPECT_EQ (p.getHighClick().getNumSamples(), 8820);
}
