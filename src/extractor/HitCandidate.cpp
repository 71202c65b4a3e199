/*
 * Turns hit times into feature vectors that describe how each hit sounds. extractHitFeatures()
 * cuts the audio at a hit into consecutive attack, body and tail windows, measures levels and zero
 * crossings on the samples, and sends body and tail through magnitudeSpectrum(). The body spectrum
 * then yields a centroid and cepstral coefficients, the tail spectrum a rolloff. Costly tables are
 * reused: Hann windows are cached per order behind a mutex, FFT engines come from FftCache, and a
 * CepstrumPlan serves all hits of one call.
 */
#include "extractor/HitCandidate.h"
#include "extractor/FftCache.h"
#include <array>
#include <cmath>
#include <memory>
#include <mutex>

namespace
{
constexpr int spectrumOrder = 11;
constexpr int spectrumSize = 1 << spectrumOrder;
constexpr int melBands = 40;
constexpr int cepstralCount = 13;
constexpr int minimumWindow = 64;
// Used twice: as the shortest channel worth examining and as the length a tail must exceed to be
// measured.
constexpr int minimumTail = 128;

// trunc (seconds x rate) as a sample index, held inside a range that cannot overflow.
long long sampleIndex (double seconds, double sr, long long length)
{
    const double x = seconds * sr;
    if (std::isnan (x))
        return -1;
    // Converting a double outside the integer's range is undefined behaviour, so the value is
    // clamped first. The margin beyond the length keeps out-of-range times recognisably outside
    // the audio.
    const double limit = (double) length + 1.0e9;
    return (long long) std::trunc (juce::jlimit (-limit, limit, x));
}

// The symmetric Hann window of 2^order points and the factor that makes it average 1,
// computed once per order.
struct HannWindow
{
    std::vector<double> values;
    double scale = 1.0;
};

const HannWindow& hannWindow (int order)
{
    // The mutex guards the array while an entry is looked up or built. Entries live on the heap
    // and are never replaced, so the returned reference remains valid after unlocking. The order
    // must already lie within the array, which magnitudeSpectrum() ensures by clamping.
    static std::mutex lock;
    static std::array<std::unique_ptr<HannWindow>, (size_t) FftCache::maxOrder + 1> windows;
    const std::lock_guard<std::mutex> guard (lock);
    auto& w = windows[(size_t) order];
    if (w == nullptr)
    {
        w = std::make_unique<HannWindow>();
        const int n = 1 << order;
        w->values.resize ((size_t) n);
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
        {
            // Dividing by n - 1 makes the first and last points both zero, and it needs an order
            // of at least 1.
            w->values[(size_t) i] = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / (n - 1));
            sum += w->values[(size_t) i];
        }
        // For 2048 points the sum is 1023.5, so the scale is about 2.001. At order 1 both points
        // are zero, and the fallback of 1 avoids a division by zero.
        w->scale = sum > 0.0 ? n / sum : 1.0;
    }
    return *w;
}

float melOf (float hz)
{
    // Converts Hz to mel: 0 Hz gives 0 and 700 Hz about 781. melFilterBank() contains the inverse,
    // so the constants must change together.
    return 2595.0f * std::log10 (1.0f + hz / 700.0f);
}

double spectralCentroid (const std::vector<float>& m, double binWidth)
{
    double weighted = 0.0, total = 0.0;
    for (size_t i = 0; i < m.size(); ++i)
    {
        // Each bin's frequency is weighted by its magnitude: magnitudes 0, 1, 1 with 10 Hz bins
        // give 15 Hz. A practically silent spectrum returns 0 instead of dividing by almost
        // nothing.
        weighted += (double) i * binWidth * (double) m[i];
        total += (double) m[i];
    }
    return total < 1.0e-9 ? 0.0 : weighted / total;
}

double spectralRolloff (const std::vector<float>& m, double binWidth)
{
    double total = 0.0;
    for (auto v : m)
        total += (double) v;
    // Finds the first bin where the running sum reaches 85 % of the total. Magnitudes 5, 3, 1, 1
    // need about 8.5, and the sums 5, 8, 9 reach it at bin 2.
    const double target = (double) 0.85f * total;
    double running = 0.0;
    for (size_t j = 0; j < m.size(); ++j)
    {
        running += (double) m[j];
        if (running >= target)
            return (double) j * binWidth;
    }
    return 0.0;
}
}

float computeRms (const float* samples, int count)
{
    if (count <= 0 || samples == nullptr)
        return 0.0f;
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += (double) samples[i] * (double) samples[i];
    return (float) std::sqrt (sum / count);
}

float zeroCrossingRate (const float* samples, int count)
{
    if (count < 2 || samples == nullptr)
        return 0.0f;
    int crossings = 0;
    for (int i = 1; i < count; ++i)
        if ((samples[i] >= 0.0f) != (samples[i - 1] >= 0.0f))
            ++crossings;
    return (float) crossings / (float) count;
}

