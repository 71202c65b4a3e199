/*
 * Tests the grouping of hits step by step and then as a whole. Features are standardised, reduced
 * by PCA and clustered with k-means, and the silhouette score rates a split. clusterHits works on
 * the candidates in place and writes a group and a loudness level into each. The test data is
 * built without real randomness, so a repeated run has to give identical groups and levels.
 */
#include "extractor/HitClustering.h"
#include "extractor/LcgRandom.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
HitCandidate candidate (std::vector<float> features, float bodyRms)
{
    HitCandidate c;
    c.features = std::move (features);
    c.bodyRms = bodyRms;
    return c;
}

// n candidates with the same features and the given body loudness values.
std::vector<HitCandidate> sameSound (const std::vector<float>& loudness)
{
    // With equal features, loudness is all that can separate these hits.
    std::vector<HitCandidate> v;
    for (size_t i = 0; i < loudness.size(); ++i)
    {
        v.push_back (candidate (std::vector<float> (18, 0.5f), loudness[i]));
        v.back().time = (double) i;
    }
    return v;
}

// Two sounds: features near one of two far-apart points, with a little deterministic spread.
std::vector<HitCandidate> twoSounds (int perSound)
{
    std::vector<HitCandidate> v;
    LcgRandom random (5);
    for (int i = 0; i < 2 * perSound; ++i)
    {
        // Even hits have all features near 1; odd hits alternate between -3 and 4. The spread
        // stays under 0.05, far less than the distance between the sounds. Loudness is the same
        // for all, so only the features can split them.
        const bool second = (i % 2) == 1;
        std::vector<float> f (18);
        for (size_t j = 0; j < f.size(); ++j)
            f[j] = (second ? ((j % 2) ? 4.0f : -3.0f) : 1.0f) + 0.05f * (float) (random.next() % 100) / 100.0f;
        v.push_back (candidate (f, 0.08f));
    }
    return v;
}

std::vector<int> levelsOf (const std::vector<HitCandidate>& v)
{
    std::vector<int> levels;
    for (const auto& c : v)
        levels.push_back (c.level);
    return levels;
}
}

TEST (HitGrouping, GeneratorSequenceIsFixed)
{
    // twoSounds draws its spread from this generator, so a changed sequence would change the test
    // data as well.
    LcgRandom random (42);
    EXPECT_EQ (random.next(), 1220265334u);
    EXPECT_EQ (random.next(), 484179026u);
    EXPECT_EQ (random.next(), 886563538u);
}

TEST (HitGrouping, KMeansWithAsManyGroupsAsRowsNumbersTheRows)
{
    // The values are unsorted on purpose: labels follow row order, not size. Asking for 7 groups
    // from 3 rows still uses only labels 0 to 2.
    const FeatureMatrix m{ { 3.0f }, { 1.0f }, { 2.0f } };
    EXPECT_EQ (kMeansCluster (m, 3, 5, 100, 42), (std::vector<int>{ 0, 1, 2 }));
    EXPECT_EQ (kMeansCluster (m, 7, 5, 100, 42), (std::vector<int>{ 0, 1, 2 }));
    EXPECT_TRUE (kMeansCluster ({}, 2, 5, 100, 42).empty());
}

TEST (HitGrouping, KMeansSeparatesClearClusters)
{
    const FeatureMatrix m{ { 0.0f }, { 10.0f }, { 0.1f }, { 10.2f }, { 0.2f }, { 9.9f } };
    const auto labels = kMeansCluster (m, 2, 10, 100, 0);
    ASSERT_EQ (labels.size(), 6u);
    // Which cluster gets number 0 is not fixed, so the labels are compared with each other and not
    // with constants.
    EXPECT_EQ (labels[0], labels[2]);
    EXPECT_EQ (labels[0], labels[4]);
    EXPECT_EQ (labels[1], labels[3]);
    EXPECT_EQ (labels[1], labels[5]);
    EXPECT_NE (labels[0], labels[1]);
    EXPECT_EQ (labels, kMeansCluster (m, 2, 10, 100, 0));
    EXPECT_GT (silhouetteScore (m, labels, 2), 0.9f);
}

