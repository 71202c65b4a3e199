#include "extractor/SampleStoreApply.h"
#include "engine/TessikAudioProcessor.h"

namespace SampleStoreApply
{
TrackSampleInput inputFrom (const TessikAudioProcessor& processor, const TrackAnalysis& analysis,
                            const UserNotes& userNotes)
{
    TrackSampleInput input;
    input.sampleRate = processor.getSampleRate();
    for (size_t c = 0; c < (size_t) kNumDrumChannels; ++c)
    {
        auto& channel = input.channels[c];
        channel.audio = &processor.getChannelAudio ((int) c);
        channel.hitTimes.assign (analysis.channelPeaks[c].begin(), analysis.channelPeaks[c].end());
        channel.onsetEnvelope.assign (analysis.channelOnsets[c].begin(), analysis.channelOnsets[c].end());
        channel.userNotes = userNotes[c];
    }
    return input;
}

SampleMaps workingSamples (const TessikAudioProcessor& processor)
{
    return processor.getSampleStore().working();
}

void applyWorkingSamples (TessikAudioProcessor& processor, const SampleMaps& samples)
{
    processor.getSampleStore().setWorking (samples);
}

void applyExtraction (TessikAudioProcessor& processor, const SampleMaps& extracted)
{
    processor.getSampleStore().setExtraction (extracted);
}

void extractBestSamples (TessikAudioProcessor& processor, const TrackAnalysis& analysis)
{
    applyExtraction (processor, SampleExtraction::extractAllSamples (inputFrom (processor, analysis)));
}

void reanalyseSamples (TessikAudioProcessor& processor, const TrackAnalysis& analysis,
                       const UserNotes& userNotes, double sampleRate,
                       const std::array<float, kNumDrumChannels>& thresholds,
                       const std::array<bool, kNumDrumChannels>& changed,
                       std::array<float, kNumDrumChannels>& lastThresholds,
                       std::array<int, kNumDrumChannels>& lastUserNotesCounts)
{
    auto samples = workingSamples (processor);
    auto input = inputFrom (processor, analysis, userNotes);
    input.sampleRate = sampleRate;
    SampleExtraction::reanalyseSamples (input, thresholds, changed,
                                        lastThresholds, lastUserNotesCounts, samples);
    applyWorkingSamples (processor, samples);
}
}
