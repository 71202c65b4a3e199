/*
 * Connects the sample analysis to the engine: it gathers a track input from engine, analysis and
 * notes, runs the extraction on it and writes the maps back to the engine's sample store. A full
 * extraction replaces the whole store, while a re-analysis edits a copy of the working maps and
 * stores that.
 */
#include "extractor/SampleStoreApply.h"
#include "engine/SampleEngine.h"

namespace SampleStoreApply
{
TrackSampleInput inputFrom (const SampleEngine& engine, const TrackAnalysis& analysis, const UserNotes& userNotes)
{
    TrackSampleInput input;
    input.sampleRate = engine.getEngineSampleRate();
    for (size_t c = 0; c < (size_t) kNumDrumChannels; ++c)
    {
        auto& channel = input.channels[c];
        // Points at the engine's own buffer, so the input is valid only while the engine keeps
        // that audio in place. The hit lists, envelopes and notes are copied.
        channel.audio = &engine.getChannelAudio ((int) c);
        channel.hitTimes.assign (analysis.channelPeaks[c].begin(), analysis.channelPeaks[c].end());
        channel.onsetEnvelope.assign (analysis.channelOnsets[c].begin(), analysis.channelOnsets[c].end());
        channel.userNotes = userNotes[c];
    }
    return input;
}

SampleMaps workingSamples (const SampleEngine& engine)
{
    return engine.getSampleStore().working();
}

void applyWorkingSamples (SampleEngine& engine, const SampleMaps& samples)
{
    engine.getSampleStore().setWorking (samples);
}

void applyExtraction (SampleEngine& engine, const SampleMaps& extracted)
{
    engine.getSampleStore().setExtraction (extracted);
}

void extractBestSamples (SampleEngine& engine, const TrackAnalysis& analysis)
{
    // No user notes are passed, so the full extraction works from detected hits alone.
    applyExtraction (engine, SampleExtraction::extractAllSamples (inputFrom (engine, analysis)));
}

void reanalyseSamples (SampleEngine& engine, const TrackAnalysis& analysis, const UserNotes& userNotes,
                       double sampleRate, const std::array<float, kNumDrumChannels>& thresholds,
                       const std::array<bool, kNumDrumChannels>& changed,
                       std::array<float, kNumDrumChannels>& lastThresholds,
                       std::array<int, kNumDrumChannels>& lastUserNotesCounts)
{
    // Starting from a copy carries the unchanged instruments through, and the store is written
    // once, after all channels are done.
    auto samples = workingSamples (engine);
    auto input = inputFrom (engine, analysis, userNotes);
    // Overrides the engine rate that inputFrom filled in, so it must come after that call.
    input.sampleRate = sampleRate;
    SampleExtraction::reanalyseSamples (input, thresholds, changed, lastThresholds, lastUserNotesCounts, samples);
    applyWorkingSamples (engine, samples);
}
}
