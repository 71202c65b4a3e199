#pragma once

#include "engine/AudioHandover.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <memory>

// The one-shot preview of a rendered sample. play and stop run on the message thread;
// render adds the voice to the output (and, when asked, to the spectrum feed) on the audio
// thread. The buffer reaches the audio thread through an AudioHandover, so a new preview
// never silences a block; a replaced buffer is freed on the message thread.
class PreviewVoice
{
public:
    PreviewVoice();

    // Message thread. The copy fades in over 4 ms (at least 16 samples, at most a quarter).
    void play (const juce::AudioBuffer<float>& buffer, bool feedsAnalyser, double rate);
    void stop() noexcept { state.exchange (pack (generation, -1)); }
    void clear();   // stops and frees the buffer

    bool isPlaying() const noexcept { return getPosition() >= 0; }
    int getPosition() const noexcept { return positionOf (state.load()); }
    bool feedsAnalyser() const noexcept { return feeds.load(); }
    // The buffer being played (message thread; only play and clear replace it).
    const juce::AudioBuffer<float>& getBuffer() const noexcept { return *sent; }

    // Audio thread.
    void render (juce::AudioBuffer<float>& out, int numSamples, juce::AudioBuffer<float>& analyserInput) noexcept;

private:
    struct Handed
    {
        std::shared_ptr<const juce::AudioBuffer<float>> buffer;   // the message thread keeps a reference too
        juce::uint32 generation = 0;
    };

    // The play position (-1: idle) and the generation of the buffer it belongs to, in one
    // atomic: a block plays only a position of the buffer it holds.
    static juce::uint64 pack (juce::uint32 gen, int pos) noexcept
    {
        return ((juce::uint64) gen << 32) | (juce::uint32) pos;
    }
    static int positionOf (juce::uint64 s) noexcept { return (int) (juce::uint32) s; }
    static juce::uint32 generationOf (juce::uint64 s) noexcept { return (juce::uint32) (s >> 32); }

    void send (std::shared_ptr<const juce::AudioBuffer<float>> buffer);

    std::shared_ptr<const juce::AudioBuffer<float>> sent;
    juce::uint32 generation = 0;   // message thread: the generation of `sent`
    AudioHandover<Handed> handover;
    std::atomic<juce::uint64> state{ pack (0, -1) };
    std::atomic<bool> feeds{ true };
};
