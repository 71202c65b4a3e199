/*
 * Derives the five normalised coefficients from a cutoff, a Q and a rate, or from a ready-made
 * set, so that the per-sample recurrence never divides.
 */
#include "engine/Biquad.h"
#include <algorithm>
#include <cmath>

void Biquad::reset() noexcept
{
    s1 = s2 = 0.0;
}

void Biquad::setLowPass (double sampleRate, double frequency, double q) noexcept
{
    design (sampleRate, frequency, q, false);
}
void Biquad::setHighPass (double sampleRate, double frequency, double q) noexcept
{
    design (sampleRate, frequency, q, true);
}

Biquad Biquad::fromCoefficients (const std::array<double, 6>& c) noexcept
{
    const double a0 = c[3];
    Biquad f;
    f.b0 = c[0] / a0;
    f.b1 = c[1] / a0;
    f.b2 = c[2] / a0;
    f.a1 = c[4] / a0;
    f.a2 = c[5] / a0;
    return f;
}

void Biquad::design (double rate, double frequency, double q, bool highPass) noexcept
{
    reset();
    // Written as a negation so that a NaN rate also takes the fallback.
    if (! (rate > 0.0))
        rate = 44100.0;

    // Staying below half the rate keeps w under pi, so sin (w) remains positive; at 44100 the
    // ceiling is 21609 Hz.
    const double f = std::min (std::max (frequency, 10.0), 0.49 * rate);
    const double w = 2.0 * 3.14159265358979323846 * f / rate;
    const double cosW = std::cos (w);
    const double alpha = std::sin (w) / (2.0 * q);
    const double a0 = 1.0 + alpha;

    if (highPass)
    {
        b0 = b2 = (1.0 + cosW) / 2.0 / a0;
        b1 = -(1.0 + cosW) / a0;
    }
    else
    {
        b0 = b2 = (1.0 - cosW) / 2.0 / a0;
        b1 = (1.0 - cosW) / a0;
    }
    a1 = -2.0 * cosW / a0;
    a2 = (1.0 - alpha) / a0;
}
