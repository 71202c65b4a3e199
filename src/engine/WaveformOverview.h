#pragma once

#include "engine/WaveformBands.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>
#include <memory>

// The background three-band overview of the editor's current file. Each request advances
// a generation counter; a worker whose generation is no longer current stops at its next
// chunk and posts nothing, and a result that arrives late is dropped. The owner lives on
// the message thread; results are delivered there through the poster.
class WaveformOverview
{
public:
    // Hands a function to the message thread. The default posts it with the message manager.
    using Poster = std::function<void (std::function<void()>)>;

    WaveformOverview();
    ~WaveformOverview();

    // Starts a worker for the file; ignored (false) when the file does not exist or the
    // thread cannot be started. Until its result arrives the overview is not ready.
    bool start (const juce::File& file);

    // Makes any running request stale and forgets the bands (a new track is loading).
    void invalidate();

    bool isReady() const noexcept { return ready.load(); }
    const std::vector<WaveformBandFrame>& getBands() const { return bands; }
    double getSampleRate() const noexcept { return bandsSampleRate; }
    int getFrameSize() const noexcept { return bandsFrameSize; }
    int getGeneration() const noexcept;

    void setPoster (Poster newPoster) { poster = std::move (newPoster); }
    // Called on the message thread when a current result has been taken.
    std::function<void()> onBandsReady;

private:
    // Shared with the workers and the posted results; outlives the overview.
    struct Shared
    {
        std::atomic<int> generation{ 0 };
        WaveformOverview* owner = nullptr;   // message thread only; null once the overview is gone
    };

    void deliver (int generation, WaveformBands result);

    std::shared_ptr<Shared> shared;
    Poster poster;
    std::vector<WaveformBandFrame> bands;
    double bandsSampleRate = 0.0;
    int bandsFrameSize = WaveformBands::frameSize;
    std::atomic<bool> ready{ false };

    JUCE_DECLARE_NON_COPYABLE (WaveformOverview)
};
