/*
 * Checks a looping animation of 400 frames that are decoded from PNG bytes on request and held in
 * a small cache. Pixels are compared with those of JUCE's general image loader, and decodeCount()
 * tells a cached request from a fresh decode. The last test drives a whole editor to show that
 * decoding follows painting, not construction.
 */
#include "editor/WelcomeFrames.h"
#include "editor/TessikAudioProcessorEditor.h"
#include "support/FakeEditorServices.h"
#include "support/Snapshots.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

TEST (WelcomeFrames, FourHundredFramesOfTheRightSize)
{
    ASSERT_EQ (WelcomeFrames::count(), 400);
    WelcomeFrames frames;
    for (int i : { 0, 1, 199, 399 })
    {
        const auto image = frames.frame (i);
        ASSERT_TRUE (image.isValid()) << i;
        EXPECT_EQ (image.getWidth(), WelcomeFrames::frameWidth);
        EXPECT_EQ (image.getHeight(), WelcomeFrames::frameHeight);
    }
    Snapshots::write ("editor", "welcome-frame-100", frames.frame (100));

    // Consecutive frames differ (it moves) and the loop closes (frame 400 is frame 0).
    const auto a = frames.frame (10), b = frames.frame (11);
    bool differs = false;
    for (int y = 0; y < 360 && ! differs; y += 7)
        for (int x = 0; x < 600 && ! differs; x += 7)
            differs = a.getPixelAt (x, y) != b.getPixelAt (x, y);
    EXPECT_TRUE (differs);
    // Index 400 is one past the last frame and wraps round: 400 modulo 400 is 0.
    EXPECT_EQ (frames.frame (400).getPixelAt (300, 180), frames.frame (0).getPixelAt (300, 180));
}

TEST (WelcomeFrames, TheFastDecoderGivesTheGeneralDecodersPixels)
{
    WelcomeFrames frames;
    for (int i : { 0, 57, 200, 399 })
    {
        const auto bytes = WelcomeFrames::pngBytes (i);
        const auto reference = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
        const auto image = frames.frame (i);
        ASSERT_TRUE (reference.isValid() && image.isValid()) << i;
        ASSERT_EQ (image.getBounds(), reference.getBounds());
        // Each comparison adds 0 or 1, so a failure reports how many pixels differ.
        int different = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                different += image.getPixelAt (x, y) != reference.getPixelAt (x, y);
        EXPECT_EQ (different, 0) << "frame " << i;
    }
}

TEST (WelcomeFrames, AFrameStillHeldIsNotOverwrittenByALaterOne)
{
    WelcomeFrames frames;
    const auto held = frames.frame (3);
    const auto before = held.getPixelAt (300, 180);
    // Twice the cache size in newer frames pushes frame 3 out. A juce::Image shares its pixel
    // data, so a buffer reused for a later frame would show through `held`.
    for (int i = 4; i < 4 + 2 * WelcomeFrames::cacheSize; ++i)
        frames.frame (i);
    EXPECT_EQ (held.getPixelAt (300, 180), before);
    // A separate decode rules out that `before` was already wrong when it was read.
    const auto bytes = WelcomeFrames::pngBytes (3);
    EXPECT_EQ (before, juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize()).getPixelAt (300, 180));
}

TEST (WelcomeFrames, DecodesOnDemandAndKeepsOnlyAFew)
{
    WelcomeFrames frames;
    EXPECT_EQ (frames.decodeCount(), 0);
    frames.frame (5);
    frames.frame (5);
    EXPECT_EQ (frames.decodeCount(), 1);
    for (int i = 0; i < 20; ++i)
        frames.frame (i);
    // The sweep asks for frame 5 again, which may or may not still be cached, so the count is read
    // here rather than assumed.
    const int afterSweep = frames.decodeCount();
    frames.frame (0);   // long evicted
    EXPECT_EQ (frames.decodeCount(), afterSweep + 1);
    frames.frame (19);   // still cached
    EXPECT_EQ (frames.decodeCount(), afterSweep + 1);
}

TEST (WelcomeFrames, AnEditorDecodesNoFrameUntilItPaints)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    EXPECT_EQ (editor.getWelcomeFrames().decodeCount(), 0);
    for (int i = 0; i < 30; ++i)
    {
        // Called directly, so no message loop is needed; the snapshot then forces a paint.
        editor.timerCallback();
        editor.createComponentSnapshot (editor.getLocalBounds());
    }
    // At most one decode per paint; the lower bound proves that painting reached a frame at all.
    EXPECT_LE (editor.getWelcomeFrames().decodeCount(), 30);
    EXPECT_GE (editor.getWelcomeFrames().decodeCount(), 1);
}
