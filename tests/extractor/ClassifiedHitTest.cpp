#include "extractor/ClassifiedHit.h"
#include <gtest/gtest.h>

namespace
{
// An envelope of 1000 frames over 10 s (one frame per 10 ms) with given peaks at given times.
std::vector<double> envelopeWithPeaks (const std::vector<std::pair<double, double>>& peaks)
{
    std::vector<double> env (1000, 0.0);
    for (auto [t, v] : peaks)
        env[(size_t) (t * 100.0)] = v;
    return env;
}

struct Expect
{
    int hitClass;
    bool overlapped;
};

void expectClasses (const std::vector<ClassifiedHit>& got, const std::vector<Expect>& expected)
{
    ASSERT_EQ (got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ (got[i].hitClass, expected[i].hitClass) << "hit " << i;
        EXPECT_EQ (got[i].overlapped, expected[i].overlapped) << "hit " << i;
    }
}
}

TEST (HitClassification, EmptyListGivesEmptyResult)
{
    EXPECT_TRUE (classifyDrumHits ("Kick", {}, {}, {}, {}, 0.85f, envelopeWithPeaks ({}), 10.0).empty());
}

TEST (HitClassification, ClassesFromEnvelopePeaks)
{
    // Kick hits far apart, peaks 1.0, 0.9, 0.5, 0.2 and a hit at exactly 0.8 of the loudest.
    const std::vector<double> times{ 1.0, 2.0, 3.0, 4.0, 5.0 };
    const auto env = envelopeWithPeaks ({ { 1.0, 1.0 }, { 2.0, 0.9 }, { 3.0, 0.5 }, { 4.0, 0.2 }, { 5.0, 0.8 } });
    const auto got = classifyDrumHits ("Kick", times, {}, {}, {}, 0.4f, env, 10.0);
    expectClasses (got, { { 0, false }, { 0, false }, { 2, false }, { 1, false }, { 0, false } });
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ (got[i].time, times[i]);

    // Just below 0.8 of the loudest is usable.
    const auto below = classifyDrumHits ("Kick", { 1.0, 2.0 }, {}, {}, {}, 0.4f,
                                         envelopeWithPeaks ({ { 1.0, 1.0 }, { 2.0, 0.7999 } }), 10.0);
    expectClasses (below, { { 0, false }, { 2, false } });
}

TEST (HitClassification, SingleHitAgainstTheFloor)
{
    struct Case
    {
        double peak;
        float sensitivity;
        int expected;
    };
    const Case cases[] = {
        { 1.0e-4, 0.85f, 0 },   // equal to both maxima: clean
        { 0.5, 0.85f, 0 },
        { 5.0e-5, 0.85f, 1 },   // 0.85 x 1e-4 > 5e-5: rejected
        { 5.0e-5, 0.4f, 2 },    // not rejected, but below 0.8 of the 1e-4 floor
    };
    for (const auto& c : cases)
    {
        const auto got = classifyDrumHits ("Kick", { 2.0 }, {}, {}, {}, c.sensitivity,
                                           envelopeWithPeaks ({ { 2.0, c.peak } }), 10.0);
        ASSERT_EQ (got.size(), 1u);
        EXPECT_EQ (got[0].hitClass, c.expected) << c.peak << " " << c.sensitivity;
    }
}

TEST (HitClassification, WithoutEnvelopeEverythingIsRejectedUnlessSensitivityIsZero)
{
    const std::vector<double> times{ 1.0, 2.0, 3.0 };
    for (const auto& env : { std::vector<double>(), envelopeWithPeaks ({ { 1.0, 1.0 } }) })
    {
        const double duration = env.empty() ? 10.0 : 0.0;   // no envelope, or no duration
        for (const auto& h : classifyDrumHits ("Snare", times, {}, {}, {}, 0.01f, env, duration))
            EXPECT_EQ (h.hitClass, 1);
        for (const auto& h : classifyDrumHits ("Snare", times, {}, {}, {}, 0.0f, env, duration))
            EXPECT_EQ (h.hitClass, 2);
    }
}

TEST (HitClassification, OwnChannelSpacingUsesTheDrumsDecayAndGuard)
{
    struct Case
    {
        const char* drum;
        double gap;
        bool overlapped;
    };
    const Case cases[] = {
        { "Snare", 0.26, true },    { "Snare", 0.28, false }, { "Clap", 0.26, true },     { "CLAP", 0.28, false },
        { "Hi-Hats", 0.12, true },  { "hats", 0.14, false },  { "Open Hat", 0.62, true }, { "OPEN_HAT", 0.64, false },
        { "openhat", 0.62, true },  { "Toms", 0.33, true },   { "Toms", 0.35, false },    { "Ride", 0.62, true },
        { "Ride", 0.64, false },    { "Crash", 0.63, true },  { "Crash", 0.65, false },   { "Shaker", 0.14, true },
        { "Shakers", 0.16, false }, { "Kick", 0.23, true },   { "Kick", 0.25, false },    { "Hi Hats", 0.23, true },
        { "Hi Hats", 0.25, false },   // no row of its own: the default
    };
    for (const auto& c : cases)
    {
        const std::vector<double> times{ 2.0, 2.0 + c.gap };
        const auto env = envelopeWithPeaks ({ { 2.0, 1.0 }, { 2.0 + c.gap, 1.0 } });
        const auto got = classifyDrumHits (c.drum, times, {}, {}, {}, 0.4f, env, 10.0);
        ASSERT_EQ (got.size(), 2u);
        EXPECT_EQ (got[0].overlapped, c.overlapped) << c.drum << " " << c.gap;
        EXPECT_EQ (got[1].overlapped, c.overlapped) << c.drum << " " << c.gap;
    }
}

