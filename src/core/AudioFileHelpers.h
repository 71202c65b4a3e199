#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// The number of samples a reader can really deliver. File headers come from outside and can
// claim far more than the file holds (a WAV header saying 4 GB in an 88 KB file): for
// uncompressed formats the length is cut to what the stream's bytes can hold, and for every
// format to 24 hours at the file's rate. Zero for a reader with no usable rate or channels.
juce::int64 plausibleLengthInSamples (const juce::AudioFormatReader& reader);

// Applies plausibleLengthInSamples to the reader itself, so everything that reads it after
// (lengths, durations, loops over its samples) sees the bounded length. Returns the reader.
juce::AudioFormatReader* boundReaderLength (juce::AudioFormatReader* reader);

// True for a regular file (after following links). Opening a FIFO or a device blocks or
// never ends, so files named by outside data are checked with this before they are opened.
bool isRegularFile (const juce::File& file);

// The reader for a regular file with its length bounded (boundReaderLength); null for
// anything else or a file no registered format reads. The file is read through a
// RegularFileInputStream, so it cannot be swapped for a FIFO between the check and the open.
juce::AudioFormatReader* createBoundedReader (juce::AudioFormatManager& formats, const juce::File& file);

// A reader for playing a file block by block: the format is chosen as
// AudioFormatManager::createReaderFor (file) chooses it, and the file is read through a
// 64 KB buffer, so a block's few hundred bytes come from memory rather than from a system
// call of their own. Only regular files, and the length bounded as createBoundedReader bounds
// it. Null when no registered format reads the file.
juce::AudioFormatReader* createPlaybackReader (juce::AudioFormatManager& formats, const juce::File& file);

// Decodes everything an open reader holds into the buffer, converted to targetRate when
// the file's rate differs by 1 Hz or more (four-point cubic interpolation per channel).
// A null reader leaves the buffer unchanged. Returns false when the reader is null or the
// result would not fit a buffer (the buffer then has the file's channels and no samples).
// Running out of memory surfaces as std::bad_alloc for the caller to handle.
// The reader's length is bounded first (see boundReaderLength).
bool readAudioFileResampled (juce::AudioFormatReader* reader, juce::AudioBuffer<float>& buffer, double targetRate);

// Fills peaks[0..segments-1] with the peak of each of `segments` equal parts of the file
// (mono: |x|, more channels: |mean of the channels|). False when the file cannot be read,
// has no samples, or segments is not positive.
bool readSegmentPeaks (juce::AudioFormatManager& formatManager, const juce::File& file, int segments, float* peaks);

// Linear fade-in over min(3 ms, half) and fade-out over min(10 ms, half) of the buffer,
// in place, on every channel.
void applyEdgeFades (juce::AudioBuffer<float>& buffer, double sampleRate);
