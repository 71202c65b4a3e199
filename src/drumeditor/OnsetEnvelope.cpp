/*
 * Stores a lane's onset values with a display scale worked out once per set, and answers strength
 * queries by time from the frames near it.
 */
#include "drumeditor/OnsetEnvelope.h"
#include <cmath>

double OnsetEnvelope::scaleForMaximum (double maximum) noexcept
{
    const double m = juce::jmax (1e-4, maximum);
    // A quiet envelope is not stretched to full height: a maximum of 0.1 stays 0.1.
    return m < 0.15 ? 1.0 : m;
}

void OnsetEnvelope::set (const juce::Array<double>& newValues)
{
    frames = newValues;
    double m = 1e-4;
    for (double v : frames)
        if (v > m)
            m = v;
    wholeScale = scaleForMaximum (m);
    ++gen;
}

float OnsetEnvelope::strengthAt (double t, double strengthScale, double envelopeSeconds) const noexcept
{
    const int n = frames.size();
    if (n == 0 || ! (envelopeSeconds > 0.0) || ! (strengthScale > 1e-5) || ! std::isfinite (t))
        return 0.0f;
    const double position = std::round (n * (t / envelopeSeconds));
    // Limited while still a double, so a far-off time cannot overflow the int; times outside the
    // envelope use its first or last frame.
    const int i = (int) juce::jlimit (0.0, (double) (n - 1), position);
    double m = frames.getUnchecked (juce::jmax (i - 2, 0));
    for (int k = juce::jmax (i - 2, 0); k <= juce::jmin (i + 2, n - 1); ++k)
        m = juce::jmax (m, frames.getUnchecked (k));
    return (float) (m / strengthScale);
}