std::vector<float> magnitudeSpectrum (const float* samples, int count, int order)
{
    order = juce::jlimit (1, FftCache::maxOrder, order);
    const int n = 1 << order;
    // JUCE's real-only transform works in place and needs room for 2n floats, because the complex
    // output overwrites the n input samples.
    std::vector<float> buffer ((size_t) n * 2, 0.0f);
    // Shorter input is padded with zeros and anything beyond n samples is ignored. At 44100 Hz an
    // order of 11 therefore sees only about the first 46 ms of a window.
    const int used = samples == nullptr ? 0 : juce::jlimit (0, n, count);
    for (int i = 0; i < used; ++i)
        buffer[(size_t) i] = samples[i];

    const auto& window = hannWindow (order);
    for (int i = 0; i < n; ++i)
        buffer[(size_t) i] = (float) (buffer[(size_t) i] * window.values[(size_t) i] * window.scale);

    FftCache::get (order).performRealOnlyForwardTransform (buffer.data(), true);

    // Bins 0 to n/2 - 1 are kept and the Nyquist bin is dropped, so 2048 points yield 1024
    // magnitudes.
    std::vector<float> magnitudes ((size_t) n / 2);
    for (int k = 0; k < n / 2; ++k)
    {
        const double re = buffer[(size_t) (2 * k)], im = buffer[(size_t) (2 * k + 1)];
        magnitudes[(size_t) k] = (float) std::sqrt (re * re + im * im);
    }
    return magnitudes;
}

std::vector<std::vector<float>> melFilterBank (int bands, int fftSize, double sr)
{
    const int half = fftSize / 2;
    if (bands <= 0 || half <= 0 || ! (sr > 0.0))
        return {};

    const float melMax = melOf ((float) (sr / 2.0));
    // Neighbouring triangles share their edges, so 40 bands need 42 points. They are evenly spaced
    // in mel, which makes the bands wider in Hz towards the top.
    std::vector<int> bins ((size_t) bands + 2);
    for (int p = 0; p < bands + 2; ++p)
    {
        const float point = (float) p * melMax / (float) (bands + 1);
        const float hz = (std::pow (10.0f, point / 2595.0f) - 1.0f) * 700.0f;
        bins[(size_t) p] = (int) std::floor (hz * (float) (fftSize + 1) / (float) sr);
    }

    std::vector<std::vector<float>> bank ((size_t) bands, std::vector<float> ((size_t) half, 0.0f));
    for (int k = 0; k < bands; ++k)
    {
        // Edges 10, 14 and 20 give weights rising 0, 0.25, 0.5, 0.75, then 1 at bin 14, falling to
        // 1/6 at bin 19. When two edges share a bin, the loop for that side does not run, so its
        // division by zero cannot happen.
        const int b0 = bins[(size_t) k], b1 = bins[(size_t) k + 1], b2 = bins[(size_t) k + 2];
        auto& filter = bank[(size_t) k];
        for (int j = juce::jmax (0, b0); j < b1 && j < half; ++j)
            filter[(size_t) j] = (float) (j - b0) / (float) (b1 - b0);
        for (int j = juce::jmax (0, b1); j < b2 && j < half; ++j)
            filter[(size_t) j] = (float) (b2 - j) / (float) (b2 - b1);
    }
    return bank;
}

namespace
{
// A filter bank with the non-zero span of each filter and the cosine table of the
// cepstrum, prepared once for many spectra. Skipping the zero weights adds nothing but
// zeros, so the band energies are the same as over the whole spectrum.
struct CepstrumPlan
{
    CepstrumPlan (const std::vector<std::vector<float>>& filterBank, int count)
        : bank (filterBank)
        , coefficients (juce::jmax (0, count))
    {
        const int bands = (int) bank.size();
        for (const auto& filter : bank)
        {
            // A filter with no weights ends up with an empty span and contributes no energy.
            size_t first = 0, last = filter.size();
            while (first < last && filter[first] == 0.0f)
                ++first;
            while (last > first && filter[last - 1] == 0.0f)
                --last;
            spans.push_back ({ first, last });
        }
        cosines.resize ((size_t) coefficients * (size_t) bands);
        // Row c holds the cosine for coefficient c, sampled at the band centres. Row 0 is all
        // ones, so the first coefficient is the plain sum of the log energies.
        for (int c = 0; c < coefficients; ++c)
            for (int k = 0; k < bands; ++k)
                cosines[(size_t) (c * bands + k)] =
                    std::cos (juce::MathConstants<float>::pi * (float) c * ((float) k + 0.5f) / (float) bands);
    }

