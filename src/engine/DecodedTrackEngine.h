/*
 * Holds two independent sets of data per drum channel: path and length from loadDrumChannels,
 * samples from loadChannelAudio. Neither call updates the other, so they agree only when both were
 * given the same file.
 */
#pragma once

#include "engine/TrackEngine.h"
#include "core/InstrumentTable.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <array>

// A track engine without playback: it decodes the drum channels whole at their own rate
// and measures the stems. Used by the command-line tools and by tests.
class DecodedTrackEngine : public TrackEngine
{
public:
    DecodedTrackEngine();

    // Only stored for getBpm; nothing in this class calculates with it.
    void setBpm (double newBpm) override { bpm = newBpm; }
    bool loadStems (const juce::String& drums, const juce::String& bass, const juce::String& other,
                    const juce::String& vocals) override;
    void loadDrumChannels (const juce::StringArray& paths) override;
    bool loadChannelAudio (int channel, const juce::String& path) override;

    // Refers to the engine's own buffer, so loading that channel again changes what the caller
    // sees.
    const juce::AudioBuffer<float>& getChannelAudio (int channel) const override;
    double getStemLengthSeconds (int stem) const override;
    double getChannelLengthSeconds (int channel) const override;

    double getBpm() const noexcept { return bpm; }
    const juce::StringArray& getStemPaths() const noexcept { return stems; }
    const juce::StringArray& getDrumChannelPaths() const noexcept { return drumChannels; }

private:
    double fileLengthSeconds (const juce::String& path) const;

    // Mutable so that the const fileLengthSeconds can open readers with it.
    mutable juce::AudioFormatManager formats;
    double bpm = 0.0;
    juce::StringArray stems, drumChannels;
    std::array<double, kNumStems> stemLengths{};
    std::array<double, kNumDrumChannels> channelLengths{};
    std::array<juce::AudioBuffer<float>, kNumDrumChannels> channelAudio;
    // Stays without samples; getChannelAudio returns it for a channel out of range.
    juce::AudioBuffer<float> empty;
};
