#pragma once

#include "extractor/HitCandidate.h"
#include <cstdint>
#include <vector>

// Grouping of an instrument's hits by the shape of their features, and the loudness levels
// within each group. Deterministic: fixed seeds, no state between calls.

using FeatureMatrix = std::vector<std::vector<float>>;

struct FeatureStats
{
    std::vector<float> means;
    std::vector<float> stdDevs;   // population form; below 1e-6 replaced by 1
};

struct ReducedMatrix
{
    FeatureMatrix rows;   // n rows of kPca values
    int kPca = 0;
};

// Writes group (0-based, as k-means numbers them) and level (1..3) of every candidate.
void clusterHits (std::vector<HitCandidate>& candidates);

FeatureStats computeFeatureStats (const std::vector<HitCandidate>& candidates);
FeatureMatrix standardiseFeatures (const std::vector<HitCandidate>& candidates, const FeatureStats& stats);

// Principal components by power iteration with deflation (at most 10), keeping the fewest
// leading ones that hold varianceShare of the extracted variance.
ReducedMatrix reduceByPca (const FeatureMatrix& matrix, float varianceShare);

// Labels of the best (lowest inertia) of restarts k-means++ runs; restart r is seeded with
// seed + r x 1000003.
std::vector<int> kMeansCluster (const FeatureMatrix& matrix, int k, int restarts, int maxIterations,
                                std::uint64_t seed);

// Mean silhouette of the labelling (Euclidean distances); 0 for fewer than 2 rows.
float silhouetteScore (const FeatureMatrix& matrix, const std::vector<int>& labels, int k);
