#pragma once

#include "core/InstrumentTable.h"

// The values "Reset All Changes" puts back before the track is loaded again: per drum
// channel the lane's gate and mixer, the extractor's thresholds, and the summary page's row
// mutes. The editor applies them; the reload restores everything else from the analysis.
namespace ResetAllDefaults
{
struct Lane
{
    float threshold = 0.05f;
    float gain = 1.0f;
    float pan = 0.0f;
    bool muted = false;
    bool soloed = false;
    float attackMs = 2.0f;
    float releaseMs = 50.0f;
    int snapId = 6;
    bool smartSnap = true;
};

Lane lane (DrumChannel channel);

// The sample extractor's threshold (and last-analysed threshold).
float extractorThreshold (DrumChannel channel);

// The summary page: only the shaker row starts muted.
bool summaryRowMuted (DrumChannel channel);

// The drum editor's own controls and the pattern player.
constexpr int editorSnapId = 6;
constexpr int editorRangeId = 1;
constexpr int patternSteps = 16;
constexpr int timeSignatureId = 1;
constexpr float stemGainDb = 0.0f;
constexpr float stemPan = 0.0f;
inline bool stemOn (int stemIndex)
{
    return stemIndex == 0;
}   // only DRUMS
}
