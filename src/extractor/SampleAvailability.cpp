/*
 * Answers availability questions by trying each alias of an instrument name against the sample
 * maps. The name is first reduced to its base form, so a full display name can be passed in.
 * isSampleAvailable judges loudness against a floor, while versionSlots asks just whether a slot
 * has samples, so a very quiet version can fill a slot and still not count as available. The
 * remaining functions work on the slot array alone.
 */
#include "extractor/SampleAvailability.h"
#include "core/InstrumentTable.h"
#include "extractor/ClassifiedHit.h"
#include "extractor/ExtractorNames.h"
#include "extractor/SampleExtraction.h"

namespace SampleAvailability
{
bool isSampleAvailable (const PadSampleSources& sources, const juce::String& fullName)
{
    const auto name = ExtractorNames::baseSampleName (fullName);
    if (canonicalDrumName (name) == "Shaker")
        return false;

    const float floor = silenceFloorForDrum (name);
    const auto aliases = PadRenderer::aliasesFor (name);
    for (const auto& alias : aliases)
    {
        // A missing, empty or too quiet best sample does not end the search: the other aliases and
        // then the first versions are still tried.
        const auto it = sources.bestSamples.find (alias);
        if (it != sources.bestSamples.end() && it->second.getNumSamples() > 0
            && SampleExtraction::channelPeak (it->second) >= floor)
            return true;
    }
    for (const auto& alias : aliases)
    {
        const auto it = sources.versionSamples.find (alias);
        if (it != sources.versionSamples.end() && ! it->second.empty() && it->second.front().getNumSamples() > 0
            && SampleExtraction::channelPeak (it->second.front()) >= floor)
            return true;
    }
    return false;
}

VersionSlots versionSlots (const PadSampleSources& sources, const juce::String& name)
{
    for (const auto& alias : PadRenderer::aliasesFor (ExtractorNames::baseSampleName (name)))
    {
        const auto it = sources.versionSamples.find (alias);
        if (it == sources.versionSamples.end())
            continue;
        VersionSlots slots{};
        // Buffers with 100, 0 and 50 samples give true, false, true, false; list entries past the
        // fourth are ignored.
        for (size_t i = 0; i < slots.size() && i < it->second.size(); ++i)
            slots[i] = it->second[i].getNumSamples() > 0;
        // A list without audio in its first four slots is passed over, so it cannot hide a filled
        // one under a later alias.
        if (countVersions (slots) > 0)
            return slots;
    }
    return {};
}

int countVersions (const VersionSlots& slots) noexcept
{
    int n = 0;
    for (auto s : slots)
        n += s ? 1 : 0;
    return n;
}

int firstAvailable (const VersionSlots& slots) noexcept
{
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i])
            return (int) i;
    return 0;
}

int availableOr (const VersionSlots& slots, int version) noexcept
{
    if (version >= 0 && version < (int) slots.size() && slots[(size_t) version])
        return version;
    return firstAvailable (slots);
}

VersionSlots slotsFromCount (int count) noexcept
{
    VersionSlots slots{};
    // A count of 0 or less fills nothing, and 9 fills all four.
    for (int i = 0; i < (int) slots.size(); ++i)
        slots[(size_t) i] = i < count;
    return slots;
}
}
