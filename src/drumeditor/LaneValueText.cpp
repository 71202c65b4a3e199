/*
 * Formats gain, pan and time values as short display texts, with fixed texts for values too small
 * or not usable.
 */
#include "drumeditor/LaneValueText.h"
#include <cmath>

namespace LaneValueText
{
juce::String gainText (double x)
{
    // The floor of 1e-4 is -80 dB, so zero and negative gains end up as "-inf dB".
    const double d = 20.0 * std::log10 (juce::jmax (x, 1e-4));
    if (! (d > -70.0))
        return "-inf dB";
    // Rounded half away from zero, and a value that rounds to zero loses its sign.
    double shown = std::round (d * 10.0) / 10.0;
    // -0.04 dB rounds to -0.0, which equals 0.0 and is replaced here.
    if (shown == 0.0)
        shown = 0.0;
    return juce::String (shown, 1) + " dB";
}

juce::String panText (double x)
{
    if (! (std::abs (x) >= 0.01))
        return "C";
    const int n = (int) (std::abs (x) * 100.0);
    return juce::String (x < 0.0 ? "L " : "R ") + juce::String (n) + "%";
}

juce::String formatMinSec (double seconds)
{
    const int total = std::isfinite (seconds) && seconds > 0.0 ? (int) seconds : 0;
    return juce::String (total / 60) + ":" + juce::String (total % 60).paddedLeft ('0', 2);
}
}
