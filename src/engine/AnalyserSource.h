#pragma once

#include <atomic>

// The spectrum views' feed: the audio thread fills a block of samples and raises the ready
// flag; a view reads the block (or transforms it in place) and marks it taken.
class AnalyserSource
{
public:
    virtual ~AnalyserSource() = default;

    virtual bool isFFTBlockReady() const noexcept = 0;
    virtual const float* getFFTData() const noexcept = 0;
    virtual void markFFTBlockTaken() noexcept = 0;
    // The same block and flag for a view that transforms the block in place.
    virtual float* getFFTBlockForView() noexcept = 0;
    virtual std::atomic<bool>& getFFTBlockReadyFlag() noexcept = 0;
};
