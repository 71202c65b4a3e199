/*
 * Declares the adapter that lets code written against TrackEngine load into and read from a
 * TessikAudioProcessor, holding no audio of its own.
 */
#pragma once

#include "engine/TrackEngine.h"

class TessikAudioProcessor;

// The track loader's view of the processor: its loaders, tempo and decoded channel audio.
class ProcessorTrackEngine : public TrackEngine
{
public:
    explicit ProcessorTrackEngine (TessikAudioProcessor& p)
        : processor (p)
    {
    }

    void setBpm (double bpm) override;
    bool loadStems (const juce::String& drums, const juce::String& bass, const juce::String& other,
                    const juce::String& vocals) override;
    void loadDrumChannels (const juce::StringArray& paths) override;
    bool loadChannelAudio (int channel, const juce::String& path) override;
    const juce::AudioBuffer<float>& getChannelAudio (int channel) const override;
    double getStemLengthSeconds (int stem) const override;
    double getChannelLengthSeconds (int channel) const override;
    void setLoadedTrackFolder (const juce::File& folder) override;

private:
    // Not owned: the processor must outlive this object.
    TessikAudioProcessor& processor;
    // getChannelAudio returns this by reference for a channel out of range, so it must stay
    // without samples and lives as long as the adapter.
    juce::AudioBuffer<float> empty;
};