TEST (HitClassification, CoincidenceWithMaskingChannels)
{
    struct Case
    {
        const char* drum;
        int maskList;
        double maskTime;
        bool overlapped;
    };
    // maskList: 0 kick, 1 snare, 2 toms. The hit lies at 0.035 s, so the first two rows sit
    // exactly on and just beyond the tolerance.
    const Case cases[] = {
        { "Kick", 1, 0.0, true },      { "Kick", 1, -0.0001, false },   { "Kick", 2, 0.05, true },
        { "Kick", 0, 0.035, false },   { "Snare", 0, 0.04, true },      { "Snare", 2, 0.04, true },
        { "Snare", 1, 0.035, false },  { "Clap", 0, 0.04, true },       { "Hi-Hats", 0, 0.035, true },
        { "Hi-Hats", 1, 0.035, true }, { "Hi-Hats", 2, 0.035, true },   { "Shaker", 1, 0.035, true },
        { "Shaker", 0, 0.035, false }, { "Toms", 0, 0.035, true },      { "Toms", 1, 0.035, true },
        { "Toms", 2, 0.035, false },   { "Open Hat", 0, 0.035, false }, { "Ride", 1, 0.035, false },
        { "Crash", 2, 0.035, false },  { "Hi Hats", 0, 0.035, false },
    };
    for (const auto& c : cases)
    {
        std::vector<double> lists[3];
        lists[c.maskList] = { c.maskTime };
        const auto got = classifyDrumHits (c.drum, { 0.035 }, lists[0], lists[1], lists[2], 0.4f,
                                           envelopeWithPeaks ({ { 0.035, 1.0 } }), 10.0);
        ASSERT_EQ (got.size(), 1u);
        EXPECT_EQ (got[0].overlapped, c.overlapped) << c.drum << " list " << c.maskList << " " << c.maskTime;
        EXPECT_EQ (got[0].hitClass, c.overlapped ? 2 : 0) << c.drum;
    }
}

TEST (HitClassification, OverlappedHitsDoNotSetTheIsolatedMaximum)
{
    // Two loud hits that overlap and one quiet isolated hit: the isolated maximum is the quiet
    // hit's, so nothing is rejected; the loud ones are usable, the quiet one is below 0.8 of all.
    const std::vector<double> times{ 1.0, 1.1, 5.0 };
    const auto env = envelopeWithPeaks ({ { 1.0, 1.0 }, { 1.1, 0.9 }, { 5.0, 0.1 } });
    const auto got = classifyDrumHits ("Kick", times, {}, {}, {}, 0.85f, env, 10.0);
    expectClasses (got, { { 2, true }, { 2, true }, { 2, false } });

    // Everything overlapped: the isolated maximum stays at the floor, so nothing is rejected
    // and nothing is clean; a rejected hit still reports its overlap.
    const auto all = classifyDrumHits ("Kick", { 1.0, 1.1 }, {}, {}, {}, 0.85f,
                                       envelopeWithPeaks ({ { 1.0, 1.0 }, { 1.1, 0.5 } }), 10.0);
    expectClasses (all, { { 2, true }, { 2, true } });
    const auto weak = classifyDrumHits ("Kick", { 1.0, 1.1, 5.0 }, {}, {}, {}, 0.85f,
                                        envelopeWithPeaks ({ { 1.0, 0.00001 }, { 5.0, 1.0 } }), 10.0);
    expectClasses (weak, { { 1, true }, { 1, true }, { 0, false } });
}

TEST (HitClassification, EnvelopeFramesAreClampedAtBothEnds)
{
    // Peaks only in the first and last frames; hits before the start, at the start, at the
    // end and after the end read them without leaving the envelope.
    std::vector<double> env (100, 0.0);
    env.front() = 1.0;
    env.back() = 0.5;
    struct Case
    {
        double time;
        float peak;
    };
    const Case cases[] = {
        { -1.0, 1.0f }, { 0.0, 1.0f }, { 9.99, 0.5f }, { 10.0, 0.5f }, { 50.0, 0.5f }, { 5.0, 0.0f }
    };
    for (const auto& c : cases)
    {
        // With sensitivity 0 and a single hit, the class tells whether the peak reached the floor.
        const auto got = classifyDrumHits ("Ride", { c.time, 100.0 }, {}, {}, {}, 0.0f, env, 10.0);
        ASSERT_EQ (got.size(), 2u);
        EXPECT_EQ (got[0].hitClass, c.peak >= 1.0e-4f ? 0 : 2) << c.time;
    }

    // Negative envelope values never make a peak below 0.
    const auto negative = classifyDrumHits ("Ride", { 5.0 }, {}, {}, {}, 0.0f, std::vector<double> (100, -1.0), 10.0);
    ASSERT_EQ (negative.size(), 1u);
    EXPECT_EQ (negative[0].hitClass, 2);
}

TEST (HitClassification, SilenceFloorByCanonicalName)
{
    struct Case
    {
        const char* name;
        float floor;
    };
    const Case cases[] = {
        { "Kick", 0.015f },   { "Snare", 0.015f },  { "Hi-Hats", 0.015f },   { "Hats", 0.015f },
        { "KICK 1", 0.015f }, { "Toms", 0.0316f },  { "Open Hat", 0.0316f }, { "Ride", 0.0316f },
        { "Clap", 0.0316f },  { "Crash", 0.0316f }, { "Shaker", 0.0316f },   { "Cowbell", 0.0316f },
    };
    for (const auto& c : cases)
        EXPECT_EQ (silenceFloorForDrum (c.name), c.floor) << c.name;
}
