#include "extractor/PadRenderer.h"
#include "core/SampleNames.h"
#include "engine/Biquad.h"
#include <juce_dsp/juce_dsp.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

double dbToGain (double db)
{
    return db <= -100.0 ? 0.0 : std::pow (10.0, db * 0.05);
}

int64_t msToSamples (double ms, double sr)
{
    const double s = ms / 1000.0 * sr;
    if (! std::isfinite (s))
        return 0;
    return (int64_t) juce::jlimit (-1.0e15, 1.0e15, s);
}

// The part of the output buffer that the stages before the stereo step work on: the
// source's channels over the trimmed length.
struct Region
{
    float* const* channels;
    int numChannels;
    int length;
    float* channel (int ch) const noexcept { return channels[ch]; }
};

// Step 2: the trimmed region [begin, begin + length) of an n-sample source. START and
// END are measured on the reversed sample when reversing.
std::pair<int, int> trimBounds (int n, const SampleEditParams& p)
{
    const double s = p.start / 100.0, e = p.length / 100.0;
    double first = p.reverse ? n * (1.0 - e) : n * s;
    double last = p.reverse ? n * (1.0 - s) : n * e;
    first = std::isfinite (first) ? std::trunc (first) : 0.0;
    last = std::isfinite (last) ? std::trunc (last) : (double) n;

    const int begin = (int) juce::jlimit (0.0, (double) (n - 1), first);
    const int len = (int) juce::jlimit (1.0, (double) (n - begin), last - begin);
    return { begin, len };
}

// Scratch memory kept per thread and reused from render to render, so that a render
// does not fault in fresh pages for its work buffers.
template<typename T>
T* scratch (std::vector<T>& v, size_t n)
{
    if (v.size() < n)
        v.resize (n);
    return v.data();
}

//==========================================================================
// Step 3: a length-keeping pitch shift from two overlapping grains.
//
// Grain A of output sample j = s + a (s a multiple of the grain size w) reads at
// s + a * ratio, grain B at s + a - b + b * ratio with b = (a + w / 2) mod w; both are
// crossfaded with raised-cosine weights divided by their sum. A read outside the input
// contributes 0: its weight is dropped, not the normaliser.
struct GrainPlan
{
    int size = 0;
    double ratio = 0.0;
    std::vector<double> offsetA, offsetB;   // a * ratio and a - b + b * ratio
    std::vector<float> normA, normB;
    double lowest = 0.0, highest = 0.0;   // the extremes of both offset tables

    // True when every read of the segment starting at s lies inside [0, lastReadable).
    bool segmentInside (double s, double lastReadable) const noexcept
    {
        return s + lowest >= 0.0 && s + highest < lastReadable;
    }

    void prepare (int w, double r)
    {
        if (size != w)
        {
            normA.assign ((size_t) w, 0.0f);
            normB.assign ((size_t) w, 0.0f);
            const double halfGrain = w / 2.0;
            for (int k = 0; k < w; ++k)
            {
                const double b = std::fmod (k + halfGrain, (double) w);
                const double wa = (1.0 - std::cos (2.0 * pi * k / w)) / 2.0;
                const double wb = (1.0 - std::cos (2.0 * pi * b / w)) / 2.0;
                normA[(size_t) k] = (float) (wa / (wa + wb + 1e-6));
                normB[(size_t) k] = (float) (wb / (wa + wb + 1e-6));
            }
        }
        if (size != w || ratio != r)
        {
            offsetA.assign ((size_t) w, 0.0);
            offsetB.assign ((size_t) w, 0.0);
            const double halfGrain = w / 2.0;
            for (int k = 0; k < w; ++k)
            {
                const double b = std::fmod (k + halfGrain, (double) w);
                offsetA[(size_t) k] = k * r;
                offsetB[(size_t) k] = ((double) k - b) + b * r;
            }
            const auto [lowA, highA] = std::minmax_element (offsetA.begin(), offsetA.end());
            const auto [lowB, highB] = std::minmax_element (offsetB.begin(), offsetB.end());
            lowest = std::min (*lowA, *lowB);
            highest = std::max (*highA, *highB);
        }
        size = w;
        ratio = r;
    }
};

// One read of both grains at output position (s, a): index and fraction of each read,
// weight 0 (and index 0) for a read outside [0, t - 1).
struct GrainReads
{
    int ia, ib;
    float fa, fb, wa, wb;
};

