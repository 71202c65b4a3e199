/*
 * Gathers a decoded track in members and later moves it into the processor, passing over whatever
 * was not loaded. Drum channels can be decoded early by a worker that shares a mutex-guarded state
 * with the engine. For that, decodeChannelsAhead has to run before loadChannelAudio, which waits
 * for the worker's result and decodes on the calling thread when the path differs or the worker
 * has none. The stem and channel loaders check the stop condition first and fail once it holds.
 */
#include "engine/PreparedTrackEngine.h"
#include "engine/TessikAudioProcessor.h"
#include "core/WorkerRegistry.h"
#include <condition_variable>
#include <mutex>

// The drum channels decoded by a worker of their own. The worker owns a share of this, so
// the engine may go first; it then only tells the worker to stop.
struct PreparedTrackEngine::Ahead
{
    // Filled before the worker starts and only read afterwards, so it is used without the lock.
    juce::StringArray paths;
    std::array<juce::AudioBuffer<float>, kNumDrumChannels> audio;
    // An empty entry means not decoded yet, or already taken.
    std::array<std::optional<TrackAudioDecoding::ChannelDecode>, kNumDrumChannels> results;
    bool finished = false;
    std::atomic<bool> abandoned{ false };
    std::mutex lock;
    std::condition_variable changed;
};

PreparedTrackEngine::PreparedTrackEngine (double hostSampleRate, TrackAudioDecoding::Decoder decoder)
    : hostRate (hostSampleRate)
    , decode (std::move (decoder))
{
    formats.registerBasicFormats();
}

PreparedTrackEngine::~PreparedTrackEngine()
{
    // The worker looks at this between channels, so a decode under way runs to its end without the
    // destructor waiting for it.
    if (ahead != nullptr)
        ahead->abandoned = true;
}

bool PreparedTrackEngine::decodeChannelsAhead (const juce::StringArray& paths)
{
    auto state = std::make_shared<Ahead>();
    state->paths = paths;
    // Worked out here and captured by value, like the decoder, because the worker must not touch
    // the engine, which may be gone by then.
    const double rate = getSessionRate();
    const bool started = WorkerRegistry::instance().launch (
        [state, rate, decoder = decode] (const std::atomic<bool>& cancelled)
        {
            juce::AudioFormatManager ownFormats;
            ownFormats.registerBasicFormats();
            for (int ch = 0; ch < kNumDrumChannels; ++ch)
            {
                if (cancelled.load() || state->abandoned.load())
                    break;
                juce::AudioBuffer<float> buffer;
                const auto result =
                    TrackAudioDecoding::decodeChannel (ownFormats, decoder, rate, state->paths[ch], buffer);
                // The decoding itself happens outside the lock, which is held just long enough to
                // hand over the result.
                const std::lock_guard<std::mutex> held (state->lock);
                state->audio[(size_t) ch] = std::move (buffer);
                state->results[(size_t) ch] = result;
                state->changed.notify_all();
            }
            const std::lock_guard<std::mutex> held (state->lock);
            // Also reached after an early break, so a waiting takeAhead wakes up and falls back
            // instead of waiting forever.
            state->finished = true;
            state->changed.notify_all();
        });
    if (started)
        ahead = std::move (state);
    return started;
}

bool PreparedTrackEngine::takeAhead (int channel, const juce::String& path, TrackAudioDecoding::ChannelDecode& result)
{
    if (ahead == nullptr || ahead->paths[channel] != path)
        return false;
    const auto u = (size_t) channel;
    std::unique_lock<std::mutex> held (ahead->lock);
    ahead->changed.wait (held, [this, u] { return ahead->results[u].has_value() || ahead->finished; });
    if (! ahead->results[u].has_value())
        return false;
    result = *ahead->results[u];
    channelAudio[u] = std::move (ahead->audio[u]);
    // The audio has been moved out, so a second load of this channel must not find a result; it
    // waits until the worker has finished and then decodes the file itself.
    ahead->results[u].reset();
    return true;
}

