/*
 * Plays overlapping hits of one sample by mixing voices, each of which is no more than a read
 * index into that sample. A trigger sets an index to 0, rendering adds samples from there and
 * moves the index on, and -1 marks a free slot. The accesses are relaxed, so reading an index
 * tells another thread nothing about other memory.
 */
#include "engine/PatternRowPlayer.h"

PatternRowPlayer::PatternRowPlayer()
{
    for (auto& v : voicePositions)
        v.store (-1, std::memory_order_relaxed);
}

void PatternRowPlayer::trigger() noexcept
{
    // nextVoice is public, so it is clamped before it serves as an index.
    const int slot = juce::jlimit (0, numVoices - 1, nextVoice);
    voicePositions[(size_t) slot].store (0, std::memory_order_relaxed);
    nextVoice = (slot + 1) % numVoices;
}

void PatternRowPlayer::stopAllVoices() noexcept
{
    for (auto& v : voicePositions)
        v.store (-1, std::memory_order_relaxed);
}

void PatternRowPlayer::stopVoicesPast (int length) noexcept
{
    for (auto& v : voicePositions)
        if (v.load (std::memory_order_relaxed) >= length)
            v.store (-1, std::memory_order_relaxed);
}

void PatternRowPlayer::swapSample (juce::AudioBuffer<float>& newSample) noexcept
{
    std::swap (sample, newSample);
    // After the swap this is the new sample's length; with no channels it counts as 0, which stops
    // every sounding voice.
    stopVoicesPast (sample.getNumChannels() > 0 ? sample.getNumSamples() : 0);
}

int PatternRowPlayer::countActiveVoices() const noexcept
{
    int n = 0;
    for (auto& v : voicePositions)
        if (v.load (std::memory_order_relaxed) >= 0)
            ++n;
    return n;
}

bool PatternRowPlayer::renderFrom (const juce::AudioBuffer<float>& source, float* left, float* right,
                                   int numSamples) noexcept
{
    const int channels = source.getNumChannels();
    const int length = source.getNumSamples();
    if (channels <= 0 || length <= 0 || numSamples <= 0)
        return false;

    const float* l = source.getReadPointer (0);
    const float* r = source.getReadPointer (channels > 1 ? 1 : 0);
    bool any = false;
    for (auto& v : voicePositions)
    {
        const int p = v.load (std::memory_order_relaxed);
        if (p < 0)
            continue;
        if (p >= length)
        {
            v.store (-1, std::memory_order_relaxed);
            continue;
        }
        // With a 1000-sample source, a voice at 900 and a block of 256, the last 100 samples are
        // added and the voice goes idle.
        const int n = juce::jmin (numSamples, length - p);
        juce::FloatVectorOperations::add (left, l + p, n);
        if (right != nullptr)
            juce::FloatVectorOperations::add (right, r + p, n);
        any = true;
        v.store (p + n < length ? p + n : -1, std::memory_order_relaxed);
    }
    return any;
}
