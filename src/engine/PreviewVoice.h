#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

// The one-shot preview of a rendered sample. play and stop run on the message thread;
// render adds the voice to the output (and, when asked, to the spectrum feed) on the audio
// thread, which tries the lock once per block.
class PreviewVoice
{
public:
    // Message thread. The copy fades in over 4 ms (at least 16 samples, at most a quarter).
    void play (const juce::AudioBuffer<float>& buffer, bool feedsAnalyser, double rate);
    void stop() noexcept { position.exchange (-1); }
    void clear();   // stops and frees the buffer

    bool isPlaying() const noexcept { return position.load() >= 0; }
    int getPosition() const noexcept { return position.load(); }
    bool feedsAnalyser() const noexcept { return feeds.load(); }
    // The buffer being played (message thread; only play and clear replace it).
    const juce::AudioBuffer<float>& getBuffer() const noexcept { return buffer; }

    // Audio thread.
    void render (juce::AudioBuffer<float>& out, int numSamples, juce::AudioBuffer<float>& analyserInput) noexcept;

private:
    juce::AudioBuffer<float> buffer;
    juce::SpinLock lock;
    std::atomic<int> position { -1 };
    std::atomic<bool> feeds { true };
};
