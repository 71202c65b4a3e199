#pragma once

#include "core/TrackAnalysis.h"
#include "engine/PreparedTrackEngine.h"
#include "engine/TrackFolder.h"
#include <array>
#include <memory>

// What opening a track folder prepares away from the message thread: the folder read, its
// audio decoded, the analysis completed from the audio, and the waveform thumbnails of the
// four stems and nine drum channels (in the thumbnails' own stream format, for
// juce::AudioThumbnail::loadFrom). Nothing of the session is touched until the editor
// applies it.
struct PreparedTrack
{
    juce::File trackFolder;
    bool ok = false;
    juce::String errorTitle, errorMessage;   // set when not ok
    TrackFolder::Contents contents;
    std::unique_ptr<PreparedTrackEngine> engine;
    TrackAnalysis analysis;
    std::array<juce::MemoryBlock, kNumStems> stemThumbnails;   // empty: no thumbnail
    std::array<juce::MemoryBlock, kNumDrumChannels> drumThumbnails;
};

namespace TrackOpenJob
{
struct Inputs
{
    juce::File trackFolder, libraryRoot;
    TrackAnalysis analysis;   // the session's analysis, which the folder's values replace
    double hostRate = 0.0;    // the processor's rate and decoder
    TrackAudioDecoding::Decoder decode;
    int samplesPerThumbnailSample = 512;   // as the editor's thumbnails
};

// Runs on a worker. `stop` is asked between files; once it holds the result is a failure
// that nobody shows.
std::shared_ptr<PreparedTrack> prepare (const Inputs& inputs, const StopCondition& stop);
}
