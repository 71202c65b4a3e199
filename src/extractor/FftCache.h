#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>
#include <array>
#include <memory>
#include <mutex>

// Shared FFT engines, one per order, built on first use and released when JUCE shuts down.
// An engine's transforms are const and may be used from any thread.
class FftCache : private juce::DeletedAtShutdown
{
public:
    static constexpr int maxOrder = 24;

    // The engine for a transform of 2^order points (order clamped into 1..maxOrder).
    static const juce::dsp::FFT& get (int order);

    ~FftCache() override;
    JUCE_DECLARE_SINGLETON (FftCache, false)

private:
    FftCache() = default;

    std::mutex lock;
    std::array<std::unique_ptr<juce::dsp::FFT>, (size_t) maxOrder + 1> engines;
};
