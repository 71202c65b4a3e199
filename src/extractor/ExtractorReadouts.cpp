/*
 * Formats the instrument, version and length read-outs as short strings, each computed from its
 * arguments alone.
 */
#include "extractor/ExtractorReadouts.h"
#include <cmath>

namespace ExtractorReadouts
{
juce::String instrumentText (const juce::String& name)
{
    if (name.isEmpty())
        return "NONE";
    auto text = name.upToFirstOccurrenceOf ("_", false, false).toUpperCase();
    // The limit is 16 characters: 16 stay whole, while 17 become 14 plus two dots.
    if (text.length() > 16)
        text = text.substring (0, 14) + "..";
    return text;
}

juce::String versionText (const std::array<bool, 4>& cards)
{
    juce::String text = "V1";
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i])
            text = "V" + juce::String ((int) i + 1);
    return text;
}

juce::String lengthText (double start, double end, int n, double sr)
{
    const double rate = sr > 0.0 ? sr : 44100.0;
    // The full length counts as at least 1 ms. For example, 25 to 75 % of 44100 samples at 44100
    // Hz gives 500 ms.
    double c = n > 0 ? (end / 100.0 - start / 100.0) * juce::jmax (1.0, n / rate * 1000.0) : 0.0;
    if (! std::isfinite (c))
        c = 0.0;
    const bool untrimmed = std::abs (start) <= 0.01 && std::abs (end - 100.0) <= 0.01;
    // A length of 12.1 is shown as "12 ms", but 12.3 as "12.3 ms".
    if (untrimmed || std::abs (c - std::round (c)) <= 0.15)
        return juce::String ((juce::int64) std::llround (c)) + " ms";
    return juce::String (c, 1) + " ms";
}
}
