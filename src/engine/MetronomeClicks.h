#pragma once

#include "engine/ClickSchedule.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

// The metronome: the beat list it follows, the two click sounds, its volume and the
// audition click. Setters run on the message thread; schedule and render run on the audio
// thread, which tries each lock once per block and leaves the clicks out while it is held.
class MetronomeClicks
{
public:
    // Message thread.
    void setMetronome (bool on, const juce::Array<double>& beatTimes, double offset);
    void reset();   // off, no beats
    void setVolume (float gain) { volume.exchange (gain); }
    void setClicks (juce::AudioBuffer<float> high, juce::AudioBuffer<float> low, double rate);
    void triggerAudition() noexcept { auditionPending.store (true); }

    bool isOn() const noexcept { return on.load(); }
    float getVolume() const noexcept { return volume.load(); }
    bool isAuditionPending() const noexcept { return auditionPending.load(); }
    double getClickRate() const noexcept { return clickRate; }
    juce::Array<double> getBeatTimes() const;
    // The click sounds (message thread; only setClicks replaces them).
    const juce::AudioBuffer<float>& getHighClick() const noexcept { return high; }
    const juce::AudioBuffer<float>& getLowClick() const noexcept { return low; }
    bool hasClicks() const noexcept { return high.getNumSamples() > 0 && low.getNumSamples() > 0; }

    // Audio thread: places the clicks of the beats between start and end (seconds of the
    // transport clock) into the block's schedule.
    void schedule (ClickSchedule& clicks, double start, double end, double rate, int numSamples, double bpm) noexcept;
    // Audio thread: plays the clicks that are due (and a pending audition click).
    void render (juce::AudioBuffer<float>& out, int numSamples, bool metronome, const ClickSchedule& clicks) noexcept;

private:
    std::atomic<bool> on { false };
    juce::Array<double> beatTimes;
    double beatOffset = 0.0;
    bool beatsSorted = true;     // under beatLock
    juce::SpinLock beatLock;

    std::atomic<float> volume { 1.0f };
    juce::AudioBuffer<float> high, low;
    juce::SpinLock clickLock;
    double clickRate = 0.0;
    int highPosition = -1, lowPosition = -1;   // audio thread
    std::atomic<bool> auditionPending { false };
};