bool PreparedTrackEngine::loadStems (const juce::String& drumsPath, const juce::String& bass, const juce::String& other,
                                     const juce::String& vocals)
{
    if (stopped())
        return false;
    // Decoding goes into a local, so a failed load leaves earlier stems in place.
    TrackAudioDecoding::Stems decoded;
    if (! TrackAudioDecoding::decodeStems (formats, decode, hostRate, { drumsPath, bass, other, vocals }, decoded,
                                           stemObserver))
        return false;
    stems = std::move (decoded);
    return true;
}

void PreparedTrackEngine::loadDrumChannels (const juce::StringArray& paths)
{
    std::array<juce::String, kNumDrumChannels> nine;
    for (int i = 0; i < kNumDrumChannels; ++i)
        nine[(size_t) i] = paths[i];
    drums = TrackAudioDecoding::openDrumReaders (formats, nine);
}

bool PreparedTrackEngine::loadChannelAudio (int channel, const juce::String& path)
{
    if (channel < 0 || channel >= kNumDrumChannels)
        return false;
    if (stopped())
        return false;
    const auto u = (size_t) channel;
    auto result = TrackAudioDecoding::ChannelDecode::failed;
    if (! takeAhead (channel, path, result))
        result = TrackAudioDecoding::decodeChannel (formats, decode, getSessionRate(), path, channelAudio[u]);
    // A failure records no result, so a channel that never loaded gets no call from installInto.
    if (result == TrackAudioDecoding::ChannelDecode::failed)
        return false;
    // Only the length drops to 0; the channel count stays.
    if (result == TrackAudioDecoding::ChannelDecode::cleared)
        channelAudio[u].setSize (channelAudio[u].getNumChannels(), 0);
    channelResult[u] = result;
    return true;
}

const juce::AudioBuffer<float>& PreparedTrackEngine::getChannelAudio (int channel) const
{
    return channel >= 0 && channel < kNumDrumChannels ? channelAudio[(size_t) channel] : empty;
}

double PreparedTrackEngine::engineLengthSeconds (const juce::AudioFormatReader* reader) const
{
    if (reader == nullptr)
        return 0.0;
    // The transport's sources count in samples at the engine's rate (44.1 kHz until the host
    // sets one, when every file goes through a resampler).
    const double engineRate = hostRate > 0.0 ? hostRate : 44100.0;
    const double fileRate = reader->sampleRate;
    const bool resampled = ! (hostRate > 0.0 && fileRate == hostRate);
    const double ratio = resampled && fileRate > 0.0 ? engineRate / fileRate : 1.0;
    // The cast cuts to whole engine samples. A file of 100001 samples at 48000 Hz on a 44100 Hz
    // host gives 91875.9, counted as 91875, or about 2.0833 seconds.
    return (double) (juce::int64) ((double) reader->lengthInSamples * ratio) / engineRate;
}

double PreparedTrackEngine::getStemLengthSeconds (int stem) const
{
    if (stem < 0 || stem >= kNumStems || ! stems)
        return 0.0;
    return engineLengthSeconds (stems->readers[(size_t) stem].get());
}

double PreparedTrackEngine::getChannelLengthSeconds (int channel) const
{
    if (channel < 0 || channel >= kNumDrumChannels || ! drums)
        return 0.0;
    return engineLengthSeconds ((*drums)[(size_t) channel].get());
}

void PreparedTrackEngine::installInto (TessikAudioProcessor& processor)
{
    if (stems)
        processor.installStems (std::move (*stems));
    if (drums)
        processor.installDrumChannels (std::move (*drums));
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        // An empty result equals neither value, so a channel that was never loaded is left
        // untouched in the processor.
        const auto& result = channelResult[(size_t) ch];
        if (result == TrackAudioDecoding::ChannelDecode::decoded)
            processor.setChannelAudio (ch, std::move (channelAudio[(size_t) ch]));
        else if (result == TrackAudioDecoding::ChannelDecode::cleared)
            processor.clearChannelAudio (ch);
    }
    if (bpm)
        processor.setBpm (*bpm);
    if (loadedFolder)
        processor.setLoadedTrackFolder (*loadedFolder);
    // Moving out of an optional leaves it engaged, so both are reset; from here on the length
    // queries return 0 instead of looking at emptied readers.
    stems.reset();
    drums.reset();
}