inline GrainReads grainReads (const GrainPlan& plan, double s, int a, double lastReadable) noexcept
{
    const double pa = s + plan.offsetA[(size_t) a];
    const double pb = s + plan.offsetB[(size_t) a];
    const bool aOk = pa >= 0.0 && pa < lastReadable;
    const bool bOk = pb >= 0.0 && pb < lastReadable;
    GrainReads g;
    g.ia = aOk ? (int) pa : 0;
    g.ib = bOk ? (int) pb : 0;
    g.fa = (float) (pa - g.ia);
    g.fb = (float) (pb - g.ib);
    g.wa = aOk ? plan.normA[(size_t) a] : 0.0f;
    g.wb = bOk ? plan.normB[(size_t) a] : 0.0f;
    return g;
}

// One channel; x holds the t input samples followed by a 0.
void pitchShiftMono (const float* __restrict x, float* __restrict out, int t, int w, const GrainPlan& plan)
{
    const double lastReadable = (double) (t - 1);
    for (int s = 0; s < t; s += w)
    {
        const int n = std::min (w, t - s);
        if (n == w && plan.segmentInside ((double) s, lastReadable))
        {
            const double* offsetA = plan.offsetA.data();
            const double* offsetB = plan.offsetB.data();
            const float* normA = plan.normA.data();
            const float* normB = plan.normB.data();
            float* __restrict o = out + s;
            for (int a = 0; a < w; ++a)
            {
                const double qa = (double) s + offsetA[a];
                const double qb = (double) s + offsetB[a];
                const int ia = (int) qa, ib = (int) qb;
                const float fa = (float) (qa - ia), fb = (float) (qb - ib);
                const float va = x[ia] + fa * (x[ia + 1] - x[ia]);
                const float vb = x[ib] + fb * (x[ib + 1] - x[ib]);
                o[a] = normA[a] * va + normB[a] * vb;
            }
            continue;
        }
        for (int a = 0; a < n; ++a)
        {
            const auto g = grainReads (plan, (double) s, a, lastReadable);
            const float va = x[g.ia] + g.fa * (x[g.ia + 1] - x[g.ia]);
            const float vb = x[g.ib] + g.fb * (x[g.ib + 1] - x[g.ib]);
            out[s + a] = g.wa * va + g.wb * vb;
        }
    }
}

// Two channels from one interleaved copy (L0 R0 L1 R1 ... then 0 0), so each read
// fetches both sides from neighbouring memory.
void pitchShiftStereo (const float* __restrict x, float* __restrict left, float* __restrict right, int t, int w,
                       const GrainPlan& plan)
{
    const double lastReadable = (double) (t - 1);
    for (int s = 0; s < t; s += w)
    {
        const int n = std::min (w, t - s);
        if (n == w && plan.segmentInside ((double) s, lastReadable))
        {
            // Every read of this segment is inside: no tests, full weights.
            const double* offsetA = plan.offsetA.data();
            const double* offsetB = plan.offsetB.data();
            const float* normA = plan.normA.data();
            const float* normB = plan.normB.data();
            float* __restrict l = left + s;
            float* __restrict r = right + s;
            for (int a = 0; a < w; ++a)
            {
                const double qa = (double) s + offsetA[a];
                const double qb = (double) s + offsetB[a];
                const int ia = (int) qa, ib = (int) qb;
                const float fa = (float) (qa - ia), fb = (float) (qb - ib);
                const float* pa = x + 2 * ia;
                const float* pb = x + 2 * ib;
                const float laL = pa[0] + fa * (pa[2] - pa[0]);
                const float laR = pa[1] + fa * (pa[3] - pa[1]);
                const float lbL = pb[0] + fb * (pb[2] - pb[0]);
                const float lbR = pb[1] + fb * (pb[3] - pb[1]);
                l[a] = normA[a] * laL + normB[a] * lbL;
                r[a] = normA[a] * laR + normB[a] * lbR;
            }
            continue;
        }
        for (int a = 0; a < n; ++a)
        {
            const auto g = grainReads (plan, (double) s, a, lastReadable);
            const float* pa = x + 2 * g.ia;
            const float* pb = x + 2 * g.ib;
            const float laL = pa[0] + g.fa * (pa[2] - pa[0]);
            const float laR = pa[1] + g.fa * (pa[3] - pa[1]);
            const float lbL = pb[0] + g.fb * (pb[2] - pb[0]);
            const float lbR = pb[1] + g.fb * (pb[3] - pb[1]);
            left[s + a] = g.wa * laL + g.wb * lbL;
            right[s + a] = g.wa * laR + g.wb * lbR;
        }
    }
}

