/*
 * Stores and removes samples so that both hats names stay in step, and compares whole stores. A
 * best sample and its time are written and erased together, while version lists are set on their
 * own. The maps are public and unlocked: code that writes to them directly must do the mirroring
 * itself.
 */
#include "core/SampleMaps.h"
#include "core/SampleNames.h"
#include <cstring>

juce::String SampleMaps::mirrorOf (const juce::String& name)
{
    return SampleNames::hatsPartnerOf (name);
}

void SampleMaps::setVersions (const juce::String& name, const std::vector<juce::AudioBuffer<float>>& versions)
{
    // Replaces the whole list for this name; its size is not checked against numVersions.
    versionSamples[name] = versions;
    if (const auto mirror = mirrorOf (name); mirror.isNotEmpty())
        versionSamples[mirror] = versions;
}

void SampleMaps::setBest (const juce::String& name, const juce::AudioBuffer<float>& sample, double v1Time)
{
    // mirrorOf gives an empty string for a name outside the hats pair, and the test below skips
    // it: "Kick" writes one entry, "Hats" two.
    for (const auto& key : { name, mirrorOf (name) })
        if (key.isNotEmpty())
        {
            bestSamples[key] = sample;
            customV1Times[key] = v1Time;
        }
}

void SampleMaps::removeBest (const juce::String& name)
{
    for (const auto& key : { name, mirrorOf (name) })
        if (key.isNotEmpty())
        {
            // Erasing an absent key does nothing, so removal can be repeated.
            bestSamples.erase (key);
            customV1Times.erase (key);
        }
}

void SampleMaps::removeAll (const juce::String& name)
{
    removeBest (name);
    for (const auto& key : { name, mirrorOf (name) })
        if (key.isNotEmpty())
            versionSamples.erase (key);
}

bool buffersIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    // memcmp compares bits, not values: 0.0f and -0.0f differ, while NaNs with the same bits
    // match. The shapes are compared first so that neither buffer is read past its end.
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

bool SampleMaps::operator== (const SampleMaps& other) const
{
    // With equal map sizes, finding each of this store's keys in the other proves the key sets
    // equal, so no search the other way is needed.
    if (customV1Times != other.customV1Times || bestSamples.size() != other.bestSamples.size()
        || versionSamples.size() != other.versionSamples.size())
        return false;

    for (const auto& [name, buffer] : bestSamples)
    {
        const auto it = other.bestSamples.find (name);
        if (it == other.bestSamples.end() || ! buffersIdentical (buffer, it->second))
            return false;
    }
    for (const auto& [name, versions] : versionSamples)
    {
        const auto it = other.versionSamples.find (name);
        if (it == other.versionSamples.end() || it->second.size() != versions.size())
            return false;
        for (size_t v = 0; v < versions.size(); ++v)
            if (! buffersIdentical (versions[v], it->second[v]))
                return false;
    }
    return true;
}
