/*
 * Sorts an instrument's hits into at most four groups by their features, then rates how loud each
 * hit is within its group. clusterHits drives the work: features are standardised, reduced by
 * principal components and clustered by k-means for several k, and the silhouette score picks the
 * labelling to keep. The same k-means and silhouette code then runs on bodyRms alone inside each
 * group. Results are written into the candidates in place, group before level, because the level
 * pass reads group.
 */
#include "extractor/HitClustering.h"
#include "extractor/LcgRandom.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

namespace
{
// Rows copied into one contiguous block, for the distance loops.
struct FlatMatrix
{
    // The first row sets d; shorter rows end in zeros and longer ones are cut.
    explicit FlatMatrix (const FeatureMatrix& m)
        : n ((int) m.size())
        , d (m.empty() ? 0 : (int) m.front().size())
        , values ((size_t) n * (size_t) d, 0.0f)
    {
        for (int i = 0; i < n; ++i)
            std::copy_n (m[(size_t) i].begin(), std::min (d, (int) m[(size_t) i].size()),
                         values.begin() + (ptrdiff_t) i * d);
    }

    const float* row (int i) const noexcept { return values.data() + (size_t) i * (size_t) d; }

    // The initialiser of values reads n and d, so both must stay declared before it.
    int n, d;
    std::vector<float> values;
};

// Leaves out the root, which k-means does not need to compare distances; silhouetteScore takes it
// itself.
float squaredDistance (const float* a, const float* b, int d) noexcept
{
    float sum = 0.0f;
    for (int j = 0; j < d; ++j)
    {
        const float diff = a[j] - b[j];
        sum += diff * diff;
    }
    return sum;
}

// One k-means++ run: spread-out starting centroids, then assignment and averaging in turn. Needs n
// and k of at least 1, which kMeansCluster ensures. inertia returns the summed squared distances
// to the assigned centroids, by which restarts are compared.
std::vector<int> kMeansRun (const FlatMatrix& x, int k, int maxIterations, std::uint64_t seed, float& inertia)
{
    const int n = x.n, d = x.d;
    LcgRandom random (seed);
    std::vector<float> centroids;
    centroids.reserve ((size_t) k * (size_t) d);

    const int first = (int) (random.next() % (std::uint32_t) n);
    centroids.insert (centroids.end(), x.row (first), x.row (first) + d);

    // Squared distance of each row to its closest centroid so far; keeping it means that each
    // round measures only the newest centroid.
    std::vector<double> nearest ((size_t) n, std::numeric_limits<double>::max());
    for (int chosen = 1; chosen < k; ++chosen)
    {
        const float* latest = centroids.data() + (size_t) (chosen - 1) * (size_t) d;
        double total = 0.0;
        for (int i = 0; i < n; ++i)
        {
            nearest[(size_t) i] = std::min (nearest[(size_t) i], (double) squaredDistance (x.row (i), latest, d));
            total += nearest[(size_t) i];
        }
        // Draws a row with probability proportional to its squared distance, so far-off rows are
        // favoured. Distances 0, 1 and 9 total 10; u = 0.5 gives target 5, the running sums are 0,
        // 1 and 10, and row 2 is picked.
        const float u = (float) (random.next() % 100000u) / 100000.0f;
        const double target = (double) u * total;
        int pick = n - 1;
        double running = 0.0;
        for (int i = 0; i < n; ++i)
        {
            running += nearest[(size_t) i];
            if (running >= target)
            {
                pick = i;
                break;
            }
        }
        centroids.insert (centroids.end(), x.row (pick), x.row (pick) + d);
    }

    std::vector<int> labels ((size_t) n, 0);
    std::vector<int> counts ((size_t) k);
    for (int iteration = 0; iteration < maxIterations; ++iteration)
    {
        bool changed = false;
        for (int i = 0; i < n; ++i)
        {
            int best = 0;
            float bestDistance = squaredDistance (x.row (i), centroids.data(), d);
            for (int c = 1; c < k; ++c)
            {
                const float dist = squaredDistance (x.row (i), centroids.data() + (size_t) c * (size_t) d, d);
                if (dist < bestDistance)
                {
                    bestDistance = dist;
                    best = c;
                }
            }
            if (labels[(size_t) i] != best)
            {
                labels[(size_t) i] = best;
                changed = true;
            }
        }
        // Stops once no row moves. Labels start at 0, so a first pass that puts each row in
        // cluster 0 also ends here, with the seeded centroids.
        if (! changed)
            break;

        std::fill (centroids.begin(), centroids.end(), 0.0f);
        std::fill (counts.begin(), counts.end(), 0);
        for (int i = 0; i < n; ++i)
        {
            const int c = labels[(size_t) i];
            ++counts[(size_t) c];
            float* centroid = centroids.data() + (size_t) c * (size_t) d;
            for (int j = 0; j < d; ++j)
                centroid[j] += x.row (i)[j];
        }
        // A cluster without rows is skipped to avoid dividing by zero; its centroid then lies at
        // the origin.
        for (int c = 0; c < k; ++c)
            if (counts[(size_t) c] > 0)
                for (int j = 0; j < d; ++j)
                    centroids[(size_t) c * (size_t) d + (size_t) j] /= (float) counts[(size_t) c];
    }

    inertia = 0.0f;
    for (int i = 0; i < n; ++i)
        inertia += squaredDistance (x.row (i), centroids.data() + (size_t) labels[(size_t) i] * (size_t) d, d);
    return labels;
}

float meanOf (const std::vector<float>& v)
{
    float sum = 0.0f;
    for (auto x : v)
        sum += x;
    return v.empty() ? 0.0f : sum / (float) v.size();
}

float populationStdDev (const std::vector<float>& v, float mean)
{
    float sum = 0.0f;
    for (auto x : v)
        sum += (x - mean) * (x - mean);
    return v.empty() ? 0.0f : std::sqrt (sum / (float) v.size());
}
}