void pitchShift (const Region& buf, double ratio, double sr)
{
    const int t = buf.length;
    const int w = std::max (1, std::min ((int) std::trunc (0.04 * sr), std::max (1, t / 2)));

    thread_local GrainPlan plan;
    plan.prepare (w, ratio);

    thread_local std::vector<float> inputStore;
    if (buf.numChannels == 2)
    {
        float* x = scratch (inputStore, 2 * (size_t) (t + 1));
        const float* l = buf.channel (0);
        const float* r = buf.channel (1);
        for (int j = 0; j < t; ++j)
        {
            x[2 * j] = l[j];
            x[2 * j + 1] = r[j];
        }
        x[2 * t] = x[2 * t + 1] = 0.0f;
        pitchShiftStereo (x, buf.channel (0), buf.channel (1), t, w, plan);
        return;
    }

    float* x = scratch (inputStore, (size_t) (t + 1));
    for (int ch = 0; ch < buf.numChannels; ++ch)
    {
        std::copy (buf.channel (ch), buf.channel (ch) + t, x);
        x[t] = 0.0f;
        pitchShiftMono (x, buf.channel (ch), t, w, plan);
    }
}

//==========================================================================
// Step 4: the EQ's bands, one Biquad each. The designs keep the band below the Nyquist
// frequency and the gain factor above zero, so that no device rate and no loaded gain
// produces an unstable or NaN filter.
double safeBandFrequency (double hz, double sr)
{
    if (! std::isfinite (hz))
        hz = 1000.0;
    return juce::jlimit (2.0, 0.49 * sr, hz);
}

double safeGainFactor (double db)
{
    return std::max (1.0e-15, std::isfinite (db) ? dbToGain (db) : 1.0);
}

// Step 5: tilt around 1 kHz, a one-pole low pass split into lows and highs.
struct Tilt
{
    double alpha, hi, lo;

    Tilt (double x, double sr)
    {
        const double w0 = 2.0 * pi * 1000.0 / sr;
        const double c = std::abs (std::cos (w0) - 1.0 + std::sin (w0));
        alpha = c / (c + 1.0);
        hi = x > 0 ? 1.0 + 4.0 * x : 1.0 - 0.75 * std::abs (x);
        lo = x > 0 ? 1.0 - 0.75 * x : 1.0 + 4.0 * std::abs (x);
    }
};

// Steps 4 to 6 in one pass: the EQ's three biquads in series (transposed direct form
// II, in double), then the tilt, then the punch, each stage reading the float result of
// the one before. Two channels run in lockstep in one vector, so both chains share
// instructions; the stages are switched at compile time so the loop carries no tests.
template<int numBands, bool withTilt, bool withPunch>
void eqTiltPunch (const Region& buf, const Biquad* bands, const Tilt& tilt, double punchAmount, double sr)
{
    using Pair = double __attribute__ ((vector_size (16)));
    const int t = buf.length;
    const double punchStep = std::exp (-150.0 / sr);
    for (int ch = 0; ch < buf.numChannels; ch += 2)
    {
        float* x0 = buf.channel (ch);
        float* x1 = ch + 1 < buf.numChannels ? buf.channel (ch + 1) : nullptr;
        Pair s1[(size_t) numBands + 1] = {}, s2[(size_t) numBands + 1] = {};
        Pair lp = {};
        double decay = 1.0;   // exp (-150 j / sr), advanced by multiplication
        for (int j = 0; j < t; ++j)
        {
            Pair v = { (double) x0[j], x1 != nullptr ? (double) x1[j] : 0.0 };
            for (int k = 0; k < numBands; ++k)
                v = bands[k].step (v, s1[k], s2[k]);
            float o0 = (float) v[0], o1 = (float) v[1];
            if constexpr (withTilt)
            {
                const Pair in = { (double) o0, (double) o1 };
                lp = tilt.alpha * in + (1.0 - tilt.alpha) * lp;
                const Pair mixed = (in - lp) * tilt.hi + lp * tilt.lo;
                o0 = (float) mixed[0];
                o1 = (float) mixed[1];
            }
            if constexpr (withPunch)
            {
                const float boost = (float) (1.0 + 4.0 * punchAmount * decay);
                decay *= punchStep;
                o0 *= boost;
                o1 *= boost;
            }
            x0[j] = o0;
            if (x1 != nullptr)
                x1[j] = o1;
        }
    }
}

