#include "engine/EngineTransport.h"
#include <cmath>

EngineTransport::~EngineTransport()
{
    // The transport sources let go of their readers before the readers are deleted.
    previewSource.setSource (nullptr);
    previewReader.reset();
    for (int i = numChannels; --i >= 0;)
    {
        drums[(size_t) i].setSource (nullptr);
        drumReaders[(size_t) i].reset();
    }
    for (int i = numStems; --i >= 0;)
    {
        stems[(size_t) i].setSource (nullptr);
        stemReaders[(size_t) i].reset();
    }
}

void EngineTransport::prepare (int blockSize, double rate)
{
    for (auto& s : stems)
        s.prepareToPlay (blockSize, rate);
    for (auto& s : drums)
        s.prepareToPlay (blockSize, rate);
    previewSource.prepareToPlay (blockSize, rate);
}

void EngineTransport::release()
{
    for (auto& s : stems)
        s.releaseResources();
    for (auto& s : drums)
        s.releaseResources();
    previewSource.releaseResources();
}

//==============================================================================
void EngineTransport::attach (juce::AudioTransportSource& transport, std::unique_ptr<juce::AudioFormatReaderSource>& holder,
                              std::unique_ptr<juce::AudioFormatReader> reader)
{
    const double readerRate = reader->sampleRate;
    auto source = std::make_unique<juce::AudioFormatReaderSource> (reader.release(), true);
    std::unique_ptr<juce::AudioFormatReaderSource> previous;
    {
        // The audio thread reads a transport's position without the transport's own lock,
        // so a source is swapped only while the render loop is kept off the sources.
        const juce::SpinLock::ScopedLockType sl (sourcesLock);
        transport.setSource (source.get(), 0, nullptr, readerRate, 2);
        previous = std::move (holder);   // the previous reader source goes only after it is detached
        holder = std::move (source);
    }
}

void EngineTransport::detach (juce::AudioTransportSource& transport, std::unique_ptr<juce::AudioFormatReaderSource>& holder)
{
    // Detaching also stops the source, without waiting for an audio callback.
    std::unique_ptr<juce::AudioFormatReaderSource> previous;
    {
        const juce::SpinLock::ScopedLockType sl (sourcesLock);
        transport.setSource (nullptr);
        previous = std::move (holder);
    }
}

void EngineTransport::attachStem (int i, std::unique_ptr<juce::AudioFormatReader> r) { attach (stems[(size_t) i], stemReaders[(size_t) i], std::move (r)); }
void EngineTransport::attachDrum (int i, std::unique_ptr<juce::AudioFormatReader> r) { attach (drums[(size_t) i], drumReaders[(size_t) i], std::move (r)); }
void EngineTransport::attachPreview (std::unique_ptr<juce::AudioFormatReader> r) { attach (previewSource, previewReader, std::move (r)); }
void EngineTransport::detachStem (int i) { detach (stems[(size_t) i], stemReaders[(size_t) i]); }
void EngineTransport::detachDrum (int i) { detach (drums[(size_t) i], drumReaders[(size_t) i]); }
void EngineTransport::detachPreview() { detach (previewSource, previewReader); }

bool EngineTransport::isStemLoaded (int stem) const noexcept
{
    return stem >= 0 && stem < numStems && stemReaders[(size_t) stem] != nullptr;
}

bool EngineTransport::isDrumLoaded (int channel) const noexcept
{
    return channel >= 0 && channel < numChannels && drumReaders[(size_t) channel] != nullptr;
}

//==============================================================================
void EngineTransport::startSourcesForCurrentMode()
{
    const bool drumsOn = drumMode.load();
    for (int i = 0; i < numStems; ++i)
    {
        if (! drumsOn || i == 0)
            stems[(size_t) i].start();
        else
            stopSource (stems[(size_t) i], stemReaders[(size_t) i]);
    }
    for (int i = 0; i < numChannels; ++i)
    {
        if (drumsOn)
            drums[(size_t) i].start();
        else
            stopSource (drums[(size_t) i], drumReaders[(size_t) i]);
    }
}

