/*
 * Plays a file from its own position and turns a stop into a short fade. A stop remembers the
 * place and lets reading run on through the fade, then finishStop puts the position back. Each
 * block's reads must be followed by endBlock, which ends a fade nobody read and counts the blocks
 * since the stop.
 */
#include "engine/ReaderVoice.h"

ReaderVoice::ReaderVoice (std::shared_ptr<juce::AudioFormatReader> r)
    : reader (std::move (r))
{
    jassert (reader != nullptr);
}

void ReaderVoice::getNextAudioBlock (const juce::AudioSourceChannelInfo& info)
{
    if (info.numSamples <= 0)
        return;
    if (state == State::stopped)
    {
        info.clearActiveBufferRegion();
        return;
    }

    readThisBlock = true;
    reader->read (info.buffer, info.startSample, info.numSamples, position, true, true);
    position += info.numSamples;

    if (state == State::stopping)
    {
        // The fade runs on over the transport's reads, which need not match its blocks.
        const int n = juce::jmin (fadeLeft, info.numSamples);
        // With a fade of 256 and reads of 100 samples, the gain runs 1.0 to 0.609, then 0.609 to
        // 0.219; the third read fades its first 56 samples to 0 and clears the other 44.
        const auto done = (float) (stopFadeLength - fadeLeft);
        const float from = 1.0f - done / (float) stopFadeLength;
        const float to = 1.0f - (done + (float) n) / (float) stopFadeLength;
        for (int c = info.buffer->getNumChannels(); --c >= 0;)
            info.buffer->applyGainRamp (c, info.startSample, n, from, to);
        if (info.numSamples > n)
            info.buffer->clear (info.startSample + n, info.numSamples - n);
        fadeLeft -= n;
        if (fadeLeft <= 0)
            finishStop();
    }
}

void ReaderVoice::setNextReadPosition (juce::int64 newPosition)
{
    // During a fade the move only changes where the voice will stand, so the fading audio does not
    // jump.
    if (state == State::stopping)
        stopPlace = newPosition;
    else
        position = newPosition;
}

juce::int64 ReaderVoice::getNextReadPosition() const
{
    return state == State::stopping ? stopPlace : position;
}

void ReaderVoice::start() noexcept
{
    if (state == State::stopping)
        position = stopPlace;
    state = State::running;
    blocksStopped = 0;
}

void ReaderVoice::stop() noexcept
{
    // A second stop during the fade must not restart it or overwrite stopPlace.
    if (state != State::running)
        return;
    stopPlace = position;
    fadeLeft = stopFadeLength;
    state = State::stopping;
}

void ReaderVoice::endBlock() noexcept
{
    if (! readThisBlock)
        finishStop();
    readThisBlock = false;
    if (state == State::stopped && blocksStopped < 2)
        ++blocksStopped;
}

void ReaderVoice::finishStop() noexcept
{
    if (state != State::stopping)
        return;
    position = stopPlace;
    state = State::stopped;
}

void ReaderVoice::continueFrom (const ReaderVoice& other, bool running) noexcept
{
    // A voice still fading hands over its stop place, not its read position; the fade itself is
    // not carried over.
    position = other.getNextReadPosition();
    state = running ? State::running : State::stopped;
    blocksStopped = running ? 0 : 2;
}
