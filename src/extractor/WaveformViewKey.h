#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

// Everything the cached pictures of one of the extractor's waveform views depend on. The
// picture is built in three layers, each drawn again only when its own inputs differ from
// those it was drawn with: the frame (background, scan lines, borders), the waveform
// (columns and level lines) and the overlay (envelope, its highlight and the time scale).
// A layer is redrawn whenever a layer below it is.
struct WaveformViewKey
{
    // The frame: the view's area in the panel and the display scale.
    juce::Rectangle<float> area;
    float scale = 0.0f;

    // The waveform: the audio (length, channels, content), playback direction and gain.
    int numSamples = -1, numChannels = -1;
    juce::uint64 audioHash = 0;
    bool reversed = false;
    double gainDb = 0.0;

    // The overlay: the envelope controls in percent or ms, the highlighted stage, and what
    // the time scale reads from.
    bool hasEnvelope = false;
    double start = 0.0, length = 0.0, attack = 0.0, hold = 0.0, decay = 0.0, sustain = 0.0;
    int highlight = 0;
    bool hasTimeScale = false, cymbal = false;
    double sampleRate = 0.0, capturePreMs = 0.0;

    bool sameFrame (const WaveformViewKey& o) const noexcept;
    bool sameWaveform (const WaveformViewKey& o) const noexcept;   // and the same frame
    bool sameOverlay (const WaveformViewKey& o) const noexcept;    // and the same waveform

    // A hash of every sample of every channel and of the buffer's shape: two buffers of
    // the same size with different contents (also in the same memory) give different
    // hashes in all but a negligible share of cases.
    static juce::uint64 hashAudio (const juce::AudioBuffer<float>& buffer) noexcept;
};
