#include "engine/PreviewVoice.h"

void PreviewVoice::play (const juce::AudioBuffer<float>& source, bool feedsAnalyser, double rate)
{
    juce::AudioBuffer<float> copy (source);
    const int length = copy.getNumSamples();
    if (length > 4)
    {
        const int fade = juce::jmin (juce::jmax ((int) (rate * 0.004), 16), length / 4);
        for (int c = 0; c < copy.getNumChannels(); ++c)
            copy.applyGainRamp (c, 0, fade, 0.0f, 1.0f);
    }

    {
        const juce::SpinLock::ScopedLockType sl (lock);
        std::swap (buffer, copy);
        feeds.exchange (feedsAnalyser);
        position.exchange (0);
    }
}

void PreviewVoice::clear()
{
    juce::AudioBuffer<float> empty;
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        position.exchange (-1);
        std::swap (buffer, empty);
    }
}

void PreviewVoice::render (juce::AudioBuffer<float>& out, int numSamples, juce::AudioBuffer<float>& analyserInput) noexcept
{
    if (position.load() < 0 || ! lock.tryEnter())
        return;

    const int length = buffer.getNumSamples();
    const int channels = buffer.getNumChannels();
    const int current = position.load();
    if (current >= 0 && current < length && channels > 0)
    {
        const int n = juce::jmin (length - current, numSamples);
        const bool feed = feeds.load();
        for (int c = 0; c < out.getNumChannels(); ++c)
        {
            const float* src = buffer.getReadPointer (juce::jmin (c, channels - 1), current);
            out.addFrom (c, 0, src, n);
            if (feed && c < analyserInput.getNumChannels())
                analyserInput.addFrom (c, 0, src, n);
        }
        const int next = current + n;
        int expected = current;   // a stop from the message thread meanwhile wins
        position.compare_exchange_strong (expected, next >= length ? -1 : next);
    }
    else if (current >= length)
    {
        int expected = current;
        position.compare_exchange_strong (expected, -1);
    }
    lock.exit();
}
