/*
 * Maps levels to bar lengths and colours, and advances stem displays and particle positions one
 * step at a time, with the caller holding all state.
 */
#include "drumeditor/MeterMath.h"
#include "core/ColourArgb.h"
#include <cmath>

namespace MeterMath
{
float barFraction (float v) noexcept
{
    if (! (v > 0.0f))
        return 0.0f;
    const float db = juce::jmax (20.0f * std::log10 (v), -60.0f);
    // 0 dB gives 48 / 54 = 0.889, which the curve lowers to about 0.81.
    const float f = juce::jlimit (0.0f, 1.0f, (db + 48.0f) / 54.0f);
    return std::pow (f, 1.8f);
}

juce::uint32 peakColour (float p) noexcept
{
    if (p >= 0.85f)
        return ColourArgb::meterHigh;
    if (p >= 0.55f)
        return ColourArgb::meterMid;
    return ColourArgb::meterLow;
}

float nextStemLevel (float level, float peak) noexcept
{
    const float next = peak > level ? peak : level * 0.97f;
    return next < 0.001f ? 0.0f : next;
}

float nextStemPhase (float phase, float level) noexcept
{
    return phase + level * 0.1f + 0.0075f;
}

float wrapPosition (float drift, float size, float startFraction) noexcept
{
    if (! (size > 0.0f))
        return 0.0f;
    float p = std::fmod (drift + size * startFraction, size);
    // fmod keeps the sign of its dividend: -3 in a size of 10 becomes 7.
    if (p < 0.0f)
        p += size;
    return p;
}
}