TEST (HitGrouping, SilhouetteTable)
{
    // A row scores (b - a) / max (a, b), with a the mean distance to its own group and b that to
    // the nearest other one. In the last case row 0 has a = 1 and b = 5, giving 0.8; row 1 has b =
    // 4, giving 0.75; row 2 is alone and scores 1. Group 2 is empty there and must not count as a
    // group at distance 0.
    struct Case
    {
        FeatureMatrix m;
        std::vector<int> labels;
        int k;
        float expected;
    };
    const Case cases[] = {
        { { { 1.0f } }, { 0 }, 1, 0.0f },                             // one row
        { { { 0.0f }, { 2.0f } }, { 0, 1 }, 2, 1.0f },                // each alone, b > 0
        { { { 0.0f }, { 2.0f } }, { 0, 0 }, 1, -1.0f },               // no other group: b = 0
        { { { 0.0f }, { 0.0f }, { 0.0f } }, { 0, 1, 1 }, 2, 0.0f },   // all distances 0
        { { { 0.0f }, { 1.0f }, { 5.0f } }, { 0, 0, 1 }, 3, (0.8f + 0.75f + 1.0f) / 3.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (silhouetteScore (c.m, c.labels, c.k), c.expected, 1.0e-5f);
}

TEST (HitGrouping, StatisticsAndPca)
{
    // Identical vectors: deviations become 1, nothing is extracted.
    const auto same = sameSound ({ 0.1f, 0.1f, 0.1f });
    const auto stats = computeFeatureStats (same);
    ASSERT_EQ (stats.means.size(), 18u);
    EXPECT_FLOAT_EQ (stats.means[0], 0.5f);
    // A deviation of 0 would make standardising divide by zero.
    EXPECT_FLOAT_EQ (stats.stdDevs[0], 1.0f);
    const auto flat = reduceByPca (standardiseFeatures (same, stats), 0.99f);
    EXPECT_EQ (flat.kPca, 0);
    // The rows remain even without components, so there is still one per candidate.
    EXPECT_EQ (flat.rows.size(), 3u);
    EXPECT_TRUE (computeFeatureStats ({}).means.empty());
    EXPECT_EQ (reduceByPca ({}, 0.99f).kPca, 0);

    // Points on one line: one component carries everything.
    const FeatureMatrix line{ { -2.0f, -2.0f }, { 0.0f, 0.0f }, { 2.0f, 2.0f } };
    const auto reduced = reduceByPca (line, 0.99f);
    ASSERT_EQ (reduced.kPca, 1);
    // PCA leaves the sign of a component open, hence the absolute value. The point (-2, -2) lies
    // sqrt 8 from the centre.
    EXPECT_NEAR (std::abs (reduced.rows[0][0]), std::sqrt (8.0f), 1.0e-4f);
    EXPECT_NEAR (reduced.rows[1][0], 0.0f, 1.0e-5f);
}

TEST (HitGrouping, FewCandidatesFormOneGroupWithLevelFromTheMean)
{
    struct Case
    {
        std::vector<float> loudness;
        int level;
    };
    // The level follows the mean loudness: 0.0325 gives 1, 0.08 gives 2 and 0.25 gives 3. Means of
    // 0.04 and 0.12 both still belong to level 2.
    const Case cases[] = {
        { { 0.03f, 0.035f }, 1 }, { { 0.05f, 0.1f, 0.09f }, 2 },  { { 0.2f, 0.3f }, 3 },
        { { 0.04f, 0.04f }, 2 },  { { 0.12f, 0.12f, 0.12f }, 2 },
    };
    for (const auto& c : cases)
    {
        auto v = twoSounds (1);   // two different sounds, still one group
        // Each case has at least two values, so both sounds stay in; a third hit is a copy of the
        // first.
        v.resize (c.loudness.size(), v.front());
        for (size_t i = 0; i < v.size(); ++i)
            v[i].bodyRms = c.loudness[i];
        clusterHits (v);
        for (const auto& h : v)
        {
            EXPECT_EQ (h.group, 0);
            EXPECT_EQ (h.level, c.level) << c.loudness[0];
        }
    }

    std::vector<HitCandidate> none;
    clusterHits (none);
    auto single = sameSound ({ 0.5f });
    // A preset group shows that a lone candidate is left untouched and not reset to 0.
    single[0].group = 3;
    clusterHits (single);
    EXPECT_EQ (single[0].group, 3);
    EXPECT_EQ (single[0].level, 0);
}

TEST (HitGrouping, IdenticalHitsFormOneGroup)
{
    // The features have no variance, so PCA yields no components and the hits have to end up
    // together without them.
    auto v = sameSound (std::vector<float> (9, 0.08f));
    clusterHits (v);
    for (const auto& h : v)
    {
        EXPECT_EQ (h.group, 0);
        EXPECT_EQ (h.level, 2);
    }
}

TEST (HitGrouping, DistinctSoundsFormTheirOwnGroups)
{
    for (int perSound : { 2, 3, 6, 20 })
    {
        auto v = twoSounds (perSound);
        clusterHits (v);
        std::set<int> groups;
        for (size_t i = 0; i < v.size(); ++i)
        {
            // twoSounds alternates its sounds, so hits of equal parity belong together. Hits 0 and
            // 1 stand for the two sounds.
            EXPECT_EQ (v[i].group, v[i % 2].group) << perSound << " hit " << i;
            groups.insert (v[i].group);
        }
        EXPECT_EQ (groups.size(), 2u) << perSound;
        EXPECT_NE (v[0].group, v[1].group);

        auto again = twoSounds (perSound);
        clusterHits (again);
        for (size_t i = 0; i < v.size(); ++i)
        {
            EXPECT_EQ (again[i].group, v[i].group);
            EXPECT_EQ (again[i].level, v[i].level);
        }
    }
}

TEST (HitGrouping, LoudnessLevelsWithinAGroup)
{
    struct Case
    {
        const char* what;
        std::vector<float> loudness;
        std::vector<int> levels;
    };
    // Levels are relative to the group: 0.3 is level 3 as the louder of two clusters but level 2
    // as the middle of three. Two clusters take 1 and 3 and leave out 2. When loudness barely
    // varies, the whole group gets one level from its mean, 0.205 giving 3 and 0.02 giving 1,
    // although 0.01 and 0.03 differ threefold.
    const Case cases[] = {
        { "two clusters",
          { 0.05f, 0.3f, 0.051f, 0.302f, 0.049f, 0.298f, 0.05f, 0.3f, 0.052f, 0.301f, 0.048f, 0.299f },
          { 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3 } },
        { "three clusters",
          { 0.05f, 0.3f, 0.6f, 0.051f, 0.301f, 0.601f, 0.049f, 0.299f, 0.599f, 0.05f, 0.3f, 0.6f },
          { 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3 } },
        { "barely varying, loud",
          { 0.2f, 0.21f, 0.2f, 0.21f, 0.2f, 0.21f, 0.2f, 0.21f, 0.2f, 0.21f, 0.2f, 0.21f },
          std::vector<int> (12, 3) },
        { "barely varying, soft", { 0.01f, 0.03f, 0.01f, 0.03f, 0.01f, 0.03f }, std::vector<int> (6, 1) },
    };
    for (const auto& c : cases)
    {
        auto v = sameSound (c.loudness);
        clusterHits (v);
        EXPECT_EQ (levelsOf (v), c.levels) << c.what;
    }
}
