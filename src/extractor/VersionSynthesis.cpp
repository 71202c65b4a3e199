/*
 * Builds sample buffers from one group of hits in two ways. Both cut a window of the same length
 * around each valid hit, average the windows and take the one that correlates best with that
 * average as the typical hit. One way copies that hit from every source channel. The other aligns
 * peak-normalised windows to it, first by FFT correlation and then by direct products, and sums
 * the best-matching ones by weight. The source and the hits are only read.
 */
#include "extractor/VersionSynthesis.h"
#include "extractor/FftCache.h"
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// The two sides are truncated to samples separately, so the hit sits exactly at index pre and
// length is their exact sum. At 44100 Hz, 5 ms on each side gives 220 + 220 = 440, not the 441 of
// 10 ms taken at once.
struct CaptureWindow
{
    CaptureWindow (double sr, double preMs, double postMs)
        : pre ((long long) std::trunc (preMs / 1000.0 * sr))
        , post ((long long) std::trunc (postMs / 1000.0 * sr))
        , length (pre + post)
    {
    }

    // Members are initialised in this order, and length reads the other two, so it must stay last.
    long long pre, post, length;
};

// trunc (seconds x rate), held inside a range that converts safely.
long long sampleIndex (double seconds, double sr)
{
    const double x = seconds * sr;
    // Infinite or NaN times map to about +-1.1e15 (NaN to the negative one). That lies far outside
    // a real buffer, so the window reads as silence, and it leaves room to add a window length
    // without overflow.
    if (! std::isfinite (x))
        return x > 0 ? (1LL << 50) : -(1LL << 50);
    return (long long) std::trunc (juce::jlimit (-1.0e15, 1.0e15, x));
}

// Copies length samples of one source channel from start on; outside positions read 0.
void copyWindow (const float* source, long long sourceLength, long long start, float* dest, long long length)
{
    // With start -100, length 500 and a source of 1000 samples, from is 0 and to is 400: 100
    // zeros, then 400 copied samples, then an empty tail.
    const long long from = std::max (0LL, start);
    const long long to = std::min (sourceLength, start + length);
    // A window wholly outside the source must leave here. With start -600 and length 500 the first
    // fill below would clear 600 values, past the end of dest.
    if (source == nullptr || to <= from)
    {
        std::fill (dest, dest + length, 0.0f);
        return;
    }
    // Only the parts outside the source are cleared.
    std::fill (dest, dest + (from - start), 0.0f);
    std::copy (source + from, source + to, dest + (from - start));
    std::fill (dest + (to - start), dest + length, 0.0f);
}

// Drops indices outside hits and hits without a finite time. Order and duplicates are kept, so a
// hit listed twice counts twice in the mean.
std::vector<int> validMembers (const std::vector<int>& group, const std::vector<HitCandidate>& hits)
{
    std::vector<int> valid;
    for (int i : group)
        if (i >= 0 && i < (int) hits.size() && std::isfinite (hits[(size_t) i].time))
            valid.push_back (i);
    return valid;
}

// Fades the last 5 ms linearly, in place. At 48000 Hz g is 240: the factor is 1 at n - 240, where
// the loop can skip it, and 1/240 at the last sample, so the end is near zero but not zero. A
// buffer shorter than g starts partway down the ramp.
void applyEndRamp (float* x, long long n, double sr)
{
    const long long g = (long long) std::trunc (0.005 * sr);
    // Below 200 Hz the ramp has no whole sample, and the division by g would fail.
    if (g <= 0)
        return;
    for (long long i = std::max (0LL, n - g + 1); i < n; ++i)
        x[i] *= 1.0f - (float) (i - (n - g)) / (float) g;
}

// The windows must not be empty and each must hold at least n values; both callers return early
// when there are no members.
std::vector<float> meanWindow (const std::vector<std::vector<float>>& windows, long long n)
{
    std::vector<float> mean ((size_t) n, 0.0f);
    const float count = (float) windows.size();
    for (const auto& w : windows)
        for (long long i = 0; i < n; ++i)
            mean[(size_t) i] += w[(size_t) i] / count;
    return mean;
}

