#include "engine/BeatTracker.h"
#include "engine/MeasureTempo.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>

namespace
{
BeatTracker::Input inputAt (double start, double tempo, double length, bool pivot = false)
{
    BeatTracker::Input in;
    in.start = start;
    in.startIsPivot = pivot;
    in.beat = 60.0 / tempo;
    in.bar = 4.0 * in.beat;
    in.trackLength = length;
    return in;
}

TempoHits kicksAt (std::vector<double> kicks)
{
    return TempoHits (kicks, {}, {}, kicks);
}

const BeatTracker::Bar* barNear (const BeatTracker::Result& r, double t)
{
    for (const auto& b : r.bars)
        if (std::abs (b.start - t) < 0.2)
            return &b;
    return nullptr;
}
}

TEST (BeatTracker, WithoutHitsEveryBarIsAMissAtTheNominalLength)
{
    const auto r = BeatTracker::runBeatTracker (TempoHits(), inputAt (1.0, 120.0, 9.0));
    ASSERT_FALSE (r.bars.empty());
    EXPECT_DOUBLE_EQ (r.primaryAnchor, 1.0);
    EXPECT_TRUE (r.secondaryAnchors.isEmpty());
    EXPECT_DOUBLE_EQ (r.bars.front().start, -1.0);   // one bar before 0 s
    EXPECT_DOUBLE_EQ (r.bars.back().start, 13.0);    // bars go on while they start by L + 2 bars
    for (size_t i = 0; i < r.bars.size(); ++i)
    {
        EXPECT_EQ (r.bars[i].type, juce::String (r.bars[i].start == 1.0 ? "A1" : "MISS")) << i;
        EXPECT_DOUBLE_EQ (r.bars[i].smoothedLength, 2.0);
        if (i > 0)
        {
            EXPECT_NEAR (r.bars[i].start - r.bars[i - 1].start, 2.0, 1e-12);
        }
    }
}

TEST (BeatTracker, SnapToleranceIsFiftyMillisecondsInclusive)
{
    struct Case
    {
        double kick;
        bool taken;
    };
    const Case cases[] = { { 3.05, true }, { 2.95, true }, { 3.0501, false }, { 2.9499, false } };
    for (const auto& c : cases)
    {
        const auto r = BeatTracker::runBeatTracker (kicksAt ({ 1.0, c.kick }), inputAt (1.0, 120.0, 4.0));
        const auto* second = barNear (r, 3.0);
        ASSERT_NE (second, nullptr);
        EXPECT_EQ (second->type, juce::String (c.taken ? "SNAP" : "MISS")) << c.kick;
        EXPECT_DOUBLE_EQ (second->start, c.taken ? c.kick : 3.0) << c.kick;
    }
}

TEST (BeatTracker, MeasuredBarLengthsAreClampedIntoTheWindow)
{
    // A 0.25 s bar (960 bpm): a hit 0.047 s late measures 1.19 bars, kept as 1.06 bars.
    const auto r = BeatTracker::runBeatTracker (kicksAt ({ 0.5, 0.796875 }), inputAt (0.5, 960.0, 1.0));
    const auto* snap = barNear (r, 0.796875);
    ASSERT_NE (snap, nullptr);
    ASSERT_EQ (snap->type, juce::String ("SNAP"));
    ASSERT_EQ (snap->tempoHistory.size(), 2u);
    EXPECT_NEAR (snap->tempoHistory[0], 960.0, 1e-9);
    EXPECT_NEAR (snap->tempoHistory[1], 240.0 / (1.06 * 0.25), 1e-9);
    EXPECT_NEAR (snap->smoothedLength, 0.6 * 0.265 + 0.4 * 0.25, 1e-12);
}

