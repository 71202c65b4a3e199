#include "extractor/PadRenderer.h"
#include <juce_dsp/juce_dsp.h>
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

    //==========================================================================
    // Step 2: trim (START and END are measured on the reversed sample when reversing).
    juce::AudioBuffer<float> trimAndReverse (const juce::AudioBuffer<float>& source, const SampleEditParams& p)
    {
        const int n = source.getNumSamples();
        const double s = p.start / 100.0, e = p.length / 100.0;
        double first = p.reverse ? n * (1.0 - e) : n * s;
        double last  = p.reverse ? n * (1.0 - s) : n * e;
        first = std::isfinite (first) ? std::trunc (first) : 0.0;
        last  = std::isfinite (last)  ? std::trunc (last)  : (double) n;

        const int begin = (int) juce::jlimit (0.0, (double) (n - 1), first);
        const int len = (int) juce::jlimit (1.0, (double) (n - begin), last - begin);

        juce::AudioBuffer<float> out (source.getNumChannels(), len);
        for (int ch = 0; ch < source.getNumChannels(); ++ch)
        {
            out.copyFrom (ch, 0, source, ch, begin, len);
            if (p.reverse)
                std::reverse (out.getWritePointer (ch), out.getWritePointer (ch) + len);
        }
        return out;
    }

    //==========================================================================
    // Step 3: a length-keeping pitch shift from two overlapping grains.
    void pitchShift (juce::AudioBuffer<float>& buf, double ratio, double sr)
    {
        const int t = buf.getNumSamples();
        const int w = std::max (1, std::min ((int) std::trunc (0.04 * sr), std::max (1, t / 2)));
        const double halfGrain = w / 2.0;

        // The weights depend only on j mod w, so both grain windows come from tables.
        std::vector<double> weightA ((size_t) w), weightB ((size_t) w), phaseB ((size_t) w);
        for (int k = 0; k < w; ++k)
        {
            const double b = std::fmod (k + halfGrain, (double) w);
            phaseB[(size_t) k] = b;
            weightA[(size_t) k] = (1.0 - std::cos (2.0 * pi * k / w)) / 2.0;
            weightB[(size_t) k] = (1.0 - std::cos (2.0 * pi * b / w)) / 2.0;
        }

        juce::AudioBuffer<float> input (buf);
        const int channels = buf.getNumChannels();
        const double lastReadable = (double) (t - 1);

        for (int j = 0, a = 0; j < t; ++j, a = (a + 1 == w ? 0 : a + 1))
        {
            const double b = phaseB[(size_t) a];
            const double pa = (j - a) + a * ratio;
            const double pb = (j - b) + b * ratio;
            const double wa = weightA[(size_t) a], wb = weightB[(size_t) a];
            const double norm = 1.0 / (wa + wb + 1e-6);

            const bool aOk = pa >= 0.0 && pa < lastReadable;
            const bool bOk = pb >= 0.0 && pb < lastReadable;
            const int ia = aOk ? (int) pa : 0, ib = bOk ? (int) pb : 0;
            const double fa = pa - ia, fb = pb - ib;

            for (int ch = 0; ch < channels; ++ch)
            {
                const float* x = input.getReadPointer (ch);
                const double va = aOk ? x[ia] + fa * (x[ia + 1] - x[ia]) : 0.0;
                const double vb = bOk ? x[ib] + fb * (x[ib + 1] - x[ib]) : 0.0;
                buf.getWritePointer (ch)[j] = (float) ((wa * va + wb * vb) * norm);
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

    void threeBandEq (juce::AudioBuffer<float>& buf, const SampleEditParams& p, double sr)
    {
        using Design = juce::dsp::IIR::ArrayCoefficients<double>;
        constexpr double q = 0.5;
        const Biquad bands[3] = {
            Biquad::fromArray (Design::makeLowShelf (sr, safeBandFrequency (p.eqLowFreq, sr), q, safeGainFactor (p.eqLowGain))),
            Biquad::fromArray (Design::makePeakFilter (sr, safeBandFrequency (p.eqMidFreq, sr), q, safeGainFactor (p.eqMidGain))),
            Biquad::fromArray (Design::makeHighShelf (sr, safeBandFrequency (p.eqHighFreq, sr), q, safeGainFactor (p.eqHighGain))),
        };

        const int t = buf.getNumSamples();
        for (int ch = 0; ch < buf.getNumChannels(); ++ch)
        {
            float* x = buf.getWritePointer (ch);
            double s1[3] = {}, s2[3] = {};
            for (int j = 0; j < t; ++j)
            {
                double v = x[j];
                for (int k = 0; k < 3; ++k)
                {
                    const auto& f = bands[k];
                    const double y = f.b0 * v + s1[k];
                    s1[k] = f.b1 * v - f.a1 * y + s2[k];
                    s2[k] = f.b2 * v - f.a2 * y;
                    v = y;
                }
                x[j] = (float) v;
            }
        }
    }

    //==========================================================================
    // Step 5: tilt around 1 kHz.
    void toneTilt (juce::AudioBuffer<float>& buf, double x, double sr)
    {
        const double w0 = 2.0 * pi * 1000.0 / sr;
        const double c = std::abs (std::cos (w0) - 1.0 + std::sin (w0));
        const double alpha = c / (c + 1.0);
        const double hi = x > 0 ? 1.0 + 4.0 * x : 1.0 - 0.75 * std::abs (x);
        const double lo = x > 0 ? 1.0 - 0.75 * x : 1.0 + 4.0 * std::abs (x);

        for (int ch = 0; ch < buf.getNumChannels(); ++ch)
        {
            float* d = buf.getWritePointer (ch);
            double lp = 0.0;
            for (int j = 0; j < buf.getNumSamples(); ++j)
            {
                const double in = d[j];
                lp = alpha * in + (1.0 - alpha) * lp;
                d[j] = (float) ((in - lp) * hi + lp * lo);
            }
        }
    }

    // Step 6: transient boost falling with a time constant of 1/150 s.
    void punch (juce::AudioBuffer<float>& buf, double p, double sr)
    {
        const double step = std::exp (-150.0 / sr);
        const int channels = buf.getNumChannels();
        double decay = 1.0;   // exp (-150 j / sr), advanced by multiplication
        for (int j = 0; j < buf.getNumSamples(); ++j, decay *= step)
        {
            const float g = (float) (1.0 + 4.0 * p * decay);
            for (int ch = 0; ch < channels; ++ch)
                buf.getWritePointer (ch)[j] *= g;
        }
    }

    // Step 7: saturation, tanh (k x) / sqrt (k).
    void drive (juce::AudioBuffer<float>& buf, double d)
    {
        const float k = (float) (1.0 + 9.0 * d);
        const float norm = 1.0f / std::sqrt (k);
        for (int ch = 0; ch < buf.getNumChannels(); ++ch)
        {
            float* x = buf.getWritePointer (ch);
            for (int j = 0; j < buf.getNumSamples(); ++j)
                x[j] = std::tanh (k * x[j]) * norm;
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

    auto buf = trimAndReverse (source, p);
    const int t = buf.getNumSamples();

    const double ratio = std::pow (2.0, (p.fine / 100.0 + p.pitch) / 12.0);
    if (t > 2 && std::isfinite (ratio) && std::abs (ratio - 1.0) > 0.001)
        pitchShift (buf, ratio, sr);

    threeBandEq (buf, p, sr);

    if (std::abs (p.tone / 50.0) > 0.01)
        toneTilt (buf, p.tone / 50.0, sr);

    if (p.punch / 100.0 > 0.001)
        punch (buf, p.punch / 100.0, sr);

    if (p.drive / 100.0 > 0.001)
        drive (buf, p.drive / 100.0);

    // Stereo: a mono source plays on both sides.
    const int channels = std::max (2, buf.getNumChannels());
    const double w = p.width / 100.0;
    const bool widen = std::abs (w - 0.5) > 0.01;
    const int delay = (widen && w > 0.5) ? (int) std::trunc ((w - 0.5) * 2.0 * 12.0 / 1000.0 * sr) : 0;
    const int total = t + delay;

    juce::AudioBuffer<float> out (channels, total);
    out.clear();

    const float* inL = buf.getReadPointer (0);
    const float* inR = buf.getReadPointer (buf.getNumChannels() > 1 ? 1 : 0);
    float* outL = out.getWritePointer (0);
    float* outR = out.getWritePointer (1);

    const double g = dbToGain (p.gain);
    const double angle = (p.pan / 100.0 + 1.0) * pi / 4.0;
    const float gl = (float) (std::cos (angle) * std::sqrt (2.0) * g);
    const float gr = (float) (std::sin (angle) * std::sqrt (2.0) * g);
    const float sideScale = (float) (2.0 * w);

    // Width, gain and pan on the first two channels; the right side moves `delay` later.
    for (int j = 0; j < t; ++j)
    {
        float l = inL[j], r = inR[j];
        if (widen)
        {
            const float mid = (l + r) * 0.5f;
            const float side = (l - r) * 0.5f * sideScale;
            l = mid + side;
            r = mid - side;
        }
        outL[j] = l * gl;
        outR[j + delay] = r * gr;
    }
    for (int ch = 2; ch < channels; ++ch)
        out.copyFrom (ch, 0, buf, ch, 0, t);

    // The envelope counts from the buffer's first sample on every channel.
    const Envelope env { msToSamples (p.delay, sr), msToSamples (p.attack, sr), msToSamples (p.hold, sr),
                         msToSamples (p.decay, sr), msToSamples (p.release, sr), p.sustain / 100.0 };
    const int64_t silentFrom = env.d + env.a + env.h + env.dc + env.r;
    for (int j = 0; j < total; ++j)
    {
        if (j >= silentFrom && silentFrom >= 0)
        {
            for (int ch = 0; ch < channels; ++ch)
                juce::FloatVectorOperations::clear (out.getWritePointer (ch, j), total - j);
            break;
        }
        const float e = (float) env.gainAt (j);
        for (int ch = 0; ch < channels; ++ch)
            out.getWritePointer (ch)[j] *= e;
    }
    return out;
}
