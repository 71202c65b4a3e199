/*
 * Answers questions about sample names from InstrumentTable, so no instrument name is written out
 * here. Labels are first resolved to a channel index, where a negative index means no instrument;
 * the hats pair is matched directly against the table's two names.
 */
#include "core/SampleNames.h"
#include "core/InstrumentTable.h"
#include <array>

namespace SampleNames
{
juce::String hatsPartnerOf (const juce::String& name)
{
    const auto& hats = InstrumentTable::info (DrumChannel::HiHats);
    // The match is exact, including case, so "hats" has no partner.
    if (name == hats.displayName)
        return hats.padName;
    if (name == hats.padName)
        return hats.displayName;
    return {};
}

const juce::StringArray& patternRowAliases (int row)
{
    // Built once, on the first call. Both this and the empty list below are static because the
    // function returns a reference.
    static const auto aliases = []
    {
        std::array<juce::StringArray, kNumDrumChannels> keys;
        for (int r = 0; r < kNumDrumChannels; ++r)
            keys[(size_t) r] = InstrumentTable::storeKeys (InstrumentTable::channelForRow (InstrumentTable::rowAt (r)));
        return keys;
    }();
    static const juce::StringArray none;
    return (row >= 0 && row < kNumDrumChannels) ? aliases[(size_t) row] : none;
}

juce::StringArray lookupAliases (const juce::String& name)
{
    const int c = InstrumentTable::channelIndexForLabel (name);
    return c >= 0 ? InstrumentTable::storeKeys (InstrumentTable::channelAt (c)) : juce::StringArray{ name };
}
}

juce::String SampleNames::instrumentForLabel (const juce::String& label)
{
    const int c = InstrumentTable::channelIndexForLabel (label);
    return c >= 0 ? juce::String (InstrumentTable::info (InstrumentTable::channelAt (c)).padName) : juce::String();
}
