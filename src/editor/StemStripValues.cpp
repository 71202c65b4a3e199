/*
 * Stateless helpers that turn pan, gain and stem index into display values.
 */
#include "editor/StemStripValues.h"
#include "lookandfeel/Palette.h"
#include <cmath>

namespace StemStripValues
{
juce::String panText (double pan)
{
    // Rounding comes before the sign test, so -0.004 becomes 0 and reads "C", while -0.5 becomes
    // -50 and reads "L 50 %".
    const auto n = (int) std::lround (pan * 100.0);
    if (n < 0)
        return "L " + juce::String (-n) + " %";
    if (n == 0)
        return "C";
    return "R " + juce::String (n) + " %";
}

double snapGainDb (double gainDb)
{
    // The knob's 0.1 dB steps land on values like 0.2000000001: the edge counts as near.
    return (gainDb != 0.0 && std::abs (gainDb) <= 0.2 + 1e-6) ? 0.0 : gainDb;
}

juce::String stemName (int stem)
{
    static const char* const names[] = { "DRUMS", "BASS", "INSTRUMENTAL", "VOCALS" };
    return juce::isPositiveAndBelow (stem, 4) ? names[stem] : "";
}

juce::uint32 stemColour (int stem)
{
    // Same order as the names in stemName, so one index gives a matching pair; outside 0 to 3 the
    // result is white.
    static const juce::uint32 colours[] = { ColourArgb::stemDrums, ColourArgb::stemBass, ColourArgb::stemOther,
                                            ColourArgb::stemVocals };
    return juce::isPositiveAndBelow (stem, 4) ? colours[stem] : Palette::textWhite.getARGB();
}
}
