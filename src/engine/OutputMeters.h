#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

// The output peak meters and the render load. Written by the audio thread at the end of
// every block, read by the editor at any time.
class OutputMeters
{
public:
    void prepare() noexcept;

    // Audio thread: the block's output peaks and the time the block took.
    void render (const juce::AudioBuffer<float>& out, int numSamples) noexcept;
    void measureLoad (juce::int64 startTicks, juce::int64 endTicks, int numSamples, double hostRate) noexcept;

    // Puts levels on the meters as a block would (tests of what the editor shows).
    void show (float left, float right) noexcept
    {
        peakLeft.store (left);
        peakRight.store (right);
    }

    float getPeakLeft() const noexcept { return peakLeft.load(); }
    float getPeakRight() const noexcept { return peakRight.load(); }
    float getCpuLoadPercent() const noexcept { return cpuLoadPercent.load(); }
    juce::int64 getLastBlockTicks() const noexcept { return lastBlockTicks.load(); }

private:
    std::atomic<float> peakLeft{ 0.0f }, peakRight{ 0.0f };
    std::atomic<float> cpuLoadPercent{ 0.0f };
    std::atomic<juce::int64> lastBlockTicks{ 0 };
    double smoothedLoad = 0.0;   // audio thread
};
