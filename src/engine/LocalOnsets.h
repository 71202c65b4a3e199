#pragma once

#include "core/TrackAnalysis.h"
#include "engine/TrackEngine.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

// Onset envelopes and hit times derived from a drum channel's decoded audio, for channels
// that the analysis delivered without them. Frames are 512/96000 s long, like the
// envelopes of the analysis, so local and delivered envelopes are interchangeable.
namespace LocalOnsets
{
constexpr double frameSeconds = 512.0 / 96000.0;
// Two merged hit times closer than this (or exactly this far apart) count as one.
constexpr double mergeDistanceSeconds = 0.015;

enum class ChannelClass
{
    loud,
    quiet,
    cymbal
};
ChannelClass classOf (int channel) noexcept;
float silenceFloor (int channel) noexcept;
bool isHatMode (int channel) noexcept;   // Hi-Hats and Shaker

// Frames of a channel: the delivered drum envelope's size when there is one, else the
// track length (the channel's own length, else stem 0's, else samples / 44100) in frames.
int frameCount (int onsetEnvelopeSize, double channelLengthSeconds, double stemLengthSeconds, int numSamples);
}

// Clears the hits of a channel whose audio stays below its silence floor, computes its
// onset envelope when the list is empty, and picks hits from the envelope when the peak
// list is empty. Does nothing when the audio has no samples or no channels.
void computeLocalOnsetEnvelope (int channel, const juce::AudioBuffer<float>& audio, int numFrames,
                                juce::Array<double>& onsets, juce::Array<double>& peaks, bool hatMode);

// Appends every time of a peak list to the vector.
void collectPeakTimes (std::vector<double>& times, const juce::Array<double>& peaks);

// When rawPeaks is empty: the nine channel lists merged, sorted, with times within
// 0.015 s of the last kept time skipped. Otherwise rawPeaks stays as it is.
void mergeRawPeaks (juce::Array<double>& rawPeaks,
                    const std::array<juce::Array<double>, kNumDrumChannels>& channelPeaks);

// The local derivation of a loaded track: every channel's envelope and hits from the
// engine's decoded audio, the raw-hit merge, and for Kick, Snare, Hi-Hats and Toms without
// decoded audio the drum-stem lists as a stand-in. channelLengths are the channel files'
// lengths in seconds (0 when unknown).
void deriveLocalOnsets (TrackAnalysis& analysis, const TrackEngine& engine,
                        const std::array<double, kNumDrumChannels>& channelLengths, double stemLengthSeconds);

// The same with the lengths of the files the engine has loaded.
void deriveLocalOnsets (TrackAnalysis& analysis, const TrackEngine& engine);
