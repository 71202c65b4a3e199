#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

// Builds the analysis of an uploaded recording: four stems and nine drum channels by
// simple band filtering, each channel gated down to its own hits (HitGate.h), onset
// envelopes and hit times per channel, tempo and beat grid, and the result archive that
// becomes a track folder of the library.
class ResultBuilder
{
public:
    struct Result
    {
        juce::var answer;            // the completed status answer (progress 1.0)
        juce::MemoryBlock archive;   // the ZIP archive, entry paths relative to the library root
        juce::String trackPath;      // e.g. "Full_Mixes/<song>/<track>"
    };

    // Onset envelope frames are 512/96000 s long, as the program expects.
    static constexpr double frameSeconds = 512.0 / 96000.0;

    static juce::Array<double> onsetEnvelope (const juce::AudioBuffer<float>& audio, double sampleRate);
    static double estimateTempo (const juce::Array<double>& envelope);

    // mode "FULL_MIX" writes four stems, "DRUMS_ONLY" only the drum stem.
    static Result build (const juce::AudioBuffer<float>& audio, double sampleRate, const juce::String& songName,
                         const juce::String& mode, const juce::String& jobId);
};
