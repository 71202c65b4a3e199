#pragma once

#include <juce_core/juce_core.h>

// What the mixers need of the audio engine: the four stems' switch, gain and pan, and the
// nine drum channels' mute and solo, gain, pan, gate and onset envelope (DrumChannel order).
// The processor provides it; panels and tests use this view instead. Message thread only.
class MixerEngine
{
public:
    virtual ~MixerEngine() = default;

    virtual void setStemMix (int stem, bool enabled, float gainDb, float pan) = 0;

    virtual void setChannelMuteSolo (int channel, bool mute, bool solo) = 0;
    virtual void setChannelGain (int channel, float linearGain) = 0;
    virtual void setChannelPan (int channel, float pan) = 0;
    virtual void setGateThreshold (int channel, float threshold) = 0;
    virtual void setGateAttackRelease (int channel, float attackMs, float releaseMs) = 0;
    virtual void setChannelEnvelope (int channel, const juce::Array<double>& values) = 0;
};