// The sample-count-scaled variance term n x sum (x x x) - sum (x)^2, never below 0.
double varianceTerm (double count, double sum, double sumOfSquares)
{
    // Rounding can push the difference for a constant signal slightly below 0, and its square root
    // would then be NaN.
    return std::max (0.0, count * sumOfSquares - sum * sum);
}

float finiteOrZero (double v)
{
    return std::isfinite (v) ? (float) v : 0.0f;
}

// Pearson correlation with both variance terms clamped at 0.
float clampedPearson (const float* a, const float* b, long long count)
{
    // The sums are kept in double because the formula subtracts large, nearly equal products. For
    // a = 1, 2, 3 and b = 2, 4, 6 the numerator is 3 x 28 - 6 x 12 = 12 and the root is sqrt (6 x
    // 24) = 12, which gives 1.
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (long long i = 0; i < count; ++i)
    {
        const double x = a[i], y = b[i];
        sa += x;
        sb += y;
        saa += x * x;
        sbb += y * y;
        sab += x * y;
    }
    const double n = (double) count;
    const double root = std::sqrt (varianceTerm (n, sa, saa) * varianceTerm (n, sb, sbb));
    // Written as a negated comparison so that a NaN root also ends here, along with silent or
    // constant input.
    if (! (root > 1.0e-9))
        return 0.0f;
    return finiteOrZero ((n * sab - sa * sb) / root);
}

// Returns an index into windows, not into hits. The start score of -2 is below any correlation, so
// the first window is always taken, and the strict comparison keeps the earliest one on a tie.
// Correlation ignores level, so a quiet hit can win.
int mostTypicalWindow (const std::vector<std::vector<float>>& windows, const std::vector<float>& mean, long long n)
{
    int best = 0;
    float bestScore = -2.0f;
    for (size_t w = 0; w < windows.size(); ++w)
    {
        const float score = clampedPearson (windows[w].data(), mean.data(), n);
        if (score > bestScore)
        {
            bestScore = score;
            best = (int) w;
        }
    }
    return best;
}

// Smallest order whose power of two holds size: 1000 gives 10 (1024), and 1024 gives 10 as well.
int orderFor (long long size)
{
    int order = 0;
    while ((1LL << order) < size)
        ++order;
    return order;
}
}

float pearsonCorrelation (const float* a, const float* b, int count)
{
    if (count <= 0 || a == nullptr || b == nullptr)
        return 0.0f;
    return clampedPearson (a, b, count);
}

juce::AudioBuffer<float> pickRepresentativeHit (const juce::AudioBuffer<float>& source, const std::vector<int>& group,
                                                const std::vector<HitCandidate>& hits, double sr, double preMs,
                                                double postMs, double& chosenTime)
{
    const CaptureWindow cw (sr, preMs, postMs);
    const auto members = validMembers (group, hits);
    const int channels = source.getNumChannels();
    // The length must fit the int that AudioBuffer takes, and channel 0 must exist before its
    // pointer is read below.
    if (cw.length < 1 || cw.length > std::numeric_limits<int>::max() || members.empty() || channels <= 0)
        return {};

    const long long n = cw.length;
    const long long sourceLength = source.getNumSamples();
    std::vector<std::vector<float>> windows;
    windows.reserve (members.size());
    for (int i : members)
    {
        windows.emplace_back ((size_t) n);
        // Starting pre samples early puts each hit at the same index, so the windows can be
        // averaged sample by sample.
        copyWindow (source.getReadPointer (0), sourceLength, sampleIndex (hits[(size_t) i].time, sr) - cw.pre,
                    windows.back().data(), n);
    }

    const auto mean = meanWindow (windows, n);
    // The windows follow the order of members, so the winning index has to go through members to
    // reach its hit.
    const double time = hits[(size_t) members[(size_t) mostTypicalWindow (windows, mean, n)]].time;
    chosenTime = time;

    juce::AudioBuffer<float> result (channels, (int) n);
    // One start serves all channels, which keeps their timing relative to each other.
    const long long start = sampleIndex (time, sr) - cw.pre;
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* out = result.getWritePointer (ch);
        copyWindow (source.getReadPointer (ch), sourceLength, start, out, n);
        applyEndRamp (out, n, sr);
    }
    return result;
}

