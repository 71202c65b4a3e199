/*
 * Passes ints and bools straight through and takes other values by way of double, so 3e9 gives
 * 2147483647.
 */
#include "core/JsonValues.h"
#include <cmath>
#include <limits>

namespace JsonValues
{
int toInt (const juce::var& v)
{
    if (v.isInt() || v.isBool())
        return (int) v;
    const double d = (double) v;
    if (std::isnan (d))
        return 0;
    // Both int limits are exact as doubles, so the clamped value fits.
    constexpr double lo = (double) std::numeric_limits<int>::min();
    constexpr double hi = (double) std::numeric_limits<int>::max();
    return (int) std::trunc (juce::jlimit (lo, hi, d));
}
}
