#include "engine/MetronomeClicks.h"
#include <algorithm>
#include <cmath>

void MetronomeClicks::setMetronome (bool isOn, const juce::Array<double>& times, double offset)
{
    juce::Array<double> copy (times);
    const bool sorted = std::is_sorted (copy.begin(), copy.end());
    {
        const juce::SpinLock::ScopedLockType sl (beatLock);
        on.exchange (isOn);
        beatsSorted = sorted;
        beatTimes.swapWith (copy);
        beatOffset = std::isfinite (offset) ? offset : 0.0;
    }
}

void MetronomeClicks::reset()
{
    juce::Array<double> empty;
    {
        const juce::SpinLock::ScopedLockType sl (beatLock);
        on.exchange (false);
        beatTimes.swapWith (empty);
        beatOffset = 0.0;
    }
}

void MetronomeClicks::setClicks (juce::AudioBuffer<float> newHigh, juce::AudioBuffer<float> newLow, double rate)
{
    {
        const juce::SpinLock::ScopedLockType sl (clickLock);
        std::swap (high, newHigh);
        std::swap (low, newLow);
    }
    clickRate = rate;
}

juce::Array<double> MetronomeClicks::getBeatTimes() const
{
    const juce::SpinLock::ScopedLockType sl (beatLock);
    return beatTimes;
}

void MetronomeClicks::schedule (ClickSchedule& clicks, double start, double end, double rate, int numSamples,
                                double bpm) noexcept
{
    if (! beatLock.tryEnter())
        return;
    const auto beats = ClickSchedule::forBeats (beatTimes.begin(), beatTimes.size(), beatOffset, bpm, start, end, rate,
                                                numSamples, beatsSorted);
    beatLock.exit();

    if (beats.highOffset >= 0)
        clicks.highOffset = beats.highOffset;
    if (beats.lowOffset >= 0)
        clicks.lowOffset = beats.lowOffset;
}

void MetronomeClicks::render (juce::AudioBuffer<float>& out, int numSamples, bool metronome,
                              const ClickSchedule& clicks) noexcept
{
    if (auditionPending.exchange (false))
        highPosition = 0;

    if (! clickLock.tryEnter())
        return;

    const float gain = volume.load();
    const int highLength = high.getNumChannels() > 0 ? high.getNumSamples() : 0;
    const int lowLength = low.getNumChannels() > 0 ? low.getNumSamples() : 0;
    const float* h = highLength > 0 ? high.getReadPointer (0) : nullptr;
    const float* l = lowLength > 0 ? low.getReadPointer (0) : nullptr;

    if (highPosition >= highLength)
        highPosition = -1;
    if (lowPosition >= lowLength)
        lowPosition = -1;

    const bool anyWork = highPosition >= 0 || lowPosition >= 0
                         || (metronome && (clicks.highOffset >= 0 || clicks.lowOffset >= 0));
    if (anyWork)
    {
        float* left = out.getWritePointer (0);
        float* right = out.getNumChannels() >= 2 ? out.getWritePointer (1) : nullptr;
        for (int s = 0; s < numSamples; ++s)
        {
            if (metronome && clicks.highOffset == s && highLength > 0)
                highPosition = 0;
            if (metronome && clicks.lowOffset == s && lowLength > 0)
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
    clickLock.exit();
}