bool EngineTransport::renderedRecently() const noexcept
{
    const auto last = lastBlockMs.load();
    return last != 0 && juce::Time::getMillisecondCounter() - last < 250;
}

void EngineTransport::stopSource (juce::AudioTransportSource& transport, std::unique_ptr<juce::AudioFormatReaderSource>& holder)
{
    if (! transport.isPlaying())
        return;
    if (renderedRecently() || holder == nullptr)
    {
        transport.stop();
        return;
    }
    const juce::SpinLock::ScopedLockType sl (sourcesLock);
    const auto position = transport.getNextReadPosition();
    const double readerRate = holder->getAudioFormatReader()->sampleRate;
    transport.setSource (nullptr);
    transport.setSource (holder.get(), 0, nullptr, readerRate, 2);
    transport.setNextReadPosition (position);
}

void EngineTransport::setPlaying (bool play)
{
    playing.exchange (play);
    if (! play)
    {
        fadeOutThenSeek.exchange (false);
        pendingSeek.exchange (-1.0);
        for (int i = 0; i < numStems; ++i)
            stopSource (stems[(size_t) i], stemReaders[(size_t) i]);
        for (int i = 0; i < numChannels; ++i)
            stopSource (drums[(size_t) i], drumReaders[(size_t) i]);
        return;
    }

    startSourcesForCurrentMode();
    fadeOutResetRequested.exchange (true);
    fadeInGain.exchange (0.0f);
}

bool EngineTransport::seek (double seconds, const std::function<void()>& movedNow)
{
    if (! std::isfinite (seconds))
        return false;
    seconds = juce::jmax (0.0, seconds);   // -1 marks "no seek pending"

    if (anyPlaying (false) || anyPlaying (true))
    {
        pendingSeek.exchange (seconds);
        fadeOutThenSeek.exchange (true);
        return false;
    }

    fadeOutThenSeek.exchange (false);
    pendingSeek.exchange (-1.0);
    {
        const juce::SpinLock::ScopedLockType sl (sourcesLock);
        for (auto& s : stems)
            s.setPosition (seconds);
        for (auto& s : drums)
            s.setPosition (seconds);
        clockPosition.store (stems[0].getCurrentPosition());
    }
    if (movedNow)
        movedNow();

    if (playing.load())
    {
        startSourcesForCurrentMode();
        fadeInGain.exchange (0.0f);
    }
    return true;
}

void EngineTransport::setLoopRegion (bool enabled, double start, double end)
{
    if (! std::isfinite (start) || ! std::isfinite (end))
    {
        loopEnabled.exchange (false);
        return;
    }
    loopStart.exchange (start);
    loopEnd.exchange (end);
    loopEnabled.exchange (enabled && end > start + 0.05);
}

void EngineTransport::reset()
{
    drumMode.exchange (false);
    playing.exchange (false);
    loopEnabled.exchange (false);
    fadeOutThenSeek.exchange (false);
    loopStart.exchange (0.0);
    loopEnd.exchange (0.0);
    pendingSeek.exchange (-1.0);
    fadeOutResetRequested.exchange (true);
    clockPosition.store (0.0);
}

//==============================================================================
bool EngineTransport::beginBlock() noexcept
{
    if (fadeOutResetRequested.exchange (false))
        fadeOutGain.store (1.0f, std::memory_order_relaxed);
    return sourcesLock.tryEnter();
}

bool EngineTransport::anyPlaying (bool drumsOnly) const noexcept
{
    if (drumsOnly)
    {
        for (auto& s : drums)
            if (s.isPlaying())
                return true;
        return false;
    }
    for (auto& s : stems)
        if (s.isPlaying())
            return true;
    return false;
}

