#pragma once

#include "engine/AudioHandover.h"
#include "engine/ClickSchedule.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <memory>

// The metronome: the beat list it follows, the two click sounds, its volume and the
// audition click. Setters run on the message thread; schedule and render run on the audio
// thread. The beat list and the click sounds reach the audio thread as immutable objects
// through AudioHandovers, so a new list or new clicks never silence a block; replaced ones
// are freed on the message thread.
class MetronomeClicks
{
public:
    MetronomeClicks();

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
    // As last set (message thread).
    juce::Array<double> getBeatTimes() const { return sentBeats->times; }
    const juce::AudioBuffer<float>& getHighClick() const noexcept { return sentClicks->high; }
    const juce::AudioBuffer<float>& getLowClick() const noexcept { return sentClicks->low; }
    bool hasClicks() const noexcept
    {
        return sentClicks->high.getNumSamples() > 0 && sentClicks->low.getNumSamples() > 0;
    }

    // Audio thread: places the clicks of the beats between start and end (seconds of the
    // transport clock) into the block's schedule.
    void schedule (ClickSchedule& clicks, double start, double end, double rate, int numSamples, double bpm) noexcept;
    // Audio thread: plays the clicks that are due (and a pending audition click).
    void render (juce::AudioBuffer<float>& out, int numSamples, bool metronome, const ClickSchedule& clicks) noexcept;

private:
    struct Beats
    {
        juce::Array<double> times;
        double offset = 0.0;
        bool sorted = true;
    };
    struct Clicks
    {
        juce::AudioBuffer<float> high, low;
    };
    // What the audio thread is handed: the message thread keeps its own reference.
    template<typename T>
    struct Shared
    {
        std::shared_ptr<const T> object;
    };

    std::atomic<bool> on{ false };
    std::shared_ptr<const Beats> sentBeats;
    AudioHandover<Shared<Beats>> beats;

    std::atomic<float> volume{ 1.0f };
    std::shared_ptr<const Clicks> sentClicks;
    AudioHandover<Shared<Clicks>> clicks;
    double clickRate = 0.0;
    int highPosition = -1, lowPosition = -1;   // audio thread
    std::atomic<bool> auditionPending{ false };
};
