/*
 * Checks the maths behind an equaliser view: converting between pixels and frequency or gain,
 * dragging and picking the three band handles, spectrum levels, the response curve, and putting
 * stored bands in order. The cases share one set of rules: frequencies stay within 20 Hz to 20
 * kHz, gains within 15 dB either way, and bands rise with gaps of at least 50 Hz. Many cases sit
 * on an edge or pass bad input such as NaN or an empty view. The last test takes the ordering rule
 * through saving and loading pad settings.
 */
#include "extractor/EqViewMath.h"
#include "extractor/PadTable.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace EqViewMath;

TEST (EqViewMath, MappingsAtEdgesAndOnEmptyViews)
{
    // The axis is logarithmic: 632.456 Hz is the geometric mean of 20 and 20000, so it lands at
    // 150, half the width. Frequencies out of range stop at the edges, while NaN, 0 Hz and widths
    // of zero or less give 0.
    const struct
    {
        float f, w, x;
    } toX[] = {
        { 20.0f, 300.0f, 0.0f },  { 20000.0f, 300.0f, 300.0f }, { 632.456f, 300.0f, 150.0f },
        { 5.0f, 300.0f, 0.0f },   { 90000.0f, 300.0f, 300.0f }, { 1000.0f, 0.0f, 0.0f },
        { 1000.0f, -5.0f, 0.0f }, { NAN, 300.0f, 0.0f },        { 0.0f, 300.0f, 0.0f },
    };
    for (const auto& c : toX)
        EXPECT_NEAR (frequencyToX (c.f, c.w), c.x, 0.01f) << c.f << " in " << c.w;

    EXPECT_NEAR (xToFrequency (0.0f, 300.0f), 20.0f, 1e-3f);
    EXPECT_NEAR (xToFrequency (300.0f, 300.0f), 20000.0f, 0.5f);
    EXPECT_NEAR (xToFrequency (-50.0f, 300.0f), 20.0f, 1e-3f);
    // Only a finite result is required for these widths, because the value has no meaning in such
    // a view.
    for (float w : { 0.0f, 1.0f, -1.0f })
        EXPECT_TRUE (std::isfinite (xToFrequency (10.0f, w))) << w;

    // Gain is linear and upside down, since y grows downwards: the top is +15 dB, the middle 0 and
    // the bottom -15. A view of no height gives 0 dB, with no division by it.
    EXPECT_FLOAT_EQ (gainToY (15.0f, 90.0f), 0.0f);
    EXPECT_FLOAT_EQ (gainToY (0.0f, 90.0f), 45.0f);
    EXPECT_FLOAT_EQ (gainToY (-15.0f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ (yToGain (-40.0f, 90.0f), 15.0f);
    EXPECT_FLOAT_EQ (yToGain (400.0f, 90.0f), -15.0f);
    EXPECT_FLOAT_EQ (yToGain (10.0f, 0.0f), 0.0f);
}

TEST (EqViewMath, DragKeepsBandsInOrderWithGaps)
{
    const float W = 300.0f, H = 90.0f;
    // The limits follow from the default low band at 100 Hz and mid band at 1000 Hz: mid stops at
    // 100 + 50 = 150, low at 1000 - 50 = 950 and high at 1050. A y of 45 is half the height and
    // keeps the gain at 0 dB.
    const struct
    {
        const char* what;
        int band;
        float x, y;
        float freq, gain;
    } cases[] = {
        { "mid left of low stops 50 Hz above it", 1, 0.0f, 45.0f, 150.0f, 0.0f },
        { "high past the right edge stops at 20 kHz", 2, 500.0f, 45.0f, 20000.0f, 0.0f },
        { "above the top gives +15 dB", 0, 0.0f, -30.0f, 20.0f, 15.0f },
        { "below the bottom gives -15 dB", 0, 0.0f, 200.0f, 20.0f, -15.0f },
        { "low right of mid stops 50 Hz below it", 0, 300.0f, 45.0f, 950.0f, 0.0f },
        { "high left of mid stops 50 Hz above it", 2, 0.0f, 45.0f, 1050.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        // Each row starts from fresh defaults, as dragBand changes the bands in place and one drag
        // would shift the next row's limits.
        auto bands = defaultBands();
        ASSERT_TRUE (dragBand (bands, c.band, c.x, c.y, W, H)) << c.what;
        EXPECT_NEAR (bands[(size_t) c.band].frequency, c.freq, 0.5f) << c.what;
        EXPECT_FLOAT_EQ (bands[(size_t) c.band].gainDb, c.gain) << c.what;
    }

    auto bands = defaultBands();
    EXPECT_FALSE (dragBand (bands, -1, 10.0f, 10.0f, W, H));
    EXPECT_FALSE (dragBand (bands, 1, 10.0f, 10.0f, 0.0f, H));
    EXPECT_FALSE (dragBand (bands, 1, 10.0f, 10.0f, W, 0.0f));
    EXPECT_FALSE (dragBand (bands, 1, NAN, 10.0f, W, H));
}

TEST (EqViewMath, PickingHandles)
{
    const float W = 300.0f, H = 90.0f;
    auto bands = defaultBands();
    const float lowX = frequencyToX (100.0f, W);
    EXPECT_EQ (pickBand (bands, lowX, 45.0f, W, H), 0);
    EXPECT_EQ (pickBand (bands, lowX, 45.0f + 25.0f, W, H), -1);
    bands[1].frequency = 150.0f;   // two handles within 20 px: the lower band wins
    // 100 Hz and 150 Hz lie about 17.6 px apart at this width, so the point halfway is 8.8 px from
    // both handles and only the tie rule decides.
    EXPECT_EQ (pickBand (bands, (lowX + frequencyToX (150.0f, W)) / 2.0f, 45.0f, W, H), 0);
    EXPECT_EQ (pickBand (bands, 0.0f, 0.0f, 0.0f, 0.0f), -1);
}

TEST (EqViewMath, SpectrumBandsRiseAtOnceAndDecay)
{
    EXPECT_EQ (centreBin (0), 0);
    EXPECT_EQ (centreBin (127), 928);
    EXPECT_EQ (halfWidth (29), 1);
    EXPECT_EQ (halfWidth (30), 2);
    EXPECT_EQ (halfWidth (80), 4);
    EXPECT_FLOAT_EQ (displayLevel (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (displayLevel (2048.0f), 1.0f);              // 0 dB clamps to 1
    EXPECT_NEAR (displayLevel (2048.0f * 0.01f), 0.4f, 1e-4f);   // -40 dB

    std::array<float, numDisplayBands> spectrum{};
    std::vector<float> loud ((size_t) numBins, 2048.0f);
    // The loud block fills all the bins, so a band's level does not depend on which bins it reads.
    EXPECT_TRUE (updateSpectrum (spectrum, loud.data()));
    EXPECT_NEAR (spectrum[10], 0.9f, 1e-6f);   // risen to 1 and decayed in the same tick
    int ticks = 0;
    while (spectrum[10] > 0.0f && ticks < 1000)
    {
        // A null pointer means no new block has arrived, so the bands only decay.
        updateSpectrum (spectrum, nullptr);
        ++ticks;
    }
    EXPECT_EQ (spectrum[10], 0.0f);
    // The first update left 0.9, so 50 more ticks reach 0.9^51, about 0.0046, which is cut to 0.
    // One tick earlier the level is about 0.0052 and still shows.
    EXPECT_EQ (ticks, 50);   // 0.9^51 < 0.005 <= 0.9^50
    // With the bands at 0 and no new block nothing changes, and the result says so.
    EXPECT_FALSE (updateSpectrum (spectrum, nullptr));
}

TEST (EqViewMath, ResponseFlatAtZeroGain)
{
    const auto bands = defaultBands();
    for (float f : { 20.0f, 100.0f, 1000.0f, 20000.0f })
        EXPECT_FLOAT_EQ (responseDb (bands, f), 0.0f);
    auto lifted = bands;
    lifted[0].gainDb = 6.0f;
    EXPECT_FLOAT_EQ (responseDb (lifted, 50.0f), 6.0f);   // a shelf below its frequency
}

TEST (EqViewMath, SessionBandsArePutInOrder)
{
    // Clamping comes before spacing: 50000 and 60000 both become 20000, and the middle band is
    // then pushed down to 19950 to keep its gap. Three bands at 1000 are spread upwards instead,
    // to 1050 and 1100.
    const struct
    {
        const char* what;
        EqBands in;
        float f0, f1, f2;
    } cases[] = {
        { "in order stays", { EqBand{ 100, 0 }, EqBand{ 1000, 0 }, EqBand{ 8000, 0 } }, 100, 1000, 8000 },
        { "crossed are sorted", { EqBand{ 8000, 0 }, EqBand{ 100, 0 }, EqBand{ 1000, 0 } }, 100, 1000, 8000 },
        { "too close get gaps", { EqBand{ 1000, 0 }, EqBand{ 1000, 0 }, EqBand{ 1000, 0 } }, 1000, 1050, 1100 },
        { "out of range are clamped", { EqBand{ 1, 0 }, EqBand{ 50000, 0 }, EqBand{ 60000, 0 } }, 20, 19950, 20000 },
        { "non-finite take defaults", { EqBand{ NAN, 0 }, EqBand{ INFINITY, 0 }, EqBand{ 8000, 0 } }, 100, 1000, 8000 },
    };
    for (const auto& c : cases)
    {
        const auto b = orderedBands (c.in);
        EXPECT_NEAR (b[0].frequency, c.f0, 0.01f) << c.what;
        EXPECT_NEAR (b[1].frequency, c.f1, 0.01f) << c.what;
        EXPECT_NEAR (b[2].frequency, c.f2, 0.01f) << c.what;
    }
    // Gains beyond the range stop at its ends, and a NaN gain becomes 0 dB.
    EqBands loud{ EqBand{ 100, 40 }, EqBand{ 1000, NAN }, EqBand{ 8000, -99 } };
    const auto b = orderedBands (loud);
    EXPECT_EQ (b[0].gainDb, 15.0f);
    EXPECT_EQ (b[1].gainDb, 0.0f);
    EXPECT_EQ (b[2].gainDb, -15.0f);
}

// The frequencies 9000, 50 and 30000 are both crossed and out of range, and they go through the
// saved form unchanged by hand. The checks ask for order and range, not for exact values.
TEST (EqViewMath, SavedPadsLoadWithOrderedBands)
{
    auto grid = defaultPadSettingsGrid();
    grid[3][1].eqLowFreq = 9000.0f;
    grid[3][1].eqMidFreq = 50.0f;
    grid[3][1].eqHighFreq = 30000.0f;
    const auto loaded = padSettingsFromVar (padSettingsToVar (grid));
    const auto& r = loaded[3][1];
    EXPECT_LT (r.eqLowFreq, r.eqMidFreq);
    EXPECT_LT (r.eqMidFreq, r.eqHighFreq);
    EXPECT_LE (r.eqHighFreq, 20000.0f);
    EXPECT_GE (r.eqLowFreq, 20.0f);
}
