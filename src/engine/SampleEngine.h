#pragma once

#include "core/InstrumentTable.h"
#include "engine/SampleStore.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

// What the sample extractor's models need of the audio engine: the session's sample store,
// the decoded drum channels and the first stem, the engine's rate to render and analyse at, the pattern
// player's row samples and the one-shot preview voice. The processor provides it; the
// models reach the audio thread only through these calls. Message thread only.
class SampleEngine
{
public:
    virtual ~SampleEngine() = default;

    virtual SampleStore& getSampleStore() noexcept = 0;
    virtual const SampleStore& getSampleStore() const noexcept = 0;

    // The rate the engine runs at (0 before it was prepared).
    virtual double getEngineSampleRate() const noexcept = 0;
    // Decoded audio of a drum channel 0..8 in DrumChannel order (empty when none).
    virtual const juce::AudioBuffer<float>& getChannelAudio (int channel) const = 0;
    // The first stem decoded whole at the engine's rate (empty when none): where hits are
    // cut from when their channel has no audio of its own.
    virtual const juce::AudioBuffer<float>& getReferenceAudio() const noexcept = 0;

    // The one-shot a pattern row 0..8 (PatternRow order) plays, or all nine at once.
    virtual void setPatternRowSample (int row, const juce::AudioBuffer<float>& buffer) = 0;
    virtual void setPatternRowSamples (const std::array<juce::AudioBuffer<float>, kNumDrumChannels>& buffers) = 0;

    // Plays a one-shot on the preview voice (optionally into the spectrum feed), or stops it.
    virtual void playPreviewBuffer (const juce::AudioBuffer<float>& buffer, bool feedsAnalyser) = 0;
    virtual void stopPreviewBuffer() = 0;
};
