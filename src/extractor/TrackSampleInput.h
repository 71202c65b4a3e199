#pragma once

#include "core/InstrumentTable.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <vector>

// What the sample extraction reads of a loaded track: for each of the nine drum channels in
// analysis order its decoded audio (not owned; null or 0 samples when not loaded), its hit
// times (ascending), its onset envelope and the times of the user's own notes in its lane.
struct TrackSampleInput
{
    struct Channel
    {
        const juce::AudioBuffer<float>* audio = nullptr;
        std::vector<double> hitTimes;
        std::vector<double> onsetEnvelope;
        std::vector<double> userNotes;

        int numSamples() const noexcept { return audio != nullptr ? audio->getNumSamples() : 0; }
    };

    std::array<Channel, kNumDrumChannels> channels;
    double sampleRate = 0.0;   // the engine's rate; 0 before the engine is prepared

    const Channel& channel (DrumChannel c) const { return channels[(size_t) InstrumentTable::index (c)]; }
    Channel& channel (DrumChannel c) { return channels[(size_t) InstrumentTable::index (c)]; }
};