TEST (BeatTracker, SmoothingWeighsTheLastThreeBarLengths)
{
    struct Case
    {
        std::vector<double> history;
        double expected;
    };
    const Case cases[] = {
        { {}, 2.1 },
        { { 2.2 }, 2.2 },
        { { 2.0, 2.2 }, 0.6 * 2.2 + 0.4 * 2.0 },
        { { 2.0, 2.1, 2.2 }, 2.13 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (BeatTracker::smoothedLength (c.history, 2.1), c.expected, 1e-12);

    // Through the tracker: nominal 2.1 s, then bars of 2.08, 2.1 and 2.12 s; the nominal
    // bar has left the history by the third.
    const auto r = BeatTracker::runBeatTracker (kicksAt ({ 1.0, 3.08, 5.18, 7.30 }), inputAt (1.0, 240.0 / 2.1, 6.0));
    const auto* third = barNear (r, 7.30);
    ASSERT_NE (third, nullptr);
    EXPECT_EQ (third->type, juce::String ("SNAP"));
    EXPECT_NEAR (third->smoothedLength, 0.5 * 2.12 + 0.3 * 2.1 + 0.2 * 2.08, 1e-9);
    EXPECT_EQ (third->tempoHistory.size(), 3u);
}

TEST (BeatTracker, RelocksAfterTwoMissesAndMovesTheMissedBars)
{
    // Nominal bar 2.0 s. After two misses the third prediction (7.0 s) allows 0.125 s.
    {
        const auto r = BeatTracker::runBeatTracker (kicksAt ({ 1.0, 7.09 }), inputAt (1.0, 120.0, 8.0));
        const auto* a2 = barNear (r, 7.09);
        ASSERT_NE (a2, nullptr);
        EXPECT_EQ (a2->type, juce::String ("A2+"));
        EXPECT_DOUBLE_EQ (a2->start, 7.09);
        const auto* gap1 = barNear (r, 3.0);
        const auto* gap2 = barNear (r, 5.0);
        ASSERT_TRUE (gap1 != nullptr && gap2 != nullptr);
        EXPECT_EQ (gap1->type, juce::String ("GAP"));
        EXPECT_EQ (gap2->type, juce::String ("GAP"));
        EXPECT_NEAR (gap1->start, 3.03, 1e-12);
        EXPECT_NEAR (gap2->start, 5.06, 1e-12);
        EXPECT_NEAR (gap1->smoothedLength, 2.03, 1e-12);
        EXPECT_EQ (r.secondaryAnchors, juce::Array<double> ({ 7.09 }));
        // The bar after the re-lock is predicted from the re-locked length.
        const auto* next = barNear (r, 9.12);
        ASSERT_NE (next, nullptr);
        EXPECT_NEAR (next->start, 9.12, 1e-9);
    }
    // 0.3 s late is outside 0.125 s: a third miss, nothing moves.
    {
        const auto r = BeatTracker::runBeatTracker (kicksAt ({ 1.0, 7.3 }), inputAt (1.0, 120.0, 8.0));
        for (double t : { 3.0, 5.0, 7.0 })
        {
            const auto* b = barNear (r, t);
            ASSERT_NE (b, nullptr);
            EXPECT_EQ (b->type, juce::String ("MISS")) << t;
            EXPECT_DOUBLE_EQ (b->start, t);
        }
        EXPECT_TRUE (r.secondaryAnchors.isEmpty());
    }
}

TEST (BeatTracker, BackwardPassRelocksTowardsZero)
{
    // Anchor at 9 s; bars back at 7 and 5 s have no hit; a hit at 2.91 s re-locks.
    const auto r = BeatTracker::runBeatTracker (kicksAt ({ 2.91, 9.0 }), inputAt (9.0, 120.0, 10.0));
    const auto* a2 = barNear (r, 2.91);
    ASSERT_NE (a2, nullptr);
    EXPECT_EQ (a2->type, juce::String ("A2+"));
    EXPECT_NEAR (barNear (r, 7.0)->start, 9.0 - 2.03, 1e-12);
    EXPECT_NEAR (barNear (r, 5.0)->start, 9.0 - 4.06, 1e-12);
    EXPECT_EQ (barNear (r, 7.0)->type, juce::String ("GAP"));
    EXPECT_LT (r.bars.front().start, 0.0);
    EXPECT_GE (r.bars[1].start, 0.0);
}

TEST (BeatTracker, APivotWithoutAHitStaysAndWidensTheFirstPrediction)
{
    const TempoHits hits = kicksAt ({ 1.1, 3.09 });
    // Without a pivot the anchor is searched within 0.3 beat among all hits.
    const auto free = BeatTracker::runBeatTracker (hits, inputAt (1.0, 120.0, 4.0, false));
    EXPECT_DOUBLE_EQ (free.primaryAnchor, 1.1);
    EXPECT_EQ (barNear (free, 3.09)->type, juce::String ("SNAP"));
    EXPECT_TRUE (free.secondaryAnchors.isEmpty());

    // A pivot stays where it is and counts as one miss: 0.1 s tolerance at 3.0 s.
    const auto pivot = BeatTracker::runBeatTracker (hits, inputAt (1.0, 120.0, 4.0, true));
    EXPECT_DOUBLE_EQ (pivot.primaryAnchor, 1.0);
    const auto* second = barNear (pivot, 3.09);
    ASSERT_NE (second, nullptr);
    EXPECT_DOUBLE_EQ (second->start, 3.09);
    EXPECT_EQ (second->type, juce::String ("A2+"));
    EXPECT_EQ (pivot.secondaryAnchors, juce::Array<double> ({ 3.09 }));
}

TEST (BeatTracker, UnusableLengthsGiveNoBarsAndFarStartsStayBounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bar : { 0.0, -2.0, nan, inf })
    {
        auto in = inputAt (1.0, 120.0, 10.0);
        in.bar = bar;
        EXPECT_TRUE (BeatTracker::runBeatTracker (kicksAt ({ 1.0, 3.0 }), in).bars.empty()) << bar;
    }
    for (double length : { nan, inf })
        EXPECT_TRUE (BeatTracker::runBeatTracker (TempoHits(), inputAt (1.0, 120.0, length)).bars.empty());

    // A start a billion seconds away keeps its phase and gives the bars of a near start.
    for (double start : { 1.0e9 + 1.0, -1.0e9 + 1.0 })
    {
        const auto r = BeatTracker::runBeatTracker (TempoHits(), inputAt (start, 120.0, 20.0));
        ASSERT_FALSE (r.bars.empty());
        EXPECT_LT (r.bars.size(), 40u);
        for (const auto& b : r.bars)
            if (b.start >= 0.0 && b.start <= 20.0)
            {
                EXPECT_DOUBLE_EQ (std::fmod (b.start, 2.0), 1.0) << start;
            }
    }
}

TEST (BeatTracker, RandomHitSetsGiveAnOrderedBoundedBarList)
{
    std::mt19937 rng (2024);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    for (int trial = 0; trial < 150; ++trial)
    {
        const double L = 20.0 + 200.0 * unit (rng);
        const double tempo = 60.0 + 140.0 * unit (rng);
        const double bar = 240.0 / tempo;

        // Mostly on a jittered grid, plus random extra hits.
        std::vector<double> kicks, snares, all;
        const double jitter = 0.08 * unit (rng);
        for (double t = bar * unit (rng); t < L; t += 60.0 / tempo)
        {
            if (unit (rng) < 0.3)
                continue;
            const double x = t + jitter * (unit (rng) - 0.5);
            (unit (rng) < 0.5 ? kicks : snares).push_back (x);
            all.push_back (x);
        }
        for (int i = (int) (40 * unit (rng)); --i >= 0;)
            all.push_back (L * unit (rng));
        const TempoHits hits (kicks, snares, {}, all);

        const auto in = inputAt (L * unit (rng), tempo, L, unit (rng) < 0.3);
        const auto r = BeatTracker::runBeatTracker (hits, in);
        ASSERT_GE (r.bars.size(), 2u);

        int belowZero = 0, anchors = 0;
        for (size_t i = 0; i < r.bars.size(); ++i)
        {
            const auto& b = r.bars[i];
            EXPECT_TRUE (MeasureTempo::isKnownType (b.type) && b.type != "STATIC") << b.type;
            belowZero += b.start < 0.0 ? 1 : 0;
            anchors += b.type == "A1" ? 1 : 0;
            if (i > 0)
            {
                EXPECT_GT (b.start, r.bars[i - 1].start) << "trial " << trial << " bar " << i;
            }
        }
        EXPECT_EQ (belowZero, 1) << "trial " << trial;
        EXPECT_LT (r.bars.front().start, 0.0);
        EXPECT_EQ (anchors, 1);
        EXPECT_GT (r.bars.back().start, L);
        // The loop stops once the next bar would start more than two bars past the end;
        // the last one placed may overshoot by the window and the widest tolerance.
        EXPECT_LE (r.bars.back().start, L + 2.0 * bar + 0.12 * bar + 0.125 * 1.06 * bar) << "trial " << trial;
        // The bar count is bounded by the span: every step moves by most of a bar.
        EXPECT_LE ((double) r.bars.size(), (L + 4.0 * bar) / (0.8 * bar) + 2.0);
    }
}
