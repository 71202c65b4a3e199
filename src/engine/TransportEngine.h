#pragma once

#include <juce_core/juce_core.h>

// What the transport controls need of the audio engine: play, stop and the position, the
// loop region, the drum mode (the nine drum channels in place of the stems), the tempo and
// the metronome. The processor provides it; panels and tests use this view instead.
// Message thread only.
class TransportEngine
{
public:
    virtual ~TransportEngine() = default;

    virtual void setPlaying (bool play) = 0;
    virtual bool isTransportPlaying() const noexcept = 0;
    // Stops the song transport, the pattern player and every preview.
    virtual void stopAll() = 0;
    virtual void seek (double seconds) = 0;
    virtual double getPosition() const = 0;
    // True while a seek's fade has not reached the audio yet.
    virtual bool isSeekFadePending() const noexcept = 0;
    virtual void setLoopRegion (bool enabled, double start, double end) = 0;
    virtual void setDrumMode (bool on) = 0;
    virtual bool isDrumMode() const noexcept = 0;

    virtual void setBpm (double bpm) = 0;
    // The metronome clicks on these beat times (seconds, shifted by offset) while it is on.
    virtual void setMetronome (bool on, const juce::Array<double>& beatTimes, double offset) = 0;
    virtual void setMetronomeVolume (float gain) = 0;
    virtual bool isMetronomeOn() const noexcept = 0;
    virtual float getMetronomeVolume() const noexcept = 0;
    // One click now, so the user hears the level being set.
    virtual void triggerAuditionClick() = 0;
};
