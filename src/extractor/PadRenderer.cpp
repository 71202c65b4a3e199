#include "extractor/PadRenderer.h"
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <cmath>

namespace
{
    constexpr double pi = juce::MathConstants<double>::pi;

    bool containsIgnoringCase (const juce::String& text, const char* part)
    {
        return text.containsIgnoreCase (part);
    }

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
        double last  = p.reverse ? n * (1.0 - s) : n * e;
        first = std::isfinite (first) ? std::trunc (first) : 0.0;
        last  = std::isfinite (last)  ? std::trunc (last)  : (double) n;

        const int begin = (int) juce::jlimit (0.0, (double) (n - 1), first);
        const int len = (int) juce::jlimit (1.0, (double) (n - begin), last - begin);
        return { begin, len };
    }

    // Scratch memory kept per thread and reused from render to render, so that a render
    // does not fault in fresh pages for its work buffers.
    template <typename T>
    T* scratch (std::vector<T>& v, size_t n)
    {
        if (v.size() < n)
            v.resize (n);
        return v.data();
    }

    //==========================================================================
    // Step 3: a length-keeping pitch shift from two overlapping grains.
    void pitchShift (const Region& buf, double ratio, double sr)
    {
        const int t = buf.length;
        const int w = std::max (1, std::min ((int) std::trunc (0.04 * sr), std::max (1, t / 2)));
        const double halfGrain = w / 2.0;

        // The phases and weights depend only on j mod w, so both grain windows come from tables
        // (already divided by their sum), kept for the next render with the same grain.
        struct GrainTables { int size = 0; std::vector<double> phaseB; std::vector<float> normA, normB; };
        thread_local GrainTables tables;
        if (tables.size != w)
        {
            tables.phaseB.assign ((size_t) w, 0.0);
            tables.normA.assign ((size_t) w, 0.0f);
            tables.normB.assign ((size_t) w, 0.0f);
            for (int k = 0; k < w; ++k)
            {
                const double b = std::fmod (k + halfGrain, (double) w);
                const double wa = (1.0 - std::cos (2.0 * pi * k / w)) / 2.0;
                const double wb = (1.0 - std::cos (2.0 * pi * b / w)) / 2.0;
                tables.phaseB[(size_t) k] = b;
                tables.normA[(size_t) k] = (float) (wa / (wa + wb + 1e-6));
                tables.normB[(size_t) k] = (float) (wb / (wa + wb + 1e-6));
            }
            tables.size = w;
        }
        const double* phaseB = tables.phaseB.data();
        const float* normA = tables.normA.data();
        const float* normB = tables.normB.data();

        // Read positions and weights are the same for every channel; channels go through
        // the loop together, reading from copies of their input.
        thread_local std::vector<float> inputStore;
        const int channels = buf.numChannels;
        float* inputs = scratch (inputStore, (size_t) channels * (size_t) (t + 1));
        for (int ch = 0; ch < channels; ++ch)
        {
            std::copy (buf.channel (ch), buf.channel (ch) + t, inputs + (size_t) ch * (size_t) (t + 1));
            inputs[(size_t) ch * (size_t) (t + 1) + (size_t) t] = 0.0f;
        }

        const double lastReadable = (double) (t - 1);
        for (int j = 0, a = 0; j < t; ++j, a = (a + 1 == w ? 0 : a + 1))
        {
            const double b = phaseB[a];
            const double pa = (j - a) + a * ratio;
            const double pb = (j - b) + b * ratio;
            // A read outside the input contributes 0: its weight is dropped, not the normaliser.
            const bool aOk = pa >= 0.0 && pa < lastReadable;
            const bool bOk = pb >= 0.0 && pb < lastReadable;
            const int ia = aOk ? (int) pa : 0;
            const int ib = bOk ? (int) pb : 0;
            const float fa = (float) (pa - ia), fb = (float) (pb - ib);
            const float wa = aOk ? normA[a] : 0.0f;
            const float wb = bOk ? normB[a] : 0.0f;

            for (int ch = 0; ch < channels; ++ch)
            {
                const float* x = inputs + (size_t) ch * (size_t) (t + 1);
                const float va = x[ia] + fa * (x[ia + 1] - x[ia]);
                const float vb = x[ib] + fb * (x[ib + 1] - x[ib]);
                buf.channels[ch][j] = wa * va + wb * vb;
            }
        }
    }

    //==========================================================================
    // Step 4: three biquads in series, transposed direct form II.
    struct Biquad
    {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

        static Biquad fromArray (const std::array<double, 6>& c)
        {
            // Order of the framework's designs: b0, b1, b2, a0, a1, a2.
            const double a0 = c[3];
            return { c[0] / a0, c[1] / a0, c[2] / a0, c[4] / a0, c[5] / a0 };
        }
    };

    // The designs keep the band below the Nyquist frequency and the gain factor above zero,
    // so that no device rate and no loaded gain produces an unstable or NaN filter.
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

    void threeBandEq (const Region& buf, const SampleEditParams& p, double sr)
    {
        using Design = juce::dsp::IIR::ArrayCoefficients<double>;
        constexpr double q = 0.5;
        const Biquad bands[3] = {
            Biquad::fromArray (Design::makeLowShelf (sr, safeBandFrequency (p.eqLowFreq, sr), q, safeGainFactor (p.eqLowGain))),
            Biquad::fromArray (Design::makePeakFilter (sr, safeBandFrequency (p.eqMidFreq, sr), q, safeGainFactor (p.eqMidGain))),
            Biquad::fromArray (Design::makeHighShelf (sr, safeBandFrequency (p.eqHighFreq, sr), q, safeGainFactor (p.eqHighGain))),
        };

        // Two channels run in lockstep in one vector, so both filter chains share instructions.
        using Pair = double __attribute__ ((vector_size (16)));
        const int t = buf.length;
        for (int ch = 0; ch < buf.numChannels; ch += 2)
        {
            float* x0 = buf.channel (ch);
            float* x1 = ch + 1 < buf.numChannels ? buf.channel (ch + 1) : nullptr;
            Pair s1[3] = {}, s2[3] = {};
            for (int j = 0; j < t; ++j)
            {
                Pair v = { (double) x0[j], x1 != nullptr ? (double) x1[j] : 0.0 };
                for (int k = 0; k < 3; ++k)
                {
                    const auto& f = bands[k];
                    const Pair y = f.b0 * v + s1[k];
                    s1[k] = f.b1 * v - f.a1 * y + s2[k];
                    s2[k] = f.b2 * v - f.a2 * y;
                    v = y;
                }
                x0[j] = (float) v[0];
                if (x1 != nullptr)
                    x1[j] = (float) v[1];
            }
        }
    }

    //==========================================================================
    // Step 5: tilt around 1 kHz.
    void toneTilt (const Region& buf, double x, double sr)
    {
        const double w0 = 2.0 * pi * 1000.0 / sr;
        const double c = std::abs (std::cos (w0) - 1.0 + std::sin (w0));
        const double alpha = c / (c + 1.0);
        const double hi = x > 0 ? 1.0 + 4.0 * x : 1.0 - 0.75 * std::abs (x);
        const double lo = x > 0 ? 1.0 - 0.75 * x : 1.0 + 4.0 * std::abs (x);

        for (int ch = 0; ch < buf.numChannels; ++ch)
        {
            float* d = buf.channel (ch);
            double lp = 0.0;
            for (int j = 0; j < buf.length; ++j)
            {
                const double in = d[j];
                lp = alpha * in + (1.0 - alpha) * lp;
                d[j] = (float) ((in - lp) * hi + lp * lo);
            }
        }
    }

    // Step 6: transient boost falling with a time constant of 1/150 s.
    void punch (const Region& buf, double p, double sr)
    {
        thread_local std::vector<float> curveStore;
        float* curve = scratch (curveStore, (size_t) buf.length);
        const double step = std::exp (-150.0 / sr);
        double decay = 1.0;   // exp (-150 j / sr), advanced by multiplication
        for (int j = 0; j < buf.length; ++j, decay *= step)
            curve[j] = (float) (1.0 + 4.0 * p * decay);
        for (int ch = 0; ch < buf.numChannels; ++ch)
            juce::FloatVectorOperations::multiply (buf.channel (ch), curve, buf.length);
    }

    // tanh from a table with linear interpolation (error below 1e-6): the library tanh
    // would cost more than the rest of the chain.
    class TanhTable
    {
    public:
        TanhTable()
        {
            for (int i = 0; i <= size + 1; ++i)
                values[(size_t) i] = (float) std::tanh (i * (limit / size));
        }

        float operator() (float y) const noexcept
        {
            const float a = std::abs (y);
            if (! (a < limit))
                return std::copysign (1.0f, y);
            const float pos = a * (size / limit);
            const int i = (int) pos;
            const float f = pos - (float) i;
            const float v = values[(size_t) i] + f * (values[(size_t) i + 1] - values[(size_t) i]);
            return std::copysign (v, y);
        }

    private:
        static constexpr int size = 8192;
        static constexpr float limit = 9.0f;   // tanh (9) rounds to 1 in float
        std::array<float, size + 2> values;
    };

    // Step 7: saturation, tanh (k x) / sqrt (k).
    void drive (const Region& buf, double d)
    {
        static const TanhTable fastTanh;
        const float k = (float) (1.0 + 9.0 * d);
        const float norm = 1.0f / std::sqrt (k);
        for (int ch = 0; ch < buf.numChannels; ++ch)
        {
            float* x = buf.channel (ch);
            for (int j = 0; j < buf.length; ++j)
                x[j] = fastTanh (k * x[j]) * norm;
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
            if (j < d)                          g = 0.0;
            else if (j < d + a)                 g = (double) (j - d) / divisor (a);
            else if (j < d + a + h)             g = 1.0;
            else if (j < d + a + h + dc)        g = 1.0 - (double) (j - (d + a + h)) / divisor (dc) * (1.0 - sustain);
            else if (j < d + a + h + dc + r)
            {
                const double f = 1.0 - (double) (j - (d + a + h + dc)) / divisor (r);
                g = sustain * f * f * f;
            }
            else                                g = 0.0;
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
    auto has = [&name] (const char* part) { return containsIgnoringCase (name, part); };

    if (has ("O HAT") || has ("Open")) return { "Open Hat", "Open_Hat", "OpenHat", "O HAT", "O. HAT" };
    if (has ("HAT"))    return { "Hi-Hats", "Hats", "Hi-Hat", "HI-HAT", "HI-HATS", "HATS", "C HAT 1", "C HAT 2" };
    if (has ("Clap"))   return { "Clap", "CLAP" };
    if (has ("Crash"))  return { "Crash", "CRASH" };
    if (has ("Ride"))   return { "Ride", "RIDE" };
    if (has ("Shaker")) return { "Shaker", "SHAKER" };
    if (has ("Tom"))    return { "Toms", "Tom", "TOM", "TOMS" };
    if (has ("Snare"))  return { "Snare", "SNARE" };
    if (has ("Kick"))   return { "Kick", "KICK" };
    return { name };
}

const juce::AudioBuffer<float>* PadRenderer::findSource (const PadSampleSources& sources,
                                                         const juce::String& name, int version)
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

juce::AudioBuffer<float> renderPadSample (const PadSampleSources& sources, const juce::String& name,
                                          int version, const SampleEditParams& params, double sampleRate)
{
    if (auto* source = PadRenderer::findSource (sources, name, version))
        return renderPadSample (*source, params, sampleRate);
    return {};
}

juce::AudioBuffer<float> renderPadSample (const juce::AudioBuffer<float>& source,
                                          const SampleEditParams& p, double sampleRate)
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

    const Region region { out.getArrayOfWritePointers(), sourceChannels, t };

    const double ratio = std::pow (2.0, (p.fine / 100.0 + p.pitch) / 12.0);
    if (t > 2 && std::isfinite (ratio) && std::abs (ratio - 1.0) > 0.001)
        pitchShift (region, ratio, sr);

    threeBandEq (region, p, sr);

    if (std::abs (p.tone / 50.0) > 0.01)
        toneTilt (region, p.tone / 50.0, sr);

    if (p.punch / 100.0 > 0.001)
        punch (region, p.punch / 100.0, sr);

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

    // Width, gain and pan on the first two channels, in place. Walking backwards lets the
    // right channel move `delay` samples later without overwriting what is still to be read.
    for (int j = t; --j >= 0;)
    {
        float l = left[j], r = right[j];
        if (widen)
        {
            const float mid = (l + r) * 0.5f;
            const float side = (l - r) * 0.5f * sideScale;
            l = mid + side;
            r = mid - side;
        }
        left[j] = l * gl;
        right[j + delay] = r * gr;
    }
    if (delay > 0)
    {
        juce::FloatVectorOperations::clear (right, delay);
        for (int ch = 0; ch < channels; ++ch)
            if (ch != 1)
                juce::FloatVectorOperations::clear (out.getWritePointer (ch) + t, delay);
    }

    // The envelope counts from the buffer's first sample on every channel.
    const Envelope env { msToSamples (p.delay, sr), msToSamples (p.attack, sr), msToSamples (p.hold, sr),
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
