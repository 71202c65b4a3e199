#pragma once

#include "extractor/SampleExtraction.h"
#include "core/TrackAnalysis.h"

class SampleEngine;

// Runs the sample analysis on what the engine and the session hold, and puts the result
// into the engine's sample store. Message thread only.
namespace SampleStoreApply
{
using UserNotes = std::array<std::vector<double>, kNumDrumChannels>;

// The extraction input of the loaded track: the engine's decoded drum channels and
// engine rate, the analysis hit lists and envelopes, and the user notes per channel.
TrackSampleInput inputFrom (const SampleEngine& engine, const TrackAnalysis& analysis, const UserNotes& userNotes = {});

// The working maps of the engine's store, copied.
SampleMaps workingSamples (const SampleEngine& engine);

// Replaces the whole store: working maps from the extraction, originals as their copies.
void applyExtraction (SampleEngine& engine, const SampleMaps& extracted);

// Replaces the working maps only (the originals keep the last full extraction).
void applyWorkingSamples (SampleEngine& engine, const SampleMaps& samples);

// The full extraction of the loaded track into the engine's store.
void extractBestSamples (SampleEngine& engine, const TrackAnalysis& analysis);

// The re-analysis of the changed instruments into the engine's working maps, at the
// rate the changes were detected with.
void reanalyseSamples (SampleEngine& engine, const TrackAnalysis& analysis, const UserNotes& userNotes,
                       double sampleRate, const std::array<float, kNumDrumChannels>& thresholds,
                       const std::array<bool, kNumDrumChannels>& changed,
                       std::array<float, kNumDrumChannels>& lastThresholds,
                       std::array<int, kNumDrumChannels>& lastUserNotesCounts);
}
