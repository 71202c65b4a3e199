/*
 * Reduces a waveform overview to one peak value near a given time, with an early 0 for input that
 * leaves nothing to read.
 */
#include "drumeditor/WaveformPeakSource.h"
#include <cmath>

double WaveformPeakSource::peakAround (const WaveformPeakSource* source, double t)
{
    if (source == nullptr || ! std::isfinite (t))
        return 0.0;
    const double length = source->totalLength();
    // The negated test also catches a NaN length.
    if (! (length > 0.0))
        return 0.0;
    const double start = juce::jmax (0.0, t - 0.015);
    const double end = juce::jmin (t + 0.055, length);
    if (! (end > start))
        return 0.0;
    double peak = 0.0;
    // Channel 0 is read even if the source reports none.
    for (int c = 0; c < juce::jmax (1, source->numChannels()); ++c)
    {
        float lo = 0.0f, hi = 0.0f;
        source->approximateMinMax (start, end, c, lo, hi);
        peak = juce::jmax (peak, (double) std::abs (lo), (double) std::abs (hi));
    }
    return peak;
}