juce::AudioTransportSource& EngineTransport::clockSource() noexcept
{
    return (drumMode.load() && drums[0].isPlaying()) ? drums[0] : stems[0];
}

bool EngineTransport::moveSourcesTo (double seconds, bool drumsToo) noexcept
{
    for (int i = 0; i < numStems; ++i)
        if (! drumsToo || i == 0)
            stems[(size_t) i].setPosition (seconds);
    if (drumsToo)
        for (auto& source : drums)
            source.setPosition (seconds);
    return drumsToo;
}

bool EngineTransport::wrapLoop (bool haveSources) noexcept
{
    // On a block boundary, before any audio is read.
    const double ls = loopStart.load(), le = loopEnd.load();
    if (! (haveSources && playing.load() && loopEnabled.load() && ! fadeOutThenSeek.load() && le > ls + 0.05
           && (stems[0].getCurrentPosition() >= le || ! stems[0].isPlaying())))
        return false;

    const bool drumsOn = drumMode.load();
    moveSourcesTo (ls, drumsOn);
    for (int i = 0; i < numStems; ++i)
        if (! drumsOn || i == 0)
            stems[(size_t) i].start();
    if (drumsOn)
        for (auto& s : drums)
            s.start();
    fadeOutGain.store (1.0f, std::memory_order_relaxed);
    fadeInGain.store (0.0f);
    return true;
}

bool EngineTransport::applyFades (juce::AudioBuffer<float>& out, int numSamples, double rate, bool haveSources) noexcept
{
    bool drumsJumped = false;
    const int outChannels = out.getNumChannels();
    float* const* data = out.getArrayOfWritePointers();
    const float seekStep = (float) (1.0 / juce::jmax (rate * 0.006, 1.0));
    float fadeOut = fadeOutGain.load (std::memory_order_relaxed);

    if (fadeOutThenSeek.load())
    {
        for (int s = 0; s < numSamples; ++s)
        {
            fadeOut -= seekStep;
            if (fadeOut < 1.0e-5f)
                fadeOut = 0.0f;
            for (int c = 0; c < outChannels; ++c)
                data[c][s] *= fadeOut;
        }
        if (fadeOut <= 0.0f && haveSources)   // without the sources the jump waits a block
        {
            const double target = pendingSeek.load();
            if (target >= 0.0)
                drumsJumped = moveSourcesTo (target, drumMode.load());
            fadeOutThenSeek.store (false);
        }
        fadeOutGain.store (fadeOut, std::memory_order_relaxed);
    }
    else if (fadeOut < 1.0f)
    {
        for (int s = 0; s < numSamples; ++s)
        {
            fadeOut += seekStep;
            if (fadeOut > 1.0f - 1.0e-5f)
                fadeOut = 1.0f;
            for (int c = 0; c < outChannels; ++c)
                data[c][s] *= fadeOut;
        }
        fadeOutGain.store (fadeOut, std::memory_order_relaxed);
    }

    float fadeIn = fadeInGain.load();
    if (fadeIn < 1.0f)
    {
        const float expected = fadeIn;
        const float startStep = (float) (1.0 / juce::jmax (rate * 0.004, 1.0));
        for (int s = 0; s < numSamples; ++s)
        {
            fadeIn += startStep;
            if (fadeIn > 1.0f - 1.0e-5f)
                fadeIn = 1.0f;
            for (int c = 0; c < outChannels; ++c)
                data[c][s] *= fadeIn;
        }
        // A start requested meanwhile (gain set back to 0) wins over this block's value.
        float seen = expected;
        fadeInGain.compare_exchange_strong (seen, fadeIn);
    }
    return drumsJumped;
}

void EngineTransport::endBlock (bool haveSources) noexcept
{
    if (haveSources)
    {
        clockPosition.store (stems[0].getCurrentPosition());
        sourcesLock.exit();
    }
    lastBlockMs.store (juce::jmax ((juce::uint32) 1, juce::Time::getMillisecondCounter()));
}