juce::AudioBuffer<float> reconstructGroupSample (const juce::AudioBuffer<float>& source, const std::vector<int>& group,
                                                 const std::vector<HitCandidate>& hits, double sr, double preMs,
                                                 double postMs)
{
    const CaptureWindow cw (sr, preMs, postMs);
    const auto members = validMembers (group, hits);
    // Half the largest transform is the limit, checked before the windows are allocated. It leaves
    // space for the lag padding, and the order check further down catches the cases where that is
    // still too little.
    if (cw.length < 1 || cw.length > (1LL << (FftCache::maxOrder - 1)) || members.empty())
        return {};

    const long long n = cw.length;
    // A source without channels does not return early here: the null pointer makes copyWindow fill
    // the windows with zeros.
    const long long sourceLength = source.getNumChannels() > 0 ? source.getNumSamples() : 0;
    const float* channel0 = source.getNumChannels() > 0 ? source.getReadPointer (0) : nullptr;

    // Peak-normalised windows, each weighted by its hit's body loudness.
    std::vector<std::vector<float>> windows;
    std::vector<float> weights;
    for (int i : members)
    {
        windows.emplace_back ((size_t) n);
        auto& w = windows.back();
        copyWindow (channel0, sourceLength, sampleIndex (hits[(size_t) i].time, sr) - cw.pre, w.data(), n);
        float peak = 0.0f;
        for (auto v : w)
            peak = std::max (peak, std::abs (v));
        // Normalising lets each hit count by its shape; loudness comes back through the weights.
        // Near-silent windows stay as they are, since dividing by a tiny peak would blow up noise.
        if (peak > 1.0e-6f)
            for (auto& v : w)
                v /= peak;
        weights.push_back (hits[(size_t) i].bodyRms);
    }

    const auto mean = meanWindow (windows, n);
    // This refers to an element of windows, so windows must not grow or be reordered from here on.
    const auto& reference = windows[(size_t) mostTypicalWindow (windows, mean, n)];

    // The reference's spectrum and sums, computed once. The transform is long enough that the
    // circular correlation equals the linear one for every lag up to +-maxShift.
    const long long maxShift = (long long) std::trunc (0.03 * sr);
    // At 48000 Hz with 5 ms before and 100 ms after the hit, n is 5040 and maxShift 1440, so 6481
    // values are needed and the order is 13 (8192).
    const int order = std::max (1, orderFor (n + maxShift + 1));
    if (order > FftCache::maxOrder)
        return {};
    const auto& fft = FftCache::get (order);
    const long long size = 1LL << order;
    // JUCE's real-only transforms work in place and need twice the transform size in floats.
    std::vector<float> referenceSpectrum ((size_t) size * 2, 0.0f);
    std::copy (reference.begin(), reference.end(), referenceSpectrum.begin());
    fft.performRealOnlyForwardTransform (referenceSpectrum.data(), true);

    double sumR = 0.0, sumRR = 0.0;
    for (auto v : reference)
    {
        sumR += v;
        sumRR += (double) v * v;
    }
    const double dn = (double) n;
    const double rootR = std::sqrt (varianceTerm (dn, sumR, sumRR));

    const long long fineHalf = (long long) std::trunc (0.005 * sr);
    const long long regionStart = cw.pre;
    // The refinement region starts at the hit itself and is cut at the window's end when less than
    // 20 ms follow.
    const long long regionEnd = std::min (cw.pre + (long long) std::trunc (0.02 * sr), n);
    const long long m = regionEnd - regionStart;

    // Each window is kept as its lag only; the weighted sum reads the window shifted in place.
    struct Aligned
    {
        size_t window;
        long long lag;
        float score;
        float weight;
    };
    std::vector<Aligned> aligned;
    aligned.reserve (windows.size());
    std::vector<float> work ((size_t) size * 2);
    std::vector<float> fine ((size_t) (2 * fineHalf + 1));
    std::vector<float> reversed ((size_t) n);

    for (size_t wi = 0; wi < windows.size(); ++wi)
    {
        const auto& w = windows[wi];
        std::reverse_copy (w.begin(), w.end(), reversed.begin());

        // Coarse lag: the circular cross-correlation by FFT, C(l) = entry -l. The forward
        // transform reads the first size values; the inverse reads size / 2 + 1 bins.
        std::copy (w.begin(), w.end(), work.begin());
        // work still holds the previous window's result here. Without these zeros old data would
        // enter the transform and shifted samples would wrap round into the wrong lags.
        std::fill (work.begin() + n, work.begin() + size, 0.0f);
        fft.performRealOnlyForwardTransform (work.data(), true);
        // Multiplies the window's spectrum by the conjugate of the reference's, which turns the
        // product into a correlation instead of a convolution.
        for (long long k = 0; k < size / 2; ++k)
        {
            const float wr = work[(size_t) (2 * k)], wim = work[(size_t) (2 * k + 1)];
            const float rr = referenceSpectrum[(size_t) (2 * k)], rim = referenceSpectrum[(size_t) (2 * k + 1)];
            work[(size_t) (2 * k)] = wr * rr + wim * rim;
            work[(size_t) (2 * k + 1)] = wim * rr - wr * rim;
        }
        // The loop stops before bin size / 2, so that bin is cleared; otherwise the inverse would
        // read its unmultiplied forward value.
        work[(size_t) size] = 0.0f;
        work[(size_t) size + 1] = 0.0f;
        fft.performRealOnlyInverseTransform (work.data());

        double sumW = 0.0, sumWW = 0.0;
        for (auto v : w)
        {
            sumW += v;
            sumWW += (double) v * v;
        }
        // The sums of the whole windows serve for every lag, so samples that slide out lower the
        // product but not the divisor.
        const double roots = std::sqrt (varianceTerm (dn, sumW, sumWW)) * rootR;

        long long coarseLag = -maxShift;
        float score = -2.0f;
        for (long long l = -maxShift; l <= maxShift; ++l)
        {
            float rho = 0.0f;
            if (roots > 1.0e-9)
            {
                // Negative array positions wrap to the end: with size 8192, lag -5 is entry 5 and
                // lag 5 is entry 8187.
                const long long entry = l <= 0 ? -l : size - l;
                rho = finiteOrZero ((dn * (double) work[(size_t) entry] - sumW * sumR) / roots);
            }
            if (rho > score)
            {
                score = rho;
                coarseLag = l;
            }
        }

        // Refinement over the first 20 ms after the hit, by direct products. The lags are
        // accumulated side by side, each in sample order.
        long long lag = coarseLag;
        // With fewer than 16 samples after the hit the coarse lag stands.
        if (m >= 16)
        {
            std::fill (fine.begin(), fine.end(), 0.0f);
            // At 48000 Hz fineHalf is 240, so a coarse lag of 12 is searched from -228 to 252,
            // which is 481 lags. The result may pass maxShift by up to fineHalf.
            const long long firstLag = coarseLag - fineHalf;
            const long long lags = 2 * fineHalf + 1;
            // Lag index j of sample x reads w[x - firstLag - j] = reversed[offset (x) + j] with
            // offset (x) = n - 1 - x + firstLag. Every lag's sum runs over x in ascending
            // order; interior samples are taken eight at a time for speed.
            auto offsetOf = [&] (long long x) { return n - 1 - x + firstLag; };
            // True when every lag's read for sample x falls inside reversed.
            auto isInterior = [&] (long long x) { return offsetOf (x) >= 0 && offsetOf (x) + lags <= n; };
            float* sums = fine.data();
            long long x = regionStart;
            while (x < regionEnd)
            {
                constexpr long long block = 8;
                // The offset falls by one per sample, so testing the first and last of the block
                // covers those between.
                if (x + block <= regionEnd && isInterior (x) && isInterior (x + block - 1))
                {
                    const float* s[block];
                    float r[block];
                    for (long long b = 0; b < block; ++b)
                    {
                        s[b] = reversed.data() + offsetOf (x + b);
                        r[b] = reference[(size_t) (x + b)];
                    }
                    for (long long k = 0; k < lags; ++k)
                    {
                        // The products are added one at a time in sample order, as in the
                        // single-sample path below. Float addition depends on order, so summing
                        // the eight first could change the last bits and with them a close choice
                        // of lag.
                        float t = sums[k];
                        t += s[0][k] * r[0];
                        t += s[1][k] * r[1];
                        t += s[2][k] * r[2];
                        t += s[3][k] * r[3];
                        t += s[4][k] * r[4];
                        t += s[5][k] * r[5];
                        t += s[6][k] * r[6];
                        t += s[7][k] * r[7];
                        sums[k] = t;
                    }
                    x += block;
                    continue;
                }

                const float r = reference[(size_t) x];
                const long long offset = offsetOf (x);
                // Near the edges only part of the lags have a sample to read. With offset -3 the
                // first three would read before reversed begins, so jFrom is 3; skipped lags count
                // as zero.
                const long long jFrom = std::max (0LL, -offset);
                const long long jTo = std::min (lags, n - offset);
                if (jTo > jFrom)
                {
                    const float* from = reversed.data() + (offset + jFrom);
                    for (long long k = 0; k < jTo - jFrom; ++k)
                        sums[jFrom + k] += from[k] * r;
                }
                ++x;
            }
            float best = -FLT_MAX;
            for (long long j = 0; j <= 2 * fineHalf; ++j)
                if (fine[(size_t) j] > best)
                {
                    best = fine[(size_t) j];
                    lag = firstLag + j;
                }
        }

        // The score is still the coarse correlation over the whole window; refinement changes only
        // the lag.
        aligned.push_back ({ wi, lag, score, weights[wi] });
    }

    // The stable sort keeps group order among equal scores, so the choice below is repeatable.
    std::stable_sort (aligned.begin(), aligned.end(),
                      [] (const Aligned& l, const Aligned& r) { return l.score > r.score; });

    const int count = (int) aligned.size();
    // Truncated: 8 windows keep 6 and 5 keep 3. Two windows would keep 1 and a single one 0, so
    // the minimum is 2, or all of them when there are fewer than 3.
    int keep = (int) (0.75f * (float) count);
    if (keep < 2)
        keep = count < 3 ? count : 2;

    double weightSum = 0.0;
    for (int i = 0; i < keep; ++i)
        weightSum += aligned[(size_t) i].weight;

    juce::AudioBuffer<float> result (1, (int) n);
    result.clear();
    auto* out = result.getWritePointer (0);
    for (int i = 0; i < keep; ++i)
    {
        // Dividing by the sum of the kept weights makes them add up to 1. When they are all about
        // 0, each kept window counts equally.
        const float weight =
            weightSum > 1.0e-6 ? (float) (aligned[(size_t) i].weight / weightSum) : 1.0f / (float) keep;
        // Sample x of the aligned window is w[x - lag]; positions outside the window add nothing.
        const auto& w = windows[aligned[(size_t) i].window];
        const long long lag = aligned[(size_t) i].lag;
        // For n = 5040 and lag 100, x runs from 100 to 5039 and reads w[0] to w[4939]. A lag of n
        // or more either way leaves the loop empty.
        const long long xFrom = std::max (0LL, lag);
        const long long xTo = std::min (n, n + lag);
        for (long long x = xFrom; x < xTo; ++x)
            out[x] += weight * w[(size_t) (x - lag)];
    }

    float peak = 0.0f;
    for (long long x = 0; x < n; ++x)
        peak = std::max (peak, std::abs (out[x]));
    // Averaging lowers the peak, so it is brought back to 1. The ramp must come after this, or
    // scaling would raise the faded end again.
    if (peak > 1.0e-6f)
        for (long long x = 0; x < n; ++x)
            out[x] /= peak;
    applyEndRamp (out, n, sr);
    return result;
}