    std::vector<float> apply (const std::vector<float>& magnitudes) const
    {
        const int bands = (int) bank.size();
        std::vector<float> logEnergy ((size_t) bands);
        for (int k = 0; k < bands; ++k)
        {
            const auto& filter = bank[(size_t) k];
            float energy = 0.0f;
            // Stops at the shorter of span and spectrum, so a spectrum smaller than the filters is
            // not read past its end.
            const size_t last = std::min (spans[(size_t) k].second, magnitudes.size());
            for (size_t j = spans[(size_t) k].first; j < last; ++j)
                energy += filter[j] * magnitudes[j];
            // The small offset keeps the logarithm finite: a silent band gives about -23.
            logEnergy[(size_t) k] = std::log (energy + 1.0e-10f);
        }

        std::vector<float> result ((size_t) coefficients, 0.0f);
        for (int c = 0; c < coefficients; ++c)
        {
            float sum = 0.0f;
            for (int k = 0; k < bands; ++k)
                sum += cosines[(size_t) (c * bands + k)] * logEnergy[(size_t) k];
            result[(size_t) c] = sum;
        }
        return result;
    }

    // Held by reference, so the filter bank must outlive the plan.
    const std::vector<std::vector<float>>& bank;
    int coefficients;
    std::vector<std::pair<size_t, size_t>> spans;
    std::vector<float> cosines;
};
}

std::vector<float> computeMfcc (const std::vector<float>& magnitudes, const std::vector<std::vector<float>>& filterBank,
                                int count)
{
    return CepstrumPlan (filterBank, count).apply (magnitudes);
}

std::vector<float> computeMfcc (const std::vector<float>& magnitudes, double sr, int count)
{
    // The transform size is twice the magnitude count, matching the half spectrum from
    // magnitudeSpectrum(). Empty magnitudes produce an empty bank and therefore count zeros.
    return computeMfcc (magnitudes, melFilterBank (melBands, 2 * (int) magnitudes.size(), sr), count);
}

std::vector<HitCandidate> extractHitFeatures (const juce::AudioBuffer<float>& channelAudio,
                                              const std::vector<double>& hitTimes, double sr, double preMs)
{
    std::vector<HitCandidate> candidates;
    const long long n = channelAudio.getNumChannels() > 0 ? channelAudio.getNumSamples() : 0;
    if (n < minimumTail || hitTimes.empty() || ! (sr > 0.0))
        return candidates;

    const float* x = channelAudio.getReadPointer (0);
    const long long pre = (long long) std::trunc (preMs / 1000.0 * sr);
    const long long attackLength = (long long) std::trunc (sr * 0.02);
    const long long bodyLength = (long long) std::trunc (sr * 0.1);
    const long long tailLength = (long long) std::trunc (sr * 0.3);
    const double binWidth = sr / spectrumSize;
    // The filter bank depends only on the rate: built once for all hits.
    const auto bank = melFilterBank (melBands, spectrumSize, sr);
    const CepstrumPlan cepstrum (bank, cepstralCount);

    for (const double t : hitTimes)
    {
        if (! std::isfinite (t))
            continue;
        // The window opens preMs before the hit: at 44100 Hz and 40 ms, a hit at 1 s starts at
        // sample 42336. A start before the audio moves to 0.
        long long s = sampleIndex (t, sr, n) - pre;
        if (s <= 0)
            s = 0;
        const long long a = std::min (s + attackLength, n);
        const long long b = std::min (a + bodyLength, n);
        const long long e = std::min (b + tailLength, n);
        // Hits too close to the end, or beyond it, are skipped, as the windows are cut at n. The
        // result can thus be shorter than hitTimes, and callers must match by hit.time, not by
        // index.
        if (a - s < minimumWindow || b - a < minimumWindow)
            continue;

        HitCandidate hit;
        hit.time = t;
        const float zcr = zeroCrossingRate (x + s, (int) (a - s));
        const float attackRms = computeRms (x + s, (int) (a - s));

        hit.bodyRms = computeRms (x + a, (int) (b - a));
        const auto body = magnitudeSpectrum (x + a, (int) (b - a), spectrumOrder);
        const double centroid = spectralCentroid (body, binWidth);
        const auto mfcc = cepstrum.apply (body);

        float tailRms = 0.0f;
        double rolloff = 0.0;
        // A tail that is too short leaves its two features at 0 instead of dropping the hit, so
        // the vector keeps its length.
        if (e - b > minimumTail)
        {
            tailRms = computeRms (x + b, (int) (e - b));
            rolloff = spectralRolloff (magnitudeSpectrum (x + b, (int) (e - b), spectrumOrder), binWidth);
        }

        // The order is fixed, as position alone identifies a value: crossings, attack level, 13
        // cepstral coefficients, centroid, tail level and rolloff, 18 in all. The factors scale
        // the values, for example a centroid of 2000 Hz to 2.
        hit.features.reserve (HitCandidate::numFeatures);
        hit.features.push_back (5.0f * zcr);
        hit.features.push_back (2.0f * attackRms);
        hit.features.insert (hit.features.end(), mfcc.begin(), mfcc.end());
        hit.features.push_back ((float) (0.001 * centroid));
        hit.features.push_back (4.0f * tailRms);
        hit.features.push_back ((float) (0.001 * rolloff));
        candidates.push_back (std::move (hit));
    }
    return candidates;
}