void eqTonePunch (const Region& buf, const SampleEditParams& p, double sr)
{
    // A band at 0 dB passes the signal unchanged and is left out of the chain.
    using Design = juce::dsp::IIR::ArrayCoefficients<double>;
    constexpr double q = 0.5;
    Biquad bands[3];
    int numBands = 0;
    if (p.eqLowGain != 0.0)
        bands[numBands++] = Biquad::fromCoefficients (
            Design::makeLowShelf (sr, safeBandFrequency (p.eqLowFreq, sr), q, safeGainFactor (p.eqLowGain)));
    if (p.eqMidGain != 0.0)
        bands[numBands++] = Biquad::fromCoefficients (
            Design::makePeakFilter (sr, safeBandFrequency (p.eqMidFreq, sr), q, safeGainFactor (p.eqMidGain)));
    if (p.eqHighGain != 0.0)
        bands[numBands++] = Biquad::fromCoefficients (
            Design::makeHighShelf (sr, safeBandFrequency (p.eqHighFreq, sr), q, safeGainFactor (p.eqHighGain)));

    const double x = p.tone / 50.0;
    const bool withTilt = std::abs (x) > 0.01;
    const Tilt tilt (x, sr);
    const double amount = p.punch / 100.0;
    const bool withPunch = amount > 0.001;

    if (numBands == 0 && ! withTilt && ! withPunch)
        return;

    using Pass = void (*) (const Region&, const Biquad*, const Tilt&, double, double);
    static constexpr Pass passes[4][2][2] = {
        { { eqTiltPunch<0, false, false>, eqTiltPunch<0, false, true> },
          { eqTiltPunch<0, true, false>, eqTiltPunch<0, true, true> } },
        { { eqTiltPunch<1, false, false>, eqTiltPunch<1, false, true> },
          { eqTiltPunch<1, true, false>, eqTiltPunch<1, true, true> } },
        { { eqTiltPunch<2, false, false>, eqTiltPunch<2, false, true> },
          { eqTiltPunch<2, true, false>, eqTiltPunch<2, true, true> } },
        { { eqTiltPunch<3, false, false>, eqTiltPunch<3, false, true> },
          { eqTiltPunch<3, true, false>, eqTiltPunch<3, true, true> } },
    };
    passes[numBands][withTilt ? 1 : 0][withPunch ? 1 : 0](buf, bands, tilt, amount, sr);
}

//==========================================================================
// Step 7: saturation, tanh (k x) / sqrt (k), four samples at a time.
//
// tanh (a) = 1 - 2 / (exp (2a) + 1) for a = |k x| limited to 9 (tanh (9) rounds to 1 in
// float), with exp from a range reduction to [-ln 2 / 2, ln 2 / 2], a polynomial and an
// exponent shift; the error stays below 1e-6 and the loop has no table look-ups.
using Quad = float __attribute__ ((vector_size (16)));
using QuadBits = int32_t __attribute__ ((vector_size (16)));

inline Quad saturate (Quad y, float k, float norm) noexcept
{
    const Quad zero = {};
    const Quad one = zero + 1.0f;
    const QuadBits signMask = QuadBits{} + std::numeric_limits<int32_t>::min();

    y = y * k;
    const QuadBits sign = (QuadBits) y & signMask;
    Quad a = (Quad) ((QuadBits) y & ~signMask);
    a = a < 9.0f ? a : zero + 9.0f;   // a NaN fails the test and saturates too

    const Quad z = a + a;
    const QuadBits n =
        __builtin_convertvector(z * 1.44269504088896341f + 0.5f, QuadBits);   // z >= 0: truncation rounds
    const Quad nf = __builtin_convertvector(n, Quad);
    const Quad r = (z - nf * 0.693359375f) - nf * -2.12194440e-4f;
    Quad poly = 1.9875691500e-4f * r + 1.3981999507e-3f;
    poly = poly * r + 8.3334519073e-3f;
    poly = poly * r + 4.1665795894e-2f;
    poly = poly * r + 1.6666665459e-1f;
    poly = poly * r + 5.0000001201e-1f;
    poly = poly * (r * r) + r + 1.0f;
    const Quad e = (Quad) ((QuadBits) poly + (n << 23));

    const Quad th = one - 2.0f / (e + one);
    return (Quad) ((QuadBits) th | sign) * norm;
}