// The first candidate sets the number of features. One missing in another candidate counts as 0,
// here and in standardiseFeatures alike, so both see the same data.
FeatureStats computeFeatureStats (const std::vector<HitCandidate>& candidates)
{
    FeatureStats stats;
    if (candidates.empty())
        return stats;

    const size_t n = candidates.size();
    const size_t d = candidates.front().features.size();
    auto value = [&] (size_t i, size_t j)
    { return j < candidates[i].features.size() ? candidates[i].features[j] : 0.0f; };

    stats.means.assign (d, 0.0f);
    stats.stdDevs.assign (d, 0.0f);
    for (size_t j = 0; j < d; ++j)
    {
        float sum = 0.0f;
        for (size_t i = 0; i < n; ++i)
            sum += value (i, j);
        stats.means[j] = sum / (float) n;

        float squares = 0.0f;
        for (size_t i = 0; i < n; ++i)
            squares += (value (i, j) - stats.means[j]) * (value (i, j) - stats.means[j]);
        // With a divisor of 1, a feature that hardly varies stays near 0 once standardised,
        // instead of having its rounding noise magnified.
        const float sd = std::sqrt (squares / (float) n);
        stats.stdDevs[j] = sd < 1.0e-6f ? 1.0f : sd;
    }
    return stats;
}

// Puts features of different units on one scale so that large-valued ones don't dominate the
// distances: 5 with mean 3 and deviation 2 becomes 1. stats must come from the same candidates for
// the columns to average 0, as reduceByPca expects.
FeatureMatrix standardiseFeatures (const std::vector<HitCandidate>& candidates, const FeatureStats& stats)
{
    const size_t d = stats.means.size();
    FeatureMatrix matrix (candidates.size(), std::vector<float> (d, 0.0f));
    for (size_t i = 0; i < candidates.size(); ++i)
        for (size_t j = 0; j < d; ++j)
        {
            const float x = j < candidates[i].features.size() ? candidates[i].features[j] : 0.0f;
            matrix[i][j] = (x - stats.means[j]) / stats.stdDevs[j];
        }
    return matrix;
}

