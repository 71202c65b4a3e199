#include "core/AudioFileHelpers.h"
#include "engine/DecodedTrackEngine.h"

DecodedTrackEngine::DecodedTrackEngine()
{
    formats.registerBasicFormats();
}

double DecodedTrackEngine::fileLengthSeconds (const juce::String& path) const
{
    if (path.isEmpty() || ! juce::File (path).existsAsFile())
        return 0.0;
    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, juce::File (path)));
    if (reader == nullptr || ! (reader->sampleRate > 0.0))
        return 0.0;
    return (double) reader->lengthInSamples / reader->sampleRate;
}

void DecodedTrackEngine::loadStems (const juce::String& drums, const juce::String& bass,
                                    const juce::String& other, const juce::String& vocals)
{
    stems = { drums, bass, other, vocals };
    for (int i = 0; i < kNumStems; ++i)
        stemLengths[(size_t) i] = fileLengthSeconds (stems[i]);
}

void DecodedTrackEngine::loadDrumChannels (const juce::StringArray& paths)
{
    drumChannels.clear();
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        drumChannels.add (paths[i]);
        channelLengths[(size_t) i] = fileLengthSeconds (paths[i]);
    }
}

void DecodedTrackEngine::loadChannelAudio (int channel, const juce::String& path)
{
    if (channel < 0 || channel >= kNumDrumChannels)
        return;

    auto& audio = channelAudio[(size_t) channel];
    audio.setSize (1, 0);
    if (path.isEmpty() || ! juce::File (path).existsAsFile())
        return;

    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, juce::File (path)));
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->numChannels <= 0
        || reader->lengthInSamples > std::numeric_limits<int>::max())
        return;

    audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, (int) reader->lengthInSamples, 0, true, true);
}

const juce::AudioBuffer<float>& DecodedTrackEngine::getChannelAudio (int channel) const
{
    if (channel < 0 || channel >= kNumDrumChannels)
        return empty;
    return channelAudio[(size_t) channel];
}

double DecodedTrackEngine::getStemLengthSeconds (int stem) const
{
    return stem >= 0 && stem < kNumStems ? stemLengths[(size_t) stem] : 0.0;
}

double DecodedTrackEngine::getChannelLengthSeconds (int channel) const
{
    return channel >= 0 && channel < kNumDrumChannels ? channelLengths[(size_t) channel] : 0.0;
}
