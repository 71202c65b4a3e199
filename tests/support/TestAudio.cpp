/*
 * Synthesises sine and noise-burst buffers and moves buffers to and from audio files. The
 * generators depend only on their arguments, the noise seed included, so equal calls give equal
 * samples, and they put the same signal in every channel. File errors are reported through return
 * values, not test failures.
 */
#include "support/TestAudio.h"
#include <cmath>

namespace TestAudio
{
juce::AudioBuffer<float> sine (double frequency, double seconds, double sampleRate, int numChannels, float amplitude)
{
    // Rounded, because a product just below a whole number would lose a sample if it were cut off.
    const int n = (int) std::lround (seconds * sampleRate);
    juce::AudioBuffer<float> b (numChannels, n);
    for (int i = 0; i < n; ++i)
    {
        const auto v =
            amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / sampleRate);
        for (int c = 0; c < numChannels; ++c)
            b.setSample (c, i, v);
    }
    return b;
}

juce::AudioBuffer<float> hits (const std::vector<double>& times, double seconds, double sampleRate, float amplitude,
                               double decaySeconds, int numChannels, juce::uint32 seed)
{
    const int n = (int) std::lround (seconds * sampleRate);
    juce::AudioBuffer<float> b (numChannels, n);
    // A new AudioBuffer holds undefined samples, and the bursts below are added to what is there.
    b.clear();
    // One generator serves all hits in turn, so each burst has its own noise, and removing a hit
    // changes the noise of those after it.
    juce::Random random ((juce::int64) seed);
    // After six decay times the envelope is down to about 0.25%, so the cut is inaudible. A decay
    // of 0.05 at 44100 Hz gives 13230 samples.
    const int hitLength = (int) std::lround (decaySeconds * 6.0 * sampleRate);
    for (auto t : times)
    {
        const int start = (int) std::lround (t * sampleRate);
        for (int i = 0; i < hitLength && start + i < n; ++i)
        {
            // A hit before time zero keeps its tail: at -0.01 seconds and 44100 Hz the first 441
            // samples are skipped and the rest is heard.
            if (start + i < 0)
                continue;
            const auto env = (float) std::exp (-(double) i / (decaySeconds * sampleRate));
            const auto v = amplitude * env * (random.nextFloat() * 2.0f - 1.0f);
            // Overlapping bursts add up, so their sum can exceed the amplitude.
            for (int c = 0; c < numChannels; ++c)
                b.addSample (c, start + i, v);
        }
    }
    return b;
}

bool write (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, int bitsPerSample)
{
    std::unique_ptr<juce::AudioFormat> format;
    const auto ext = file.getFileExtension().toLowerCase();
    if (ext == ".wav")
        format = std::make_unique<juce::WavAudioFormat>();
    else if (ext == ".flac")
        format = std::make_unique<juce::FlacAudioFormat>();
    else if (ext == ".aiff" || ext == ".aif")
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        return false;

    file.getParentDirectory().createDirectory();
    // FileOutputStream would append to an existing file. An unsupported extension has returned by
    // now, so in that case the old file is kept.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (
        stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), bitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;
    // A created writer owns the stream, so the unique_ptr must let go or it would be deleted
    // twice. When no writer was created, the stream is still ours and the return above frees it.
    stream.release();
    // The writer is destroyed on return, which completes the file's header and closes it.
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

juce::AudioBuffer<float> read (const juce::File& file, double* sampleRateOut)
{
    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (manager.createReaderFor (file));
    // Set before the early return, so the caller gets 0 on failure and not an old value.
    if (sampleRateOut != nullptr)
        *sampleRateOut = reader != nullptr ? reader->sampleRate : 0.0;
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> b ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&b, 0, (int) reader->lengthInSamples, 0, true, true);
    return b;
}
}
