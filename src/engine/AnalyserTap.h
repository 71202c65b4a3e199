#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

// The spectrum view's feed: what the previews play is summed to mono into a FIFO, and every
// full FIFO is copied into the FFT block when the view has taken the previous one.
// The sources add into input() during a block (audio thread); the view polls isBlockReady,
// reads getBlock and calls markBlockTaken (message thread).
class AnalyserTap
{
public:
    static constexpr int fifoSize = 2048;
    static constexpr int fftSize = 4096;

    // Message thread, with the audio thread stopped.
    void prepare (int channels, int maxBlockSize);

    // Audio thread.
    juce::AudioBuffer<float>& input() noexcept { return scratch; }
    void beginBlock() noexcept { scratch.clear(); }
    void render (int numSamples, int outputChannels) noexcept;

    bool isBlockReady() const noexcept { return blockReady.load(); }
    const float* getBlock() const noexcept { return fftData; }
    void markBlockTaken() noexcept { blockReady.store (false); }

    // For a view that transforms the block in place while it is ready (the audio thread
    // leaves the block alone until the flag is lowered again).
    float* blockForView() noexcept { return fftData; }
    std::atomic<bool>& readyFlag() noexcept { return blockReady; }

private:
    juce::AudioBuffer<float> scratch;
    float fifo[fifoSize]{};
    int fifoIndex = 0;
    float fftData[fftSize]{};
    std::atomic<bool> blockReady{ false };
};
