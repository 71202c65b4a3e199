#pragma once

#include "engine/WaveformBandFrame.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <functional>
#include <optional>
#include <vector>

// The three-band overview of an audio file: one frame per block of 256 samples.
struct WaveformBands
{
    static constexpr int frameSize = 256;
    static constexpr int chunkSize = 16384;

    std::vector<WaveformBandFrame> frames;
    double sampleRate = 0.0;
};

// Reads the whole source once through the band filters. isCurrent is asked before each
// chunk of 16384 samples; when it says no, the work stops and nothing is returned.
// Nothing is returned either for a source without samples or without a positive rate.
std::optional<WaveformBands> computeWaveformBands (juce::AudioFormatReader& reader,
                                                   const std::function<bool()>& isCurrent);

// The same for a file, opened with the basic formats.
std::optional<WaveformBands> computeWaveformBands (const juce::File& file, const std::function<bool()>& isCurrent);
