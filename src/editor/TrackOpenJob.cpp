/*
 * Reads a track folder, has its audio decoded and gathers the outcome in one PreparedTrack. While
 * TrackFolder::apply works with the engine, an observer hands stem blocks to the thumbnail
 * builder; the drum thumbnails follow from the decoded channels. The observer and stop condition
 * are therefore set before apply, and saveInto comes after both kinds of thumbnail are filled.
 * Either failure returns early with an error title and message, and with ok still false.
 */
#include "editor/TrackOpenJob.h"
#include "engine/LocalOnsets.h"
#include <juce_audio_utils/juce_audio_utils.h>

namespace
{
juce::MemoryBlock saveThumbnail (const juce::AudioThumbnail& thumbnail)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    thumbnail.saveTo (out);
    // Flushing trims the block to the bytes written. The stream grows it in larger steps, so
    // without this the result could carry unused bytes at its end.
    out.flush();
    return block;
}

// Builds the thirteen thumbnails from blocks of audio instead of from their files, so no
// file is read a second time. The thumbnails never load anything themselves: the cache is
// only there because a thumbnail needs one.
class ThumbnailBuilder
{
public:
    explicit ThumbnailBuilder (int samplesPerThumbnailSample)
    {
        for (auto& t : stems)
            t = std::make_unique<juce::AudioThumbnail> (samplesPerThumbnailSample, formats, cache);
        for (auto& t : drums)
            t = std::make_unique<juce::AudioThumbnail> (samplesPerThumbnailSample, formats, cache);
    }

    void addStemBlock (int stem, const juce::AudioFormatReader& reader, const juce::AudioBuffer<float>& block,
                       juce::int64 start, int numSamples)
    {
        auto& thumbnail = *stems[(size_t) stem];
        // The block at sample 0 gives the thumbnail its format and length, so it has to arrive
        // before the later ones. A stem that never delivers it stays unmarked and saves nothing.
        if (start == 0)
        {
            thumbnail.reset ((int) reader.numChannels, reader.sampleRate, reader.lengthInSamples);
            stemStarted[(size_t) stem] = true;
        }
        thumbnail.addBlock (start, block, 0, numSamples);
    }

    void addChannel (int channel, const juce::AudioBuffer<float>& audio, double rate)
    {
        // A channel without audio stays unmarked, so its entry in the track remains an empty
        // block.
        if (audio.getNumSamples() <= 0 || audio.getNumChannels() <= 0)
            return;
        auto& thumbnail = *drums[(size_t) channel];
        thumbnail.reset (audio.getNumChannels(), rate, audio.getNumSamples());
        thumbnail.addBlock (0, audio, 0, audio.getNumSamples());
        channelStarted[(size_t) channel] = true;
    }

    void saveInto (PreparedTrack& track) const
    {
        for (size_t i = 0; i < stems.size(); ++i)
            if (stemStarted[i])
                track.stemThumbnails[i] = saveThumbnail (*stems[i]);
        for (size_t i = 0; i < drums.size(); ++i)
            if (channelStarted[i])
                track.drumThumbnails[i] = saveThumbnail (*drums[i]);
    }

private:
    // The thumbnails hold references to the format manager and the cache, so these two are
    // declared first and destroyed last.
    juce::AudioFormatManager formats;
    juce::AudioThumbnailCache cache{ 1 };
    std::array<std::unique_ptr<juce::AudioThumbnail>, kNumStems> stems;
    std::array<std::unique_ptr<juce::AudioThumbnail>, kNumDrumChannels> drums;
    std::array<bool, kNumStems> stemStarted{};
    std::array<bool, kNumDrumChannels> channelStarted{};
};
}

namespace TrackOpenJob
{
std::shared_ptr<PreparedTrack> prepare (const Inputs& in, const StopCondition& stop)
{
    auto track = std::make_shared<PreparedTrack>();
    track->trackFolder = in.trackFolder;

    auto read = TrackFolder::read (in.trackFolder, in.libraryRoot);
    if (! read.ok)
    {
        track->errorTitle = read.errorTitle;
        track->errorMessage = read.errorMessage;
        return track;
    }
    track->contents = std::move (read.contents);

    ThumbnailBuilder thumbnails (in.samplesPerThumbnailSample);
    track->engine = std::make_unique<PreparedTrackEngine> (in.hostRate, in.decode);
    auto& engine = *track->engine;
    engine.setStopCondition (stop);
    engine.setStemObserver ([&thumbnails] (int stem, const juce::AudioFormatReader& reader,
                                           const juce::AudioBuffer<float>& block, juce::int64 start, int numSamples)
                            { thumbnails.addStemBlock (stem, reader, block, start, numSamples); });

    // The drum channels decode on a second worker while this one reads the stems.
    if (track->contents.hasStems)
        engine.decodeChannelsAhead (track->contents.drumPaths);

    track->analysis = in.analysis;
    if (! TrackFolder::apply (track->contents, track->analysis, engine))
    {
        track->errorTitle = TrackFolder::errorTitle;
        track->errorMessage = TrackFolder::audioFailedMessage;
        // A failed track keeps its contents and analysis but carries no engine.
        track->engine.reset();
        return track;
    }

    // What the analysis lacks comes from the decoded channels.
    deriveLocalOnsets (track->analysis, engine);

    // Stops at the shorter of the channel count and the path list: with five paths only channels 0
    // to 4 are looked at, and an empty path among them gets no thumbnail.
    for (int ch = 0; ch < kNumDrumChannels && ch < track->analysis.drumPaths.size(); ++ch)
        if (track->analysis.drumPaths[ch].isNotEmpty())
            thumbnails.addChannel (ch, engine.getChannelAudio (ch), engine.getSessionRate());
    thumbnails.saveInto (*track);

    track->ok = true;
    return track;
}
}
