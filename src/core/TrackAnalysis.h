#pragma once

#include "core/InstrumentTable.h"
#include <juce_core/juce_core.h>
#include <array>

// The analysis of the current track: hit times, onset envelopes, tempo, beat grid, the
// user's grid corrections and the audio files of the track folder. Times are seconds
// from the start of the track; onset envelopes hold one value per 512/96000 s.
struct TrackAnalysis
{
    juce::Array<double> rawPeaks;                                     // hit times of all instruments
    juce::Array<double> onsetEnvelope;                                // onset strength of the drum stem
    std::array<juce::Array<double>, kNumDrumChannels> channelPeaks;   // DrumChannel order
    std::array<juce::Array<double>, kNumDrumChannels> channelOnsets;

    double detectedBpm = 120.0;   // working tempo
    double originalBpm = 120.0;   // tempo as analysed
    double baseGridBpm = 120.0;   // tempo of the fixed grid
    juce::Array<double> analysisGrid;
    double anchorTime = -1.0;   // first downbeat, -1 when unknown

    double gridOffset = 0.0;
    double gridShift = 0.0;
    bool dynamicMode = false;
    double pivotTime = -1.0;
    double primaryAnchor = -1.0;
    juce::Array<double> secondaryAnchors;
    bool matchedBpmState = false;

    juce::StringArray stemPaths;   // drums, bass, other, vocals ("" when absent)
    juce::StringArray drumPaths;   // nine channel files in DrumChannel order ("" when not found)
};
