/*
 * Checks the arithmetic behind the level meters and then paints one meter into an image to see
 * that it is used. The MeterMath functions take the current value and return the next or the drawn
 * one, so they are tested without a component. The meters hold levels, peaks and phase as plain
 * members, which the tests set and read directly.
 */
#include "drumeditor/MeterMath.h"
#include "drumeditor/ui/HorizontalMeter.h"
#include "drumeditor/ui/VolumeMeter.h"
#include <gtest/gtest.h>
#include <cmath>

TEST (MeterMath, BarFractions)
{
    struct Case
    {
        float level, fraction;
    };
    // The bar spans -48 to +6 dB, 54 dB in all, bent by a power of 1.8. At 0 dB that is (48 /
    // 54)^1.8, about 0.81.
    const Case cases[] = {
        { 0.0f, 0.0f },
        { -1.0f, 0.0f },
        { std::pow (10.0f, -48.0f / 20.0f), 0.0f },   // -48 dB: empty
        { 0.0001f, 0.0f },                            // -80 dB clamps to -60
        { 1.0f, std::pow (48.0f / 54.0f, 1.8f) },     // 0 dB
        { 2.0f, 1.0f },                               // +6 dB: full
        { 4.0f, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (MeterMath::barFraction (c.level), c.fraction, 1e-4) << c.level;
}

TEST (MeterMath, PeakColoursAndStemSmoothing)
{
    EXPECT_EQ (MeterMath::peakColour (0.5f), 0xFF4CAF50u);
    // The limits belong to the higher colour: 0.55 and 0.85 have already switched.
    EXPECT_EQ (MeterMath::peakColour (0.55f), 0xFFFBC02Du);
    EXPECT_EQ (MeterMath::peakColour (0.849f), 0xFFFBC02Du);
    EXPECT_EQ (MeterMath::peakColour (0.85f), 0xFFE53935u);

    // A rise is taken at once, a fall goes in small steps from 0.5 to 0.485, and a tiny rest
    // becomes exactly 0.
    EXPECT_FLOAT_EQ (MeterMath::nextStemLevel (0.2f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ (MeterMath::nextStemLevel (0.5f, 0.2f), 0.485f);
    EXPECT_EQ (MeterMath::nextStemLevel (0.001f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ (MeterMath::nextStemPhase (1.0f, 0.0f), 1.0075f);
    // The phase moves by 0.0075 plus a tenth of the level: 0.0075 + 0.05 = 0.0575.
    EXPECT_FLOAT_EQ (MeterMath::nextStemPhase (1.0f, 0.5f), 1.0575f);

    EXPECT_FLOAT_EQ (MeterMath::wrapPosition (-5.0f, 100.0f, 0.02f), 97.0f);
    EXPECT_FLOAT_EQ (MeterMath::wrapPosition (150.0f, 100.0f, 0.5f), 0.0f);
    // A size of 0 gives 0 instead of a position outside an empty area.
    EXPECT_FLOAT_EQ (MeterMath::wrapPosition (1.0f, 0.0f, 0.5f), 0.0f);
}

TEST (Meters, ZeroLevelDrawsNoFillAndFullLevelFillsTheBar)
{
    HorizontalMeter m;
    m.setBounds (0, 0, 204, 21);
    // paint() is called directly on an image, so no window is needed.
    auto render = [&]
    {
        juce::Image image (juce::Image::ARGB, 204, 21, true);
        juce::Graphics g (image);
        m.paint (g);
        return image;
    };
    const auto empty = render();
    const auto bg = empty.getPixelAt (100, 6);
    EXPECT_EQ (bg, juce::Colour (0xFF15171C));

    // Only the left channel is set, so the lower bar shows whether the channels stay apart.
    m.levelL = 2.0f;
    m.peakL = 2.0f;
    const auto full = render();
    EXPECT_GT (full.getPixelAt (190, 6).getRed(), 200) << "the right end of a full bar is red";
    EXPECT_EQ (full.getPixelAt (100, 16), juce::Colour (0xFF15171C)) << "the right bar stays empty";

    VolumeMeter v;
    EXPECT_EQ (v.particles.size(), 20u);
    // Directions have unit length, so a particle's speed does not depend on its heading.
    for (const auto& p : v.particles)
    {
        EXPECT_NEAR (p.dirX * p.dirX + p.dirY * p.dirY, 1.0f, 1e-5);
        EXPECT_GE (p.size, 0.5f);
        EXPECT_LT (p.size, 2.0f);
    }
    v.advance (0.0f);
    EXPECT_FLOAT_EQ (v.phase, 0.0075f) << "an idle meter still drifts";
}
