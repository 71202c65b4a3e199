/*
 * Keeps a beat list and two click sounds and mixes the due clicks into the output. Each setter
 * builds a new object, keeps one reference for the getters and sends another through a handover,
 * so both threads read the same data. For each block, schedule turns beats into sample offsets and
 * has to run before render reads them. Render starts a click at its offset and carries the read
 * position over into later blocks, where -1 means that the click is not sounding.
 */
#include "engine/MetronomeClicks.h"
#include <algorithm>
#include <cmath>

MetronomeClicks::MetronomeClicks()
    : sentBeats (std::make_shared<const Beats>())
    , sentClicks (std::make_shared<const Clicks>())
{
}

void MetronomeClicks::setMetronome (bool isOn, const juce::Array<double>& times, double offset)
{
    auto next = std::make_shared<Beats>();
    next->times = times;
    // The order is checked once here, on the message thread, so that schedule can pass the result
    // along without testing the list in every block.
    next->sorted = std::is_sorted (times.begin(), times.end());
    next->offset = std::isfinite (offset) ? offset : 0.0;
    sentBeats = std::move (next);
    beats.send (std::make_unique<Shared<Beats>> (Shared<Beats>{ sentBeats }));
    // The list goes out before the switch, so whoever sees the metronome on can already receive
    // the new beats.
    on.exchange (isOn);
}

void MetronomeClicks::reset()
{
    on.exchange (false);
    sentBeats = std::make_shared<const Beats>();
    beats.send (std::make_unique<Shared<Beats>> (Shared<Beats>{ sentBeats }));
}

void MetronomeClicks::setClicks (juce::AudioBuffer<float> newHigh, juce::AudioBuffer<float> newLow, double rate)
{
    auto next = std::make_shared<Clicks>();
    std::swap (next->high, newHigh);
    std::swap (next->low, newLow);
    sentClicks = std::move (next);
    clicks.send (std::make_unique<Shared<Clicks>> (Shared<Clicks>{ sentClicks }));
    // The rate is only remembered. Render steps one click sample per output sample, so the sounds
    // must already be at the output rate.
    clickRate = rate;
}

void MetronomeClicks::schedule (ClickSchedule& scheduled, double start, double end, double rate, int numSamples,
                                double bpm) noexcept
{
    // Before the first list arrives the clicks follow the tempo.
    const auto* handed = beats.receive();
    const Beats* list = handed != nullptr ? handed->object.get() : nullptr;
    const auto found = list != nullptr
        ? ClickSchedule::forBeats (list->times.begin(), list->times.size(), list->offset, bpm, start, end, rate,
                                   numSamples, list->sorted)
        : ClickSchedule::forBeats (nullptr, 0, 0.0, bpm, start, end, rate, numSamples, true);
    // A negative offset means that no click was found, and it must not overwrite an offset the
    // schedule already holds.
    if (found.highOffset >= 0)
        scheduled.highOffset = found.highOffset;
    if (found.lowOffset >= 0)
        scheduled.lowOffset = found.lowOffset;
}

void MetronomeClicks::render (juce::AudioBuffer<float>& out, int numSamples, bool metronome,
                              const ClickSchedule& scheduled) noexcept
{
    // The exchange starts one audition per request. With an empty high sound the length check
    // below cancels it again.
    if (auditionPending.exchange (false))
        highPosition = 0;

    const auto* handed = clicks.receive();
    if (handed == nullptr)
        return;
    const auto& high = handed->object->high;
    const auto& low = handed->object->low;

    const float gain = volume.load();
    const int highLength = high.getNumChannels() > 0 ? high.getNumSamples() : 0;
    const int lowLength = low.getNumChannels() > 0 ? low.getNumSamples() : 0;
    const float* h = highLength > 0 ? high.getReadPointer (0) : nullptr;
    const float* l = lowLength > 0 ? low.getReadPointer (0) : nullptr;

    // New click sounds may be shorter than the ones that were playing.
    if (highPosition >= highLength)
        highPosition = -1;
    if (lowPosition >= lowLength)
        lowPosition = -1;

    const bool anyWork =
        highPosition >= 0 || lowPosition >= 0 || (metronome && (scheduled.highOffset >= 0 || scheduled.lowOffset >= 0));
    if (! anyWork)
        return;

    float* left = out.getWritePointer (0);
    float* right = out.getNumChannels() >= 2 ? out.getWritePointer (1) : nullptr;
    for (int s = 0; s < numSamples; ++s)
    {
        // A beat that comes due while its click still sounds restarts it from the first sample.
        if (metronome && scheduled.highOffset == s && highLength > 0)
            highPosition = 0;
        if (metronome && scheduled.lowOffset == s && lowLength > 0)
            lowPosition = 0;

        float v = 0.0f;
        if (highPosition >= 0)
        {
            v += gain * h[highPosition];
            if (++highPosition >= highLength)
                highPosition = -1;
        }
        if (lowPosition >= 0)
        {
            v += gain * l[lowPosition];
            if (++lowPosition >= lowLength)
                lowPosition = -1;
        }
        left[s] += v;
        if (right != nullptr)
            right[s] += v;
    }
}
