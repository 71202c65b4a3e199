#pragma once

#include "core/SampleEditParams.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <map>
#include <vector>

// The one-shot renderer: turns a stored version's audio and its edit settings into the
// sample that is previewed, exported and loaded into the pattern player. Nothing of a
// render is cached; every call works on the trimmed region of the source only.

// The sample store as the processor keeps it, keyed by instrument name.
using VersionSampleMap = std::map<juce::String, std::vector<juce::AudioBuffer<float>>>;
using BestSampleMap = std::map<juce::String, juce::AudioBuffer<float>>;

struct PadSampleSources
{
    const VersionSampleMap& versionSamples;
    const BestSampleMap& bestSamples;
};

namespace PadRenderer
{
// The keys under which an instrument's audio may be stored ("C HAT 1" -> "Hi-Hats",
// "Hats", ...), in lookup order.
juce::StringArray aliasesFor (const juce::String& instrumentName);

// The stored audio for (name, version), or nullptr. Version 0 is V1 and may come from
// the best sample; versions 1..3 come only from the version lists, so a missing V2..V4
// is reported missing instead of silently standing in V1; -1 looks only at best samples.
const juce::AudioBuffer<float>* findSource (const PadSampleSources& sources, const juce::String& instrumentName,
                                            int version);

// Sample rate used for rendering: the engine's rate, 44100 when it is not positive.
double effectiveRate (double engineRate) noexcept;
}

// Renders one one-shot from `source` at `sampleRate` (44100 when not positive). Returns an
// empty buffer (no channels, no samples) when the source has no samples; otherwise at least
// two channels, the trimmed length plus any width delay.
juce::AudioBuffer<float> renderPadSample (const juce::AudioBuffer<float>& source, const SampleEditParams& params,
                                          double sampleRate);

// Looks the source up in the sample store and renders it; empty when there is no source.
juce::AudioBuffer<float> renderPadSample (const PadSampleSources& sources, const juce::String& instrumentName,
                                          int version, const SampleEditParams& params, double sampleRate);
