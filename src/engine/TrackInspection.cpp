/*
 * Loads a track folder into a processor and analysis that live only for the call, and describes
 * the outcome as a JSON object. TrackFolder::load runs first, then the grid start values are
 * applied and the local onsets derived, and only then is the summary read from the analysis. A
 * failed load returns early with the error text.
 */
#include "engine/TrackInspection.h"
#include "engine/ProcessorTrackEngine.h"
#include "engine/TessikAudioProcessor.h"
#include "engine/LocalOnsets.h"
#include "engine/TrackFolder.h"

namespace TrackInspection
{
juce::File defaultLibraryRoot (const juce::File& trackFolder)
{
    return trackFolder.getParentDirectory().getParentDirectory().getParentDirectory();
}

juce::var inspect (const juce::File& trackFolder, const juce::File& libraryRoot, juce::String& error)
{
    TrackAnalysis analysis;
    TessikAudioProcessor processor;
    ProcessorTrackEngine engine (processor);
    const auto result = TrackFolder::load (trackFolder, libraryRoot, analysis, engine);
    if (! result.ok)
    {
        error = result.errorTitle + ": " + result.errorMessage;
        return {};
    }

    // Has to follow load, which sets detectedBpm from "bpm"; a "user_bpm" in the file replaces it
    // here, so "tempo" below is the user's value when there is one.
    TrackFolder::applyGridStart (result.contents, analysis, engine);

    deriveLocalOnsets (analysis, engine);

    auto* out = new juce::DynamicObject();
    juce::var root (out);
    out->setProperty ("folder", trackFolder.getFullPathName());
    out->setProperty ("tempo", analysis.detectedBpm);
    out->setProperty ("beat_grid_length", analysis.analysisGrid.size());
    out->setProperty ("audio_type", result.contents.audioType);
    out->setProperty ("length_seconds", result.trackLengthSeconds);

    auto* stems = new juce::DynamicObject();
    // Without named stems stemPaths is empty; StringArray then gives an empty string for each
    // index, so the four keys are still written.
    for (int i = 0; i < kNumStems; ++i)
        stems->setProperty (InstrumentTable::stemKey (i), analysis.stemPaths[i]);
    out->setProperty ("stems", juce::var (stems));

    juce::Array<juce::var> channels;
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        auto* c = new juce::DynamicObject();
        c->setProperty ("name", InstrumentTable::info (InstrumentTable::channelAt (ch)).displayName);
        c->setProperty ("file", analysis.drumPaths[ch]);
        juce::Array<juce::var> hits;
        for (auto t : analysis.channelPeaks[(size_t) ch])
            hits.add (t);
        c->setProperty ("hits", hits);
        c->setProperty ("envelope_length", analysis.channelOnsets[(size_t) ch].size());
        channels.add (juce::var (c));
    }
    out->setProperty ("channels", channels);
    out->setProperty ("raw_hit_count", analysis.rawPeaks.size());
    return root;
}
}