void drive (const Region& buf, double d)
{
    const float k = (float) (1.0 + 9.0 * d);
    const float norm = 1.0f / std::sqrt (k);
    const int t = buf.length;
    for (int ch = 0; ch < buf.numChannels; ++ch)
    {
        float* x = buf.channel (ch);
        int j = 0;
        for (; j + 4 <= t; j += 4)
        {
            Quad v;
            std::memcpy (&v, x + j, sizeof (v));
            v = saturate (v, k, norm);
            std::memcpy (x + j, &v, sizeof (v));
        }
        if (j < t)
        {
            Quad v = {};
            std::memcpy (&v, x + j, sizeof (float) * (size_t) (t - j));
            v = saturate (v, k, norm);
            std::memcpy (x + j, &v, sizeof (float) * (size_t) (t - j));
        }
    }
}

//==========================================================================
// Steps 8 to 10: mid/side width, gain and pan on a left/right pair.
template<bool widen>
void widthGainPan (float* __restrict left, float* __restrict right, int t, float sideScale, float gl, float gr)
{
    for (int j = 0; j < t; ++j)
    {
        float l = left[j], r = right[j];
        if constexpr (widen)
        {
            const float mid = (l + r) * 0.5f;
            const float side = (l - r) * 0.5f * sideScale;
            l = mid + side;
            r = mid - side;
        }
        left[j] = l * gl;
        right[j] = r * gr;
    }
}

//==========================================================================
// Step 11: the gain of the envelope at sample j.
struct Envelope
{
    int64_t d, a, h, dc, r;
    double sustain;

    static double divisor (int64_t len) { return len < 2 ? 1.0 : (double) len; }

    double gainAt (int64_t j) const
    {
        double g;
        if (j < d)
            g = 0.0;
        else if (j < d + a)
            g = (double) (j - d) / divisor (a);
        else if (j < d + a + h)
            g = 1.0;
        else if (j < d + a + h + dc)
            g = 1.0 - (double) (j - (d + a + h)) / divisor (dc) * (1.0 - sustain);
        else if (j < d + a + h + dc + r)
        {
            const double f = 1.0 - (double) (j - (d + a + h + dc)) / divisor (r);
            g = sustain * f * f * f;
        }
        else
            g = 0.0;
        return juce::jlimit (0.0, 1.0, g);
    }

    // Writes the gains of samples 0..n-1 and returns how many lead up to the silent end.
    int fill (float* gains, int n) const
    {
        const int64_t end = d + a + h + dc + r;
        const int audible = (int) juce::jlimit ((int64_t) 0, (int64_t) n, end);
        // Whole stages at once: before the delay, and the hold.
        const int delayEnd = (int) juce::jlimit ((int64_t) 0, (int64_t) audible, d);
        const int holdStart = (int) juce::jlimit ((int64_t) 0, (int64_t) audible, std::max (d, d + a));
        const int holdEnd = std::max (holdStart, (int) juce::jlimit ((int64_t) 0, (int64_t) audible, d + a + h));
        juce::FloatVectorOperations::clear (gains, delayEnd);
        for (int j = delayEnd; j < holdStart; ++j)
            gains[j] = (float) gainAt (j);
        juce::FloatVectorOperations::fill (gains + holdStart, 1.0f, holdEnd - holdStart);
        for (int j = holdEnd; j < audible; ++j)
            gains[j] = (float) gainAt (j);
        return audible;
    }
};
}

//==============================================================================
double PadRenderer::effectiveRate (double engineRate) noexcept
{
    return (engineRate > 0.0 && std::isfinite (engineRate)) ? engineRate : 44100.0;
}

juce::StringArray PadRenderer::aliasesFor (const juce::String& name)
{
    return SampleNames::lookupAliases (name);
}

