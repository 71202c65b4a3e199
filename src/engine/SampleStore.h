#pragma once

#include "core/SampleMaps.h"

// The drum samples of the session, keyed by instrument name: the working maps that the
// extractor edits and the originals of the last full extraction that a reset brings back.
// Message thread only; the audio thread never sees the store, only the rows rendered from it.
// "Hi-Hats" and "Hats" hold the same values (SampleNames::hatsPartnerOf).
class SampleStore
{
public:
    const SampleMaps& working() const noexcept { return workingMaps; }
    const SampleMaps& original() const noexcept { return originalMaps; }

    // In-place edits of the working maps (the set-as-V1 step, the V1 re-cut of saved edits).
    SampleMaps& editWorking() noexcept { return workingMaps; }

    // Replaces the working maps; the originals stay.
    void setWorking (SampleMaps maps) { workingMaps = std::move (maps); }
    // A full extraction: the working maps and the originals become copies of it.
    void setExtraction (const SampleMaps& extracted);
    void setOriginal (SampleMaps maps) { originalMaps = std::move (maps); }

    void storeVersionSamples (const juce::String& name, const std::vector<juce::AudioBuffer<float>>& versions);
    void storeBestSample (const juce::String& name, const juce::AudioBuffer<float>& sample);
    void storeCustomV1Time (const juce::String& name, double seconds);
    void remove (const juce::String& name);   // from all three working maps
    void clearWorking();
    void clearAll();   // working maps and originals

    void keepWorkingAsOriginal() { originalMaps = workingMaps; }
    void restoreOriginal() { workingMaps = originalMaps; }

    bool hasBestSamples() const noexcept { return ! workingMaps.bestSamples.empty(); }

    // The sample a pattern row plays, looked up under its names: the working versions
    // (exact keys, then ignoring case), the working best samples (the same), then the
    // originals in the same order. A copy, or an empty buffer when nothing is found.
    juce::AudioBuffer<float> findSampleForChannel (const juce::StringArray& names) const;

private:
    SampleMaps workingMaps, originalMaps;
};
