/*
 * Keeps file lengths and decoded samples apart: loading stems or the channel list opens each file
 * only to measure it, while loadChannelAudio decodes one channel in full. A missing file is not an
 * error on either path but yields a zero length or an empty channel.
 */
#include "core/AudioFileHelpers.h"
#include "engine/DecodedTrackEngine.h"

DecodedTrackEngine::DecodedTrackEngine()
{
    formats.registerBasicFormats();
}

// Divides the reader's sample count by its rate without decoding. Empty paths, missing or
// unreadable files and files without a positive rate all give 0.
double DecodedTrackEngine::fileLengthSeconds (const juce::String& path) const
{
    if (path.isEmpty() || ! juce::File (path).existsAsFile())
        return 0.0;
    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, juce::File (path)));
    if (reader == nullptr || ! (reader->sampleRate > 0.0))
        return 0.0;
    return (double) reader->lengthInSamples / reader->sampleRate;
}

// Cannot fail: a stem that can't be measured keeps its path and gets length 0.
bool DecodedTrackEngine::loadStems (const juce::String& drums, const juce::String& bass, const juce::String& other,
                                    const juce::String& vocals)
{
    stems = { drums, bass, other, vocals };
    for (int i = 0; i < kNumStems; ++i)
        stemLengths[(size_t) i] = fileLengthSeconds (stems[i]);
    return true;
}

void DecodedTrackEngine::loadDrumChannels (const juce::StringArray& paths)
{
    drumChannels.clear();
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        // An index past the end of a StringArray gives an empty string, so a short list leaves the
        // remaining channels with no path and length 0.
        drumChannels.add (paths[i]);
        channelLengths[(size_t) i] = fileLengthSeconds (paths[i]);
    }
}

bool DecodedTrackEngine::loadChannelAudio (int channel, const juce::String& path)
{
    if (channel < 0 || channel >= kNumDrumChannels)
        return true;

    auto& audio = channelAudio[(size_t) channel];
    if (path.isEmpty() || ! juce::File (path).existsAsFile())
    {
        // Clears what an earlier track left in this channel.
        audio.setSize (1, 0);
        return true;
    }

    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, juce::File (path)));
    // Buffers are sized with int, so longer files are refused. A failure here leaves the channel's
    // previous audio in place.
    if (reader == nullptr || reader->numChannels <= 0 || reader->lengthInSamples > std::numeric_limits<int>::max())
        return false;

    // An empty file decodes to an empty channel.
    juce::AudioBuffer<float> decoded ((int) reader->numChannels,
                                      (int) juce::jmax ((juce::int64) 0, reader->lengthInSamples));
    if (decoded.getNumSamples() > 0)
        reader->read (&decoded, 0, decoded.getNumSamples(), 0, true, true);
    // The channel changes only once the read is done; the old samples are freed with the local
    // buffer.
    std::swap (audio, decoded);
    return true;
}

const juce::AudioBuffer<float>& DecodedTrackEngine::getChannelAudio (int channel) const
{
    // Returning the member rather than a temporary keeps the reference valid.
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
