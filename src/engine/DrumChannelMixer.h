#pragma once

#include "core/InstrumentTable.h"
#include "engine/AudioHandover.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <array>
#include <atomic>

// The nine drum channels in drum mode: mute and solo, gain and pan, and the gate that opens
// on the channel's onset envelope with its attack and release. Setters run on the message
// thread; render runs on the audio thread. Envelopes reach the audio thread through an
// AudioHandover, so a new envelope never silences or stalls a block; the gate's own state
// (gain and hold) is owned by the audio thread and reset through request masks.
class DrumChannelMixer
{
public:
    static constexpr int numChannels = kNumDrumChannels;
    static constexpr float defaultGateThreshold = 0.05f;
    static constexpr float hiHatGateThreshold = 0.04f;

    DrumChannelMixer();

    // Message thread.
    void setMuteSolo (int channel, bool mute, bool solo);
    void setGain (int channel, float linearGain);
    void setPan (int channel, float pan);
    void setGateThreshold (int channel, float threshold);
    void setGateAttackRelease (int channel, float attackMs, float releaseMs);
    void setEnvelope (int channel, const juce::Array<double>& values);
    void reset();   // every channel back to its defaults
    void requestGateReset (bool alsoHold) noexcept;

    // Read-outs (any thread for the atomics; the envelope as last set, message thread).
    bool isMuted (int channel) const noexcept;
    bool isSoloed (int channel) const noexcept;
    float getGain (int channel) const noexcept;
    float getPan (int channel) const noexcept;
    float getGateThreshold (int channel) const noexcept;
    float getGateAttackMs (int channel) const noexcept;
    float getGateReleaseMs (int channel) const noexcept;
    float getGateGain (int channel) const noexcept;
    int getGateHoldSamples (int channel) const noexcept;
    const juce::Array<double>& getEnvelope (int channel) const noexcept;
    float getEnvelopeNormaliser (int channel) const noexcept;

    // Audio thread.
    void applyRequests() noexcept;
    void resetGates() noexcept;   // after the drum sources jumped
    // What render reads of each channel: whether reading its source gives sound (it plays,
    // or fades out after a stop) and its file's channel count.
    struct ChannelSource
    {
        bool sounding = false;
        int fileChannels = 0;
    };

    // Reads each sounding channel's source into scratch, gates and pans it and adds it to
    // out. A source whose file has one channel is read into one channel, which both sides
    // then take. A channel that is not sounding is not read, and its gate stands still.
    void render (juce::AudioBuffer<float>& out, juce::AudioBuffer<float>& scratch,
                 std::array<juce::AudioTransportSource, numChannels>& sources,
                 const std::array<ChannelSource, numChannels>& channels, int numSamples, double rate) noexcept;

private:
    struct Envelope
    {
        juce::Array<double> values;
        float normaliser = 1.0f;
    };

    static bool valid (int channel) noexcept { return channel >= 0 && channel < numChannels; }

    std::array<std::atomic<bool>, numChannels> mute, solo;
    std::array<std::atomic<float>, numChannels> pan, gain;
    std::array<std::atomic<float>, numChannels> threshold, attackMs, releaseMs;
    std::array<std::atomic<float>, numChannels> gateGain;        // audio thread writes
    std::array<std::atomic<int>, numChannels> gateHoldSamples;   // audio thread writes
    std::atomic<juce::uint32> gainResetMask{ 0 }, holdResetMask{ 0 };
    static constexpr juce::uint32 allChannelsMask = (1u << numChannels) - 1u;

    std::array<AudioHandover<Envelope>, numChannels> envelopes;
    std::array<Envelope, numChannels> sentEnvelopes;   // message thread: what was last sent
};
