#pragma once

#include "core/LaneHit.h"
#include <juce_core/juce_core.h>

// Everything a lane's cached picture depends on. The picture is redrawn when any input
// differs from the key of the last drawing (a few inputs within small tolerances).
struct LaneRenderKey
{
    int width = 0, height = 0, scalePercent = 0;
    double viewStart = -1.0, viewEnd = -1.0, bpm = -1.0, gridOffset = -1.0, threshold = -1.0;
    double attack = -1.0, release = -1.0, totalLength = -1.0;
    juce::int64 finishedSamples = -1;
    int snapId = -1, envelopeFrames = -1, hitCount = -1;
    juce::uint32 hitsHash = 0;
    bool gridHasBeats = false;
    juce::uint32 envelopeGeneration = 0;   // a new envelope of the same length still redraws
    juce::uint32 beatTimesHash = 0;        // so does a grid whose beats were edited
    juce::uint32 waveformGeneration = 0;   // and another waveform source of the same length

    bool matches (const LaneRenderKey& o) const noexcept;

    // The inputs of the beat grid and the waveform alone (the others at their initial
    // values): a threshold, gate or hit change keeps that part of the picture.
    LaneRenderKey backdropInputs() const noexcept;

    // FNV-1a over the hits within half a second of the view: time and grid at 1/10000.
    static juce::uint32 hashHits (const juce::Array<LaneHit>& hits, double viewStart, double viewEnd) noexcept;
    // FNV-1a over the beat count and every beat time at a microsecond.
    static juce::uint32 hashBeatTimes (const juce::Array<double>& beats) noexcept;
};
