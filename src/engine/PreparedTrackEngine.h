#pragma once

#include "core/StopCondition.h"
#include "engine/TrackAudioDecoding.h"
#include "engine/TrackEngine.h"
#include <array>
#include <memory>
#include <optional>

class TessikAudioProcessor;

// A track loader's engine that decodes into memory of its own, so that a track can be
// loaded away from the message thread while the processor plays on. It answers every
// question of the loader as the processor would once the audio is in it (lengths at the
// engine's rate, the decoded channels). installInto then hands everything to the
// processor on the message thread, leaving it as its own loaders would have left it.
class PreparedTrackEngine : public TrackEngine
{
public:
    // hostRate and decode are the processor's (read on the message thread beforehand).
    PreparedTrackEngine (double hostRate, TrackAudioDecoding::Decoder decode);

    // Sees the stems' blocks as they are read.
    void setStemObserver (TrackAudioDecoding::BlockObserver observer) { stemObserver = std::move (observer); }
    // Asked before each file: once it holds the loaders fail, so a load nobody waits for stops early.
    void setStopCondition (StopCondition condition) { stopCondition = std::move (condition); }
    // Starts decoding these nine drum channels on a worker of their own, so that they decode
    // while the stems are read; loadChannelAudio then takes what it decoded for the same path.
    // False (and nothing started) when no worker could be started.
    bool decodeChannelsAhead (const juce::StringArray& paths);
    ~PreparedTrackEngine() override;

    void setBpm (double newBpm) override { bpm = newBpm; }
    bool loadStems (const juce::String& drums, const juce::String& bass, const juce::String& other,
                    const juce::String& vocals) override;
    void loadDrumChannels (const juce::StringArray& paths) override;
    bool loadChannelAudio (int channel, const juce::String& path) override;
    const juce::AudioBuffer<float>& getChannelAudio (int channel) const override;
    double getStemLengthSeconds (int stem) const override;
    double getChannelLengthSeconds (int channel) const override;
    void setLoadedTrackFolder (const juce::File& folder) override { loadedFolder = folder; }

    double getSessionRate() const noexcept { return TrackAudioDecoding::sessionRateFor (hostRate); }
    double getHostRate() const noexcept { return hostRate; }

    // Message thread: the decoded track into the processor. Call once.
    void installInto (TessikAudioProcessor& processor);

private:
    bool stopped() const { return stopCondition.holds(); }
    // A file's length as the engine's transport reports it: in samples at the engine's rate.
    double engineLengthSeconds (const juce::AudioFormatReader* reader) const;

    double hostRate;
    TrackAudioDecoding::Decoder decode;
    TrackAudioDecoding::BlockObserver stemObserver;
    StopCondition stopCondition;
    juce::AudioFormatManager formats;

    std::optional<TrackAudioDecoding::Stems> stems;
    std::optional<std::array<EngineTransport::Reader, kNumDrumChannels>> drums;
    std::array<juce::AudioBuffer<float>, kNumDrumChannels> channelAudio;
    std::array<std::optional<TrackAudioDecoding::ChannelDecode>, kNumDrumChannels> channelResult;
    std::optional<double> bpm;
    std::optional<juce::File> loadedFolder;
    juce::AudioBuffer<float> empty;

    struct Ahead;
    std::shared_ptr<Ahead> ahead;
    // What the ahead worker decoded for this channel and path, waiting for it; false when
    // it has nothing for them.
    bool takeAhead (int channel, const juce::String& path, TrackAudioDecoding::ChannelDecode& result);
};
