#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <map>
#include <vector>

// The working sample store of the extractor, keyed by instrument display name: four version
// buffers per instrument (an empty buffer is a missing version), the V1 buffer and the time
// of the hit used as V1. Every value stored or removed for "Hi-Hats" is stored or removed
// under "Hats" too, and the other way round (SampleNames::hatsPartnerOf).
struct SampleMaps
{
    using VersionMap = std::map<juce::String, std::vector<juce::AudioBuffer<float>>>;
    using BufferMap = std::map<juce::String, juce::AudioBuffer<float>>;
    using TimeMap = std::map<juce::String, double>;

    static constexpr int numVersions = 4;

    VersionMap versionSamples;
    BufferMap bestSamples;
    TimeMap customV1Times;

    // "Hats" for "Hi-Hats" and the other way round, else empty.
    static juce::String mirrorOf (const juce::String& name);

    void setVersions (const juce::String& name, const std::vector<juce::AudioBuffer<float>>& versions);
    void setBest (const juce::String& name, const juce::AudioBuffer<float>& sample, double v1Time);
    void removeBest (const juce::String& name);   // bestSamples and customV1Times
    void removeAll (const juce::String& name);    // all three maps

    bool operator== (const SampleMaps& other) const;
    bool operator!= (const SampleMaps& other) const { return ! (*this == other); }
};

// True when both buffers have the same shape and bit-identical samples.
bool buffersIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
