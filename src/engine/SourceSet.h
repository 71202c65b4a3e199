#pragma once

#include "engine/ReaderVoice.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <array>
#include <memory>

// A group of transport sources (the stems, the drum channels or the file preview) with the
// files they play. The message thread builds a set for a new group of files, or again for a
// new engine rate, prepared for the engine's block size and rate, and hands it over whole;
// which files a set plays never changes. From then on only the audio thread reads, starts,
// stops and moves its sources, until the message thread frees the set after the audio
// thread has let it go. Each file plays through a ReaderVoice under a
// juce::AudioTransportSource, which applies the gain and resamples a file whose rate differs
// from the engine's (a file at the engine's rate is read as it is).
template<size_t N>
class SourceSet
{
public:
    using Readers = std::array<std::shared_ptr<juce::AudioFormatReader>, N>;

    SourceSet() = default;   // no files

    // Message thread. `madeAt` is the serial of the hand-over that brings the files; a set
    // built again for a new rate keeps the serial of the first. `startAtOnce` starts every
    // file (otherwise each stands stopped at its start).
    SourceSet (const Readers& files, int blockSize, double engineRate, juce::uint64 madeAt, bool startAtOnce)
        : readers (files)
        , serial (madeAt)
        , rate (engineRate)
    {
        for (size_t i = 0; i < N; ++i)
        {
            if (readers[i] == nullptr)
                continue;
            voices[i] = std::make_unique<ReaderVoice> (readers[i]);
            // Prepared first, so that attaching sets the resampling ratio before the
            // resampler sizes its buffer for it.
            if (rate > 0.0)
                sources[i].prepareToPlay (blockSize, rate);
            sources[i].setSource (voices[i].get(), 0, nullptr, needsResampling (i) ? readers[i]->sampleRate : 0.0, 2);
            if (startAtOnce)
                start (i);
        }
    }

    ~SourceSet()
    {
        for (auto& s : sources)
            s.setSource (nullptr);
    }

    const Readers& getReaders() const noexcept { return readers; }
    // Whether file i goes through a resampler: its rate is not the engine's. Without a rate
    // (not prepared yet) every file keeps one, so the ratio can be set when it is prepared.
    bool needsResampling (size_t i) const noexcept
    {
        return readers[i] != nullptr && ! (rate > 0.0 && readers[i]->sampleRate == rate);
    }
    juce::uint64 getSerial() const noexcept { return serial; }
    bool hasFile (size_t i) const noexcept { return voices[i] != nullptr; }
    // The channel count of file i (0 without a file); fixed for the set's life, any thread.
    int fileChannels (size_t i) const noexcept { return readers[i] != nullptr ? (int) readers[i]->numChannels : 0; }
    bool hasAnyFile() const noexcept
    {
        for (auto& v : voices)
            if (v != nullptr)
                return true;
        return false;
    }
    // Message thread, before the hand-over.
    double getLengthInSeconds (size_t i) const { return sources[i].getLengthInSeconds(); }
    // The position a move to `seconds` gives (any thread; depends only on the rates).
    double positionAfterMove (size_t i, double seconds) const noexcept
    {
        if (voices[i] == nullptr || ! (rate > 0.0))
            return 0.0;
        const double fileRate = voices[i]->getFileRate();
        auto target = (juce::int64) (seconds * rate);
        if (fileRate > 0.0)
            target = (juce::int64) ((double) target * fileRate / rate);
        return secondsAt (i, target);
    }

    // Audio thread.
    std::array<juce::AudioTransportSource, N>& transports() noexcept { return sources; }
    juce::AudioTransportSource& transport (size_t i) noexcept { return sources[i]; }
    bool isRunning (size_t i) const noexcept
    {
        return voices[i] != nullptr && voices[i]->isStarted() && sources[i].isPlaying();
    }
    // Whether reading the source gives sound (playing, or fading out after a stop).
    bool isSounding (size_t i) const noexcept
    {
        return voices[i] != nullptr && voices[i]->isAudible() && sources[i].isPlaying();
    }
    bool anyRunning() const noexcept
    {
        for (size_t i = 0; i < N; ++i)
            if (isRunning (i))
                return true;
        return false;
    }
    void start (size_t i) noexcept
    {
        if (voices[i] == nullptr)
            return;
        voices[i]->start();
        sources[i].start();   // no listeners: it neither waits nor posts
    }
    void stop (size_t i) noexcept
    {
        if (voices[i] != nullptr)
            voices[i]->stop();
    }
    void moveTo (size_t i, double seconds) noexcept { sources[i].setPosition (seconds); }
    // The source's position in seconds, as juce::AudioTransportSource::getCurrentPosition
    // gives it, without taking the transport source's lock.
    double getPosition (size_t i) const noexcept
    {
        return voices[i] != nullptr ? secondsAt (i, voices[i]->getNextReadPosition()) : 0.0;
    }
    void endBlock() noexcept
    {
        for (auto& v : voices)
            if (v != nullptr)
                v->endBlock();
    }
    // The files this set shares with the one it replaces go on from where they stood.
    void continueFrom (SourceSet& previous) noexcept
    {
        for (size_t i = 0; i < N; ++i)
        {
            if (voices[i] == nullptr || previous.voices[i] == nullptr || readers[i] != previous.readers[i])
                continue;
            const bool running = previous.isRunning (i);
            voices[i]->continueFrom (*previous.voices[i], running);
            // The gain ramp goes on from the previous gain: a source that has not started
            // takes the gain over on an empty read, which reads nothing.
            const float gain = previous.sources[i].getGain();
            if (gain != sources[i].getGain() && ! sources[i].isPlaying())
            {
                sources[i].setGain (gain);
                sources[i].getNextAudioBlock (juce::AudioSourceChannelInfo (nullptr, 0, 0));
            }
            if (running)
                sources[i].start();
        }
    }

private:
    double secondsAt (size_t i, juce::int64 filePosition) const noexcept
    {
        if (! (rate > 0.0))
            return 0.0;
        const double fileRate = voices[i]->getFileRate();
        const double ratio = fileRate > 0.0 ? rate / fileRate : 1.0;
        return (double) (juce::int64) ((double) filePosition * ratio) / rate;
    }

    // Declared in this order so that the transport sources go before the voices they play.
    Readers readers;
    std::array<std::unique_ptr<ReaderVoice>, N> voices;
    std::array<juce::AudioTransportSource, N> sources;
    juce::uint64 serial = 0;
    double rate = 0.0;
};
