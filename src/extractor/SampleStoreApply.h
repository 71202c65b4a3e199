#pragma once

#include "extractor/SampleExtraction.h"
#include "core/TrackAnalysis.h"

class TessikAudioProcessor;

// Runs the sample analysis on what the processor and the session hold, and puts the result
// into the processor's sample store. Message thread only.
namespace SampleStoreApply
{
    using UserNotes = std::array<std::vector<double>, kNumDrumChannels>;

    // The extraction input of the loaded track: the processor's decoded drum channels and
    // engine rate, the analysis hit lists and envelopes, and the user notes per channel.
    TrackSampleInput inputFrom (const TessikAudioProcessor& processor, const TrackAnalysis& analysis,
                                const UserNotes& userNotes = {});

    // The working maps of the processor's store, copied.
    SampleMaps workingSamples (const TessikAudioProcessor& processor);

    // Replaces the whole store: working maps from the extraction, originals as their copies.
    void applyExtraction (TessikAudioProcessor& processor, const SampleMaps& extracted);

    // Replaces the working maps only (the originals keep the last full extraction).
    void applyWorkingSamples (TessikAudioProcessor& processor, const SampleMaps& samples);

    // The full extraction of the loaded track into the processor's store.
    void extractBestSamples (TessikAudioProcessor& processor, const TrackAnalysis& analysis);

    // The re-analysis of the changed instruments into the processor's working maps, at the
    // rate the changes were detected with.
    void reanalyseSamples (TessikAudioProcessor& processor, const TrackAnalysis& analysis,
                           const UserNotes& userNotes, double sampleRate,
                           const std::array<float, kNumDrumChannels>& thresholds,
                           const std::array<bool, kNumDrumChannels>& changed,
                           std::array<float, kNumDrumChannels>& lastThresholds,
                           std::array<int, kNumDrumChannels>& lastUserNotesCounts);
}
