#include "engine/PreviewVoice.h"

PreviewVoice::PreviewVoice()
    : sent (std::make_shared<const juce::AudioBuffer<float>>())
{
}

void PreviewVoice::send (std::shared_ptr<const juce::AudioBuffer<float>> buffer)
{
    sent = std::move (buffer);
    ++generation;
    handover.send (std::make_unique<Handed> (Handed{ sent, generation }));
}

void PreviewVoice::play (const juce::AudioBuffer<float>& source, bool feedsAnalyser, double rate)
{
    auto copy = std::make_shared<juce::AudioBuffer<float>> (source);
    const int length = copy->getNumSamples();
    if (length > 4)
    {
        const int fade = juce::jmin (juce::jmax ((int) (rate * 0.004), 16), length / 4);
        for (int c = 0; c < copy->getNumChannels(); ++c)
            copy->applyGainRamp (c, 0, fade, 0.0f, 1.0f);
    }

    // The buffer goes first: a block that sees the new position takes the new buffer too.
    send (std::move (copy));
    feeds.exchange (feedsAnalyser);
    state.exchange (pack (generation, 0));
}

void PreviewVoice::clear()
{
    state.exchange (pack (generation, -1));
    send (std::make_shared<const juce::AudioBuffer<float>>());
}

void PreviewVoice::render (juce::AudioBuffer<float>& out, int numSamples,
                           juce::AudioBuffer<float>& analyserInput) noexcept
{
    // The position is read before the buffer is taken, so the buffer a new position belongs
    // to has arrived; a position of another buffer than the one held is not played.
    const auto seen = state.load();
    const auto* handed = handover.receive();   // every block, so a replaced buffer goes back soon
    const int current = positionOf (seen);
    if (current < 0 || handed == nullptr || handed->generation != generationOf (seen))
        return;

    const auto& buffer = *handed->buffer;
    const int length = buffer.getNumSamples();
    const int channels = buffer.getNumChannels();
    if (current < length && channels > 0)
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
        auto expected = seen;   // a stop or a new preview from the message thread meanwhile wins
        state.compare_exchange_strong (expected, pack (handed->generation, next >= length ? -1 : next));
    }
    else
    {
        auto expected = seen;
        state.compare_exchange_strong (expected, pack (handed->generation, -1));
    }
}