// Finds the strongest directions one at a time and projects the rows on them. Columns must already
// be centred, since no mean is subtracted here. If no direction has notable variance, kPca is 0
// and the rows are empty.
ReducedMatrix reduceByPca (const FeatureMatrix& matrix, float varianceShare)
{
    ReducedMatrix result;
    if (matrix.empty() || matrix.front().empty())
    {
        result.rows.assign (matrix.size(), {});
        return result;
    }

    const FlatMatrix x (matrix);
    const int n = x.n, d = x.d;
    const int maxComponents = std::min ({ n, d, 10 });

    std::vector<double> a ((size_t) d * (size_t) d, 0.0);
    for (int i = 0; i < n; ++i)
        for (int p = 0; p < d; ++p)
            for (int q = 0; q < d; ++q)
                a[(size_t) (p * d + q)] += (double) x.row (i)[p] * (double) x.row (i)[q];
    for (auto& v : a)
        v /= n;

    auto multiply = [&] (const std::vector<double>& v)
    {
        std::vector<double> w ((size_t) d, 0.0);
        for (int p = 0; p < d; ++p)
            for (int q = 0; q < d; ++q)
                w[(size_t) p] += a[(size_t) (p * d + q)] * v[(size_t) q];
        return w;
    };

    std::vector<double> eigenvalues;
    std::vector<std::vector<double>> eigenvectors;
    for (int c = 0; c < maxComponents; ++c)
    {
        // The 1 moves to another axis for each component, while 0.01 gives the start vector a
        // share of the other axes.
        std::vector<double> v ((size_t) d, 0.01);
        v[(size_t) (c % d)] = 1.0;
        // Repeated multiplication turns v towards the eigenvector of the largest eigenvalue;
        // scaling to length 1 keeps the numbers in range. The negated test also stops on NaN.
        for (int round = 0; round < 100; ++round)
        {
            auto w = multiply (v);
            const double length = std::sqrt (std::inner_product (w.begin(), w.end(), w.begin(), 0.0));
            if (! (length >= 1.0e-10))
                break;
            for (auto& value : w)
                value /= length;
            v = std::move (w);
        }
        // For a unit vector v this product is the variance along v. The search ends when hardly
        // any is left.
        const auto av = multiply (v);
        const double lambda = std::inner_product (v.begin(), v.end(), av.begin(), 0.0);
        if (! (lambda >= 1.0e-6))
            break;

        eigenvalues.push_back (lambda);
        eigenvectors.push_back (v);
        // Removes the component just found, so the next search settles on the next strongest
        // direction instead of this one again.
        for (int p = 0; p < d; ++p)
            for (int q = 0; q < d; ++q)
                a[(size_t) (p * d + q)] -= lambda * v[(size_t) p] * v[(size_t) q];
    }

    // Eigenvalues 6, 3 and 1 with a share of 0.85 need 8.5; the running sums are 6 and 9, so two
    // components stay.
    const double total = std::accumulate (eigenvalues.begin(), eigenvalues.end(), 0.0);
    int kPca = (int) eigenvalues.size();
    double running = 0.0;
    for (size_t c = 0; c < eigenvalues.size(); ++c)
    {
        running += eigenvalues[c];
        if (running >= (double) varianceShare * total)
        {
            kPca = (int) c + 1;
            break;
        }
    }

    result.kPca = kPca;
    result.rows.assign ((size_t) n, std::vector<float> ((size_t) kPca, 0.0f));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < kPca; ++c)
        {
            double dot = 0.0;
            for (int p = 0; p < d; ++p)
                dot += (double) x.row (i)[p] * eigenvectors[(size_t) c][(size_t) p];
            result.rows[(size_t) i][(size_t) c] = (float) dot;
        }
    return result;
}

