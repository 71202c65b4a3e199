#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <memory>

// One file of the engine's transport, played under a juce::AudioTransportSource (which
// resamples it to the engine's rate). It reads a reader that several voices may share, from
// its own position, and only the audio thread reads, starts, stops and moves it; the message
// thread builds it and frees it once the audio thread has let it go. A stop fades the next
// 256 samples that the voice renders out and then leaves the voice at the place where it was
// stopped, or where it was moved to meanwhile, so a stop never waits for a block and a stop
// and a move give the same place in either order.
class ReaderVoice : public juce::PositionableAudioSource
{
public:
    explicit ReaderVoice (std::shared_ptr<juce::AudioFormatReader> reader);

    void prepareToPlay (int, double) override {}
    void releaseResources() override {}
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override;
    void setNextReadPosition (juce::int64 newPosition) override;
    juce::int64 getNextReadPosition() const override;
    juce::int64 getTotalLength() const override { return reader->lengthInSamples; }
    bool isLooping() const override { return false; }

    double getFileRate() const noexcept { return reader->sampleRate; }

    // Audio thread.
    void start() noexcept;
    void stop() noexcept;
    // After every block: a stop whose fade was not rendered in it (the voice was not read)
    // takes effect at once.
    void endBlock() noexcept;
    bool isStarted() const noexcept { return state == State::running; }
    // Whether reading the voice still gives sound: it plays or fades out, or it stopped
    // during the last block and the resampler above it still holds a few of its samples.
    bool isAudible() const noexcept { return state != State::stopped || blocksStopped < 2; }
    // Takes over the place (and the running state) of another voice on the same file.
    void continueFrom (const ReaderVoice& other, bool running) noexcept;

private:
    enum class State
    {
        stopped,
        running,
        stopping
    };
    static constexpr int stopFadeLength = 256;

    void finishStop() noexcept;

    std::shared_ptr<juce::AudioFormatReader> reader;
    juce::int64 position = 0;
    juce::int64 stopPlace = 0;   // where a stopping voice stands once its faded block is out
    int fadeLeft = 0;            // samples of the stop fade still to render
    State state = State::stopped;
    bool readThisBlock = false;
    int blocksStopped = 2;   // ends of blocks seen since the voice stopped (counted up to 2)
};