const juce::AudioBuffer<float>* PadRenderer::findSource (const PadSampleSources& sources, const juce::String& name,
                                                         int version)
{
    for (auto& alias : aliasesFor (name))
    {
        if (version >= 0)
        {
            auto it = sources.versionSamples.find (alias);
            if (it != sources.versionSamples.end() && version < (int) it->second.size()
                && it->second[(size_t) version].getNumSamples() > 0)
                return &it->second[(size_t) version];
        }

        // The best sample is the instrument's V1: it stands in for version 0 (and -1) only.
        if (version <= 0)
        {
            auto it = sources.bestSamples.find (alias);
            if (it != sources.bestSamples.end() && it->second.getNumSamples() > 0)
                return &it->second;
        }
    }
    return nullptr;
}

juce::AudioBuffer<float> renderPadSample (const PadSampleSources& sources, const juce::String& name, int version,
                                          const SampleEditParams& params, double sampleRate)
{
    if (auto* source = PadRenderer::findSource (sources, name, version))
        return renderPadSample (*source, params, sampleRate);
    return {};
}

juce::AudioBuffer<float> renderPadSample (const juce::AudioBuffer<float>& source, const SampleEditParams& p,
                                          double sampleRate)
{
    if (source.getNumSamples() <= 0 || source.getNumChannels() <= 0)
        return {};

    const double sr = PadRenderer::effectiveRate (sampleRate);
    const auto [begin, t] = trimBounds (source.getNumSamples(), p);

    // Width above 50 % delays the right channel by up to 12 ms; the buffer grows by as much.
    const double w = p.width / 100.0;
    const bool widen = std::abs (w - 0.5) > 0.01;
    const int delay = (widen && w > 0.5) ? (int) std::trunc ((w - 0.5) * 2.0 * 12.0 / 1000.0 * sr) : 0;
    const int total = t + delay;

    // Stereo: a mono source plays on both sides.
    const int sourceChannels = source.getNumChannels();
    const int channels = std::max (2, sourceChannels);
    juce::AudioBuffer<float> out (channels, total);

    for (int ch = 0; ch < sourceChannels; ++ch)
    {
        out.copyFrom (ch, 0, source, ch, begin, t);
        if (p.reverse)
            std::reverse (out.getWritePointer (ch), out.getWritePointer (ch) + t);
    }

    const Region region{ out.getArrayOfWritePointers(), sourceChannels, t };

    const double ratio = std::pow (2.0, (p.fine / 100.0 + p.pitch) / 12.0);
    if (t > 2 && std::isfinite (ratio) && std::abs (ratio - 1.0) > 0.001)
        pitchShift (region, ratio, sr);

    eqTonePunch (region, p, sr);

    if (p.drive / 100.0 > 0.001)
        drive (region, p.drive / 100.0);

    if (sourceChannels == 1)
        out.copyFrom (1, 0, out, 0, 0, t);

    float* left = out.getWritePointer (0);
    float* right = out.getWritePointer (1);

    const double g = dbToGain (p.gain);
    const double angle = (p.pan / 100.0 + 1.0) * pi / 4.0;
    const float gl = (float) (std::cos (angle) * std::sqrt (2.0) * g);
    const float gr = (float) (std::sin (angle) * std::sqrt (2.0) * g);
    const float sideScale = (float) (2.0 * w);

    // Width, gain and pan on the first two channels, in place; the right channel then
    // moves `delay` samples later.
    if (widen)
        widthGainPan<true> (left, right, t, sideScale, gl, gr);
    else
        widthGainPan<false> (left, right, t, sideScale, gl, gr);
    if (delay > 0)
    {
        std::memmove (right + delay, right, sizeof (float) * (size_t) t);
        juce::FloatVectorOperations::clear (right, delay);
        for (int ch = 0; ch < channels; ++ch)
            if (ch != 1)
                juce::FloatVectorOperations::clear (out.getWritePointer (ch) + t, delay);
    }

    // The envelope counts from the buffer's first sample on every channel.
    const Envelope env{ msToSamples (p.delay, sr), msToSamples (p.attack, sr),  msToSamples (p.hold, sr),
                        msToSamples (p.decay, sr), msToSamples (p.release, sr), p.sustain / 100.0 };
    thread_local std::vector<float> gainStore;
    float* gains = scratch (gainStore, (size_t) total);
    const int audible = env.fill (gains, total);
    for (int ch = 0; ch < channels; ++ch)
    {
        juce::FloatVectorOperations::multiply (out.getWritePointer (ch), gains, audible);
        juce::FloatVectorOperations::clear (out.getWritePointer (ch) + audible, total - audible);
    }
    return out;
}
