/*
 * Keeps two sets of sample maps, one edited and one from the last extraction, and looks samples up
 * across both. The store and remove calls change the working maps only, so the originals still
 * answer a lookup after an edit. Lookups work on pointers into the maps, and only the final result
 * is copied.
 */
#include "engine/SampleStore.h"
#include "core/SampleNames.h"

namespace
{
const juce::AudioBuffer<float>* firstNonEmpty (const std::vector<juce::AudioBuffer<float>>& list)
{
    for (auto& b : list)
        if (b.getNumSamples() > 0)
            return &b;
    return nullptr;
}

// A key whose versions are all empty does not end the search; later names and the pass that
// ignores case still get their turn.
const juce::AudioBuffer<float>* findInVersions (const SampleMaps::VersionMap& map, const juce::StringArray& names)
{
    for (auto& name : names)
    {
        auto it = map.find (name);
        if (it != map.end())
            if (auto* b = firstNonEmpty (it->second))
                return b;
    }
    // Here the map's key order decides between several matches, whereas the exact pass above
    // follows the order of names.
    for (auto& [key, list] : map)
        for (auto& name : names)
            if (key.equalsIgnoreCase (name))
                if (auto* b = firstNonEmpty (list))
                    return b;
    return nullptr;
}

const juce::AudioBuffer<float>* findInBest (const SampleMaps::BufferMap& map, const juce::StringArray& names)
{
    for (auto& name : names)
    {
        auto it = map.find (name);
        if (it != map.end() && it->second.getNumSamples() > 0)
            return &it->second;
    }
    for (auto& [key, buffer] : map)
        for (auto& name : names)
            if (key.equalsIgnoreCase (name) && buffer.getNumSamples() > 0)
                return &buffer;
    return nullptr;
}
}

void SampleStore::setExtraction (const SampleMaps& extracted)
{
    workingMaps = extracted;
    originalMaps = extracted;
}

void SampleStore::storeVersionSamples (const juce::String& name, const std::vector<juce::AudioBuffer<float>>& versions)
{
    workingMaps.setVersions (name, versions);
}

void SampleStore::storeBestSample (const juce::String& name, const juce::AudioBuffer<float>& sample)
{
    // Writes the sample under the partner name as well, so both hat keys stay equal; an empty
    // partner name is skipped.
    for (const auto& key : { name, SampleNames::hatsPartnerOf (name) })
        if (key.isNotEmpty())
            workingMaps.bestSamples[key] = sample;
}

void SampleStore::storeCustomV1Time (const juce::String& name, double seconds)
{
    for (const auto& key : { name, SampleNames::hatsPartnerOf (name) })
        if (key.isNotEmpty())
            workingMaps.customV1Times[key] = seconds;
}

void SampleStore::remove (const juce::String& name)
{
    workingMaps.removeAll (name);
}

void SampleStore::clearWorking()
{
    workingMaps = {};
}

void SampleStore::clearAll()
{
    workingMaps = {};
    originalMaps = {};
}

juce::AudioBuffer<float> SampleStore::findSampleForChannel (const juce::StringArray& names) const
{
    // Both kinds of working sample are tried before any original. After remove or clearWorking a
    // name can therefore still give its original sample, until clearAll empties both sets.
    for (const auto* maps : { &workingMaps, &originalMaps })
    {
        if (auto* b = findInVersions (maps->versionSamples, names))
            return *b;
        if (auto* b = findInBest (maps->bestSamples, names))
            return *b;
    }
    return {};
}