// Settles the edge cases before any run: no rows give no labels, k >= n puts each row in its own
// cluster, and k < 1 puts them together in cluster 0.
std::vector<int> kMeansCluster (const FeatureMatrix& matrix, int k, int restarts, int maxIterations, std::uint64_t seed)
{
    const int n = (int) matrix.size();
    if (n == 0)
        return {};
    if (k >= n)
    {
        std::vector<int> labels ((size_t) n);
        std::iota (labels.begin(), labels.end(), 0);
        return labels;
    }
    if (k < 1)
        return std::vector<int> ((size_t) n, 0);

    const FlatMatrix x (matrix);
    std::vector<int> best ((size_t) n, 0);
    float bestInertia = FLT_MAX;
    for (int r = 0; r < restarts; ++r)
    {
        float inertia = 0.0f;
        auto labels = kMeansRun (x, k, maxIterations, seed + (std::uint64_t) (unsigned) r * 1000003u, inertia);
        // A poor random start can settle in a worse solution, hence the restarts; a tie keeps the
        // earlier run.
        if (inertia < bestInertia)
        {
            bestInertia = inertia;
            best = std::move (labels);
        }
    }
    return best;
}

// Compares each row's mean distance a to its own cluster with its mean distance b to the nearest
// other one. The result lies between -1 and 1, and the time grows with n squared.
float silhouetteScore (const FeatureMatrix& matrix, const std::vector<int>& labels, int k)
{
    const int n = (int) std::min (matrix.size(), labels.size());
    if (n < 2 || k < 1)
        return 0.0f;

    const FlatMatrix x (matrix);
    std::vector<int> counts ((size_t) k, 0);
    for (int i = 0; i < n; ++i)
        if (labels[(size_t) i] >= 0 && labels[(size_t) i] < k)
            ++counts[(size_t) labels[(size_t) i]];

    // Distances are symmetric: each pair is measured once and added to both rows' sums.
    std::vector<double> sums ((size_t) n * (size_t) k, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
        {
            const double dist = std::sqrt ((double) squaredDistance (x.row (i), x.row (j), x.d));
            const int li = labels[(size_t) i], lj = labels[(size_t) j];
            if (lj >= 0 && lj < k)
                sums[(size_t) i * (size_t) k + (size_t) lj] += dist;
            if (li >= 0 && li < k)
                sums[(size_t) j * (size_t) k + (size_t) li] += dist;
        }

    double total = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const int own = labels[(size_t) i];
        const bool ownValid = own >= 0 && own < k;
        const int others = ownValid ? counts[(size_t) own] - 1 : 0;
        const double a = others > 0 ? sums[(size_t) i * (size_t) k + (size_t) own] / others : 0.0;

        double b = 0.0;
        bool found = false;
        for (int c = 0; c < k; ++c)
        {
            if (c == own || counts[(size_t) c] == 0)
                continue;
            const double mean = sums[(size_t) i * (size_t) k + (size_t) c] / counts[(size_t) c];
            if (! found || mean < b)
                b = mean;
            found = true;
        }

        // a = 1 and b = 4 give 0.75; a row closer to another cluster goes negative. When both are
        // near 0 the row counts as 0, which avoids dividing by zero.
        const double larger = std::max (a, b);
        total += larger > 1.0e-9 ? (b - a) / larger : 0.0;
    }
    return (float) (total / n);
}

