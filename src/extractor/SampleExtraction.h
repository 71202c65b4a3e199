#pragma once

#include "extractor/HitCandidate.h"
#include "core/MessageBoxRequest.h"
#include "extractor/SampleChangeReport.h"
#include "core/SampleMaps.h"
#include "extractor/TrackSampleInput.h"
#include <functional>

// The sample analysis of a whole track: which hits of each instrument are worth sampling,
// how they group, and the four versions built from the groups. Pure functions over the
// track's channels; the results go into the processor's sample store (SampleStoreApply.h).

namespace SampleExtraction
{
constexpr double defaultSampleRate = 44100.0;

// The engine's rate, or 44.1 kHz while the engine has not been prepared (rate 0).
double effectiveSampleRate (double engineRate) noexcept;

struct CaptureWindow
{
    double preMs;
    double postMs;
};

// Milliseconds kept before and after a hit, by instrument name.
CaptureWindow captureWindowFor (const juce::String& name);

// The rejection share used by the full extraction: 0.4 for Hi-Hats and Open Hat, else 0.85.
float extractionSensitivity (DrumChannel channel) noexcept;

// The largest absolute sample over all channels; 0 for a silent or empty buffer.
float channelPeak (const juce::AudioBuffer<float>& buffer);

// The members (candidate indices, in order) of every group, largest group first; equal
// sizes keep the lower group number first.
std::vector<std::vector<int>> rankGroups (const std::vector<HitCandidate>& candidates);

// True when some member's capture window holds a peak of at least the floor.
bool isGroupAudible (const juce::AudioBuffer<float>& audio, const std::vector<int>& members,
                     const std::vector<HitCandidate>& candidates, double sr, CaptureWindow window, float floor);

// Slots 1..3 of versions become the reconstructions of the three largest audible groups
// (a group that yields nothing leaves its slot as it was); slot 0 is never touched.
void fillReconstructionSlots (std::vector<juce::AudioBuffer<float>>& versions, const juce::AudioBuffer<float>& audio,
                              const std::vector<HitCandidate>& candidates, double sr, CaptureWindow window, float floor,
                              bool withEdgeFades);

// One instrument's result of the full extraction.
struct InstrumentVersions
{
    bool extracted = false;                           // false: no entries at all
    juce::AudioBuffer<float> best;                    // V1
    double v1Time = 0.0;                              // the hit V1 was cut from
    std::vector<juce::AudioBuffer<float>> versions;   // exactly four when extracted
};

// The full extraction of one instrument (Kick to Crash) from its channel.
InstrumentVersions extractInstrumentVersions (DrumChannel channel, const TrackSampleInput& track);

// The full extraction of the eight instruments Kick to Crash (never the Shaker).
SampleMaps extractAllSamples (const TrackSampleInput& track);

// The first of Kick to Crash that isAvailable accepts (Kick when it is not set), or -1.
// The caller selects its "V1 - RAW" version (version 0) without playing it.
int firstAvailableInstrument (const std::function<bool (const juce::String&)>& isAvailable);

// The instrument's hit times plus its user notes that are not already among them, sorted.
std::vector<double> mergeUserNotes (const std::vector<double>& hitTimes, const std::vector<double>& notes);

// The user notes of an instrument that its threshold does not reject.
std::vector<double> acceptedUserNotes (DrumChannel channel, const TrackSampleInput& track, float threshold);

// Compares the current thresholds and accepted user notes with those of the last analysis.
SampleChangeReport detectSampleChanges (const TrackSampleInput& track,
                                        const std::array<float, kNumDrumChannels>& thresholds,
                                        const std::array<float, kNumDrumChannels>& lastThresholds,
                                        const std::array<int, kNumDrumChannels>& lastUserNotesCounts);

// Rebuilds versions 2 to 4 of the changed instruments from their hits and accepted user
// notes, keeping each V1; records the analysed thresholds and note counts. Only the
// working maps change.
void reanalyseSamples (const TrackSampleInput& track, const std::array<float, kNumDrumChannels>& thresholds,
                       const std::array<bool, kNumDrumChannels>& changed,
                       std::array<float, kNumDrumChannels>& lastThresholds,
                       std::array<int, kNumDrumChannels>& lastUserNotesCounts, SampleMaps& samples);

// The prompt of a re-analysis: the list of changes with "Yes" and "Cancel", or the
// information that nothing changed.
MessageBoxRequest reanalysisPrompt (const SampleChangeReport& report);
}
