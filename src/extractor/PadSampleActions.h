#pragma once

#include "extractor/PadRenderer.h"
#include "extractor/PadStore.h"
#include <functional>

class SampleEngine;

// What the editor does with rendered pads: previews, loading the pattern player's rows and
// making an inspected hit the first version of its instrument. These read the engine's
// sample store and rate and reach the audio thread only through its setters.
namespace PadSampleActions
{
PadSampleSources sourcesOf (const SampleEngine& engine);
double renderRate (const SampleEngine& engine);

//==========================================================================
// The one-shots for the nine pattern rows (PatternRow order). All rows except SHAKER
// are rendered from version 0 of the selected pad when it feeds the row, else of the
// row's default pad; a row without source audio stays empty.
std::array<juce::AudioBuffer<float>, kNumDrumChannels>
renderPatternRows (const PadSampleSources& sources, const PadSettingsGrid& pads, int selectedPad, double sampleRate);

// Pad 0..15 renders that pad into its row (nothing for pads 2 and 3); any other value
// renders all rows and loads them in one call, where an empty row keeps its sample.
void sendPadSamplesToProcessor (SampleEngine& engine, const PadSettingsGrid& pads, int selectedPad, int pad);

//==========================================================================
struct PreviewTarget
{
    juce::String name;   // empty: nothing to preview
    int version = -1;    // -1: best sample only
};

// "Snare - Variation 3 (Raw Hit @ 1.20s)" -> "Snare", version 2. Without a variation
// number the first toggled version card decides (-1 when none is toggled).
PreviewTarget parsePreviewName (const juce::String& name, int toggledVersion);

struct PreviewOutcome
{
    bool found = false;
    juce::String name;
    int version = -1;
    juce::AudioBuffer<float> oneShot;   // empty when not found or nothing rendered
};

// Finds the source of `name`; when found, `loadSource` gets it (the panel copies it,
// updates its envelope ranges and returns its control values), the one-shot is rendered
// from those controls with normalize off and, when `play` is set and it has samples,
// handed to the preview voice with the spectrum feed on. When not found the preview voice
// stops. An empty name does nothing.
PreviewOutcome previewExtractedSample (
    SampleEngine& engine, const juce::String& name, bool play, int toggledVersion,
    const std::function<SampleEditParams (const juce::AudioBuffer<float>& source, double sampleRate)>& loadSource);

//==========================================================================
// Instrument of the panel's instrument combo id 1..9 ("Kick" ... "Shaker"); empty otherwise.
juce::String instrumentForComboId (int comboId);

// The hit becomes the instrument's best sample and first version (and its V1 time when
// known); "Hi-Hats" and "Hats" are kept the same.
void storeHitAsVersion1 (VersionSampleMap& versionSamples, BestSampleMap& bestSamples,
                         std::map<juce::String, double>& customV1Times, const juce::String& instrument,
                         const juce::AudioBuffer<float>& hit, double hitTime);

// The controls after a hit is set as version 1: trim to the inspector's handles
// (fractions of the hit window) and an envelope fitted to that region; EQ unchanged.
SampleEditParams controlsForInspectedHit (SampleEditParams controls, const juce::String& instrument, double hitLengthMs,
                                          double startHandle, double endHandle);

struct InspectedHit
{
    const juce::AudioBuffer<float>* audio = nullptr;
    double time = -1.0;            // seconds in the track, -1 unknown
    double sampleRate = 44100.0;   // of the hit window
    double startHandle = 0.0, endHandle = 1.0;
    int instrumentComboId = 0;
};

// SET AS VERSION 1: undo step, sample store, version 0 selected, controls fitted and
// committed, and the selected pad reloaded into the pattern player. Returns false when
// nothing was set (no hit audio, or no instrument). `controls` are the panel's control
// values, updated in place; the caller then toggles version card 1, syncs NORMALIZE,
// marks the session edited and plays the current sample.
bool setInspectedHitAsVersion1 (SampleEngine& engine, PadStore& store, const InspectedHit& hit,
                                SampleEditParams& controls);
}
