#include "core/SampleNames.h"
#include "core/InstrumentTable.h"
#include <array>

namespace SampleNames
{
juce::String hatsPartnerOf (const juce::String& name)
{
    if (name == "Hi-Hats")
        return "Hats";
    if (name == "Hats")
        return "Hi-Hats";
    return {};
}

const juce::StringArray& patternRowAliases (int row)
{
    static const std::array<juce::StringArray, kNumDrumChannels> aliases {
        juce::StringArray { "Kick", "KICK" },
        juce::StringArray { "Snare", "SNARE" },
        juce::StringArray { "Clap", "CLAP", "Claps", "CLAPS" },
        juce::StringArray { "Hi-Hats", "Hats", "Hi-Hat", "HI HAT", "HI-HAT", "HATS" },
        juce::StringArray { "Open Hat", "Open_Hat", "OpenHat", "O. HAT", "O HAT", "OPEN HAT", "OPEN_HAT" },
        juce::StringArray { "Crash", "CRASH" },
        juce::StringArray { "Ride", "RIDE" },
        juce::StringArray { "Toms", "Tom", "TOM", "TOMS" },
        juce::StringArray { "Shaker", "SHAKER", "Shakers", "SHAKERS" },
    };
    static const juce::StringArray none;
    return (row >= 0 && row < kNumDrumChannels) ? aliases[(size_t) row] : none;
}

juce::StringArray lookupAliases (const juce::String& name)
{
    auto has = [&name] (const char* part) { return name.containsIgnoreCase (part); };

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
}

juce::String SampleNames::instrumentForLabel (const juce::String& label)
{
    const auto has = [&label] (const char* word) { return label.containsIgnoreCase (word); };
    if (has ("Kick"))
        return "Kick";
    if (has ("Snare"))
        return "Snare";
    if (has ("Clap"))
        return "Clap";
    if (has ("O HAT") || has ("Open"))
        return "Open Hat";
    if (has ("Hat"))
        return "Hats";
    if (has ("Shaker"))
        return "Shaker";
    if (has ("Tom"))
        return "Toms";
    if (has ("Crash"))
        return "Crash";
    if (has ("Ride"))
        return "Ride";
    return {};
}
