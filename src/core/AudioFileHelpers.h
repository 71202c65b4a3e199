#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Decodes everything an open reader holds into the buffer, converted to targetRate when
// the file's rate differs by 1 Hz or more (four-point cubic interpolation per channel).
// A null reader leaves the buffer unchanged. Returns false when the reader is null or the
// result would not fit a buffer (the buffer then has the file's channels and no samples).
// Running out of memory surfaces as std::bad_alloc for the caller to handle.
bool readAudioFileResampled (juce::AudioFormatReader* reader, juce::AudioBuffer<float>& buffer, double targetRate);

// Fills peaks[0..segments-1] with the peak of each of `segments` equal parts of the file
// (mono: |x|, more channels: |mean of the channels|). False when the file cannot be read,
// has no samples, or segments is not positive.
bool readSegmentPeaks (juce::AudioFormatManager& formatManager, const juce::File& file, int segments, float* peaks);

// Linear fade-in over min(3 ms, half) and fade-out over min(10 ms, half) of the buffer,
// in place, on every channel.
void applyEdgeFades (juce::AudioBuffer<float>& buffer, double sampleRate);
