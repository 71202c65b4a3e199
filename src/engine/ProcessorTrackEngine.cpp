/*
 * Adapts the track loader's calls to the processor, which owns the audio, the sources and the
 * tempo. Loads, tempo and the track folder pass straight through; the read calls check the index
 * first, so a bad channel or stem yields an empty buffer or 0.0 seconds.
 */
#include "engine/ProcessorTrackEngine.h"
#include "engine/TessikAudioProcessor.h"

void ProcessorTrackEngine::setBpm (double bpm)
{
    processor.setBpm (bpm);
}

bool ProcessorTrackEngine::loadStems (const juce::String& drums, const juce::String& bass, const juce::String& other,
                                      const juce::String& vocals)
{
    return processor.loadStems (drums, bass, other, vocals);
}

void ProcessorTrackEngine::loadDrumChannels (const juce::StringArray& paths)
{
    // StringArray gives an empty string past its end, so a short list leaves the remaining
    // channels with empty paths; entries past kNumDrumChannels are ignored.
    std::array<juce::String, kNumDrumChannels> nine;
    for (int i = 0; i < kNumDrumChannels; ++i)
        nine[(size_t) i] = paths[i];
    processor.loadDrumChannels (nine);
}

bool ProcessorTrackEngine::loadChannelAudio (int channel, const juce::String& path)
{
    return processor.loadChannelAudio (channel, path);
}

const juce::AudioBuffer<float>& ProcessorTrackEngine::getChannelAudio (int channel) const
{
    if (channel < 0 || channel >= kNumDrumChannels)
        return empty;
    return processor.getChannelAudio (channel);
}

double ProcessorTrackEngine::getStemLengthSeconds (int stem) const
{
    // The range tests come first so that isStemLoaded is not called with an index out of range.
    if (stem < 0 || stem >= kNumStems || ! processor.isStemLoaded (stem))
        return 0.0;
    return processor.getStemSource (stem).getLengthInSeconds();
}

void ProcessorTrackEngine::setLoadedTrackFolder (const juce::File& folder)
{
    processor.setLoadedTrackFolder (folder);
}

double ProcessorTrackEngine::getChannelLengthSeconds (int channel) const
{
    if (channel < 0 || channel >= kNumDrumChannels || ! processor.isDrumChannelLoaded (channel))
        return 0.0;
    return processor.getDrumSource (channel).getLengthInSeconds();
}
