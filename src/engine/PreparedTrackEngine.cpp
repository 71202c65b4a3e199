#include "engine/PreparedTrackEngine.h"
#include "engine/TessikAudioProcessor.h"

PreparedTrackEngine::PreparedTrackEngine (double hostSampleRate, TrackAudioDecoding::Decoder decoder)
    : hostRate (hostSampleRate)
    , decode (std::move (decoder))
{
    formats.registerBasicFormats();
}

bool PreparedTrackEngine::loadStems (const juce::String& drumsPath, const juce::String& bass, const juce::String& other,
                                     const juce::String& vocals)
{
    if (stopped())
        return false;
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
    const auto result = TrackAudioDecoding::decodeChannel (formats, decode, getSessionRate(), path, channelAudio[u]);
    if (result == TrackAudioDecoding::ChannelDecode::failed)
        return false;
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
    // The transport plays at the host's rate and reports no length before it has one.
    if (reader == nullptr || ! (hostRate > 0.0))
        return 0.0;
    const double fileRate = reader->sampleRate;
    const double ratio = fileRate > 0.0 && fileRate != hostRate ? hostRate / fileRate : 1.0;
    return (double) (juce::int64) ((double) reader->lengthInSamples * ratio) / hostRate;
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
    stems.reset();
    drums.reset();
}