// A lone hit returns untouched, keeping the group and level it came with. Two or three hits skip
// the search and form group 0, but still get a level.
void clusterHits (std::vector<HitCandidate>& candidates)
{
    const int n = (int) candidates.size();
    if (n < 2)
        return;

    const auto stats = computeFeatureStats (candidates);
    const auto reduced = reduceByPca (standardiseFeatures (candidates, stats), 0.99f);

    std::vector<int> bestLabels ((size_t) n, 0);
    int kBest = 1;
    float bestScore = -1.0f;

    // kEnd is exclusive: 4 hits try only k = 2, 6 hits try 2 and 3, and 8 or more try 2 to 4.
    // Restarts grow from 5 at 4 hits to 30 at 125.
    const int kEnd = std::min (std::max (n / 2 + 1, 3), 5);
    const int restarts = std::min (n / 5 + 5, 30);
    if (n >= 4)
        for (int k = 2; k < kEnd; ++k)
        {
            auto labels = kMeansCluster (reduced.rows, k, restarts, 100, 42);
            // The bonus favours finer grouping when scores are close: 0.50 at k = 2 becomes 0.54
            // and loses to 0.49 at k = 3, which becomes 0.55.
            const float score = silhouetteScore (reduced.rows, labels, k) + 0.02f * (float) k;
            if (score > bestScore)
            {
                bestScore = score;
                bestLabels = std::move (labels);
                kBest = k;
            }
        }

    // Drops a weak split in favour of one group. As the bonus is included, two clusters need a
    // silhouette of about 0.10, four about 0.06.
    if (bestScore < 0.14f && kBest > 1)
    {
        std::fill (bestLabels.begin(), bestLabels.end(), 0);
        kBest = 1;
    }

    for (int i = 0; i < n; ++i)
        candidates[(size_t) i].group = bestLabels[(size_t) i];

    for (int g = 0; g < kBest; ++g)
    {
        // Filled in step: index m means the same hit in members, loudness and later subLabels.
        std::vector<int> members;
        std::vector<float> loudness;
        for (int i = 0; i < n; ++i)
            if (candidates[(size_t) i].group == g)
            {
                members.push_back (i);
                loudness.push_back (candidates[(size_t) i].bodyRms);
            }
        if (members.empty())
            continue;

        const float mean = meanOf (loudness);
        const float sd = populationStdDev (loudness, mean);
        // Nearly even loudness sets a bar of 1, which a silhouette less its penalty cannot pass,
        // so the group stays whole.
        float threshold = sd < 0.02f ? 1.0f : 0.4f;
        int subGroups = 1;
        std::vector<int> subLabels;

        FeatureMatrix column;
        column.reserve (loudness.size());
        for (auto v : loudness)
            column.push_back ({ v });

        if (members.size() >= 5)
        {
            auto labels2 = kMeansCluster (column, 2, 10, 100, 0);
            const float split = silhouetteScore (column, labels2, 2) - 0.04f;
            if (split > threshold)
            {
                subLabels = std::move (labels2);
                // Raises the bar for three levels: if two clusters scored 0.70, split is 0.66 and
                // three need more than 0.72.
                threshold = split;
                subGroups = 2;
            }
        }
        if (members.size() >= 10)
        {
            auto labels3 = kMeansCluster (column, 3, 10, 100, 0);
            if (silhouetteScore (column, labels3, 3) - 0.06f > threshold)
            {
                subLabels = std::move (labels3);
                subGroups = 3;
            }
        }

        if (subGroups == 1)
        {
            // With no split to rank, fixed limits on the mean apply: 0.03 gives 1, 0.08 gives 2
            // and 0.15 gives 3.
            const int level = mean < 0.04f ? 1 : (mean > 0.12f ? 3 : 2);
            for (int i : members)
                candidates[(size_t) i].level = level;
            continue;
        }

        std::vector<float> subMeans ((size_t) subGroups, 0.0f);
        std::vector<int> subCounts ((size_t) subGroups, 0);
        for (size_t m = 0; m < members.size(); ++m)
        {
            subMeans[(size_t) subLabels[m]] += loudness[m];
            ++subCounts[(size_t) subLabels[m]];
        }
        for (int s = 0; s < subGroups; ++s)
            if (subCounts[(size_t) s] > 0)
                subMeans[(size_t) s] /= (float) subCounts[(size_t) s];

        // k-means numbers clusters in no useful order, so they are ranked by mean loudness. Means
        // 0.30, 0.05 and 0.10 give the order 1, 2, 0, so cluster 1 gets level 1 and cluster 0
        // level 3.
        std::vector<int> order ((size_t) subGroups);
        std::iota (order.begin(), order.end(), 0);
        std::stable_sort (order.begin(), order.end(),
                          [&] (int l, int r) { return subMeans[(size_t) l] < subMeans[(size_t) r]; });

        // Two clusters take the outer levels, leaving medium unused.
        const std::vector<int> levels = subGroups == 2 ? std::vector<int>{ 1, 3 } : std::vector<int>{ 1, 2, 3 };
        std::vector<int> levelOfSub ((size_t) subGroups);
        for (int rank = 0; rank < subGroups; ++rank)
            levelOfSub[(size_t) order[(size_t) rank]] = levels[(size_t) rank];
        for (size_t m = 0; m < members.size(); ++m)
            candidates[(size_t) members[m]].level = levelOfSub[(size_t) subLabels[m]];
    }
}
