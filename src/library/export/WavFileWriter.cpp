/*
 * Writes WAV files from a sample buffer or an audio reader. Both public writers check their input,
 * then give writeThroughTemp the expected length and a small function that feeds the samples to
 * the format writer. writeThroughTemp owns the order of steps: remove the old file, write a
 * temporary one, close it, check it with readsBackAs, rename it.
 */
#include "library/export/WavFileWriter.h"
#include <cstdio>

namespace WavFileWriter
{
namespace
{
    using WriteBody = std::function<bool (juce::AudioFormatWriter&)>;

    bool readsBackAs (const juce::File& file, juce::int64 samples, int channels, int bits)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (file.createInputStream().release(), true));
        // The length, channel count and sample format that the reader reports are compared. 32
        // bits must be floating point, 16 and 24 must not.
        return reader != nullptr && reader->lengthInSamples == samples && (int) reader->numChannels == channels
            && (int) reader->bitsPerSample == bits && reader->usesFloatingPointData == (bits == 32);
    }

    bool writeThroughTemp (const juce::File& file, double rate, int channels, int bits, juce::int64 samples,
                           const WriteBody& body)
    {
        // Arguments are checked before the old file is deleted, so a call refused here leaves it
        // in place.
        if (! isSupportedBitDepth (bits) || channels <= 0 || rate <= 0 || file == juce::File() || file.isDirectory())
            return false;
        if (file.exists() && ! file.deleteFile())
            return false;
        const auto parent = file.getParentDirectory();
        if (! parent.isDirectory())
            return false;

        // A temporary file in the same folder keeps the rename within one directory. Bass.wav is
        // first written as .Bass.partial.wav, or under a numbered name when that is taken.
        const auto temp =
            parent.getNonexistentChildFile ("." + file.getFileNameWithoutExtension() + ".partial", ".wav", false);
        bool ok = false;
        {
            auto stream = std::make_unique<juce::FileOutputStream> (temp, 16384);
            if (stream->openedOk())
            {
                juce::WavAudioFormat wav;
                std::unique_ptr<juce::AudioFormatWriter> writer (
                    wav.createWriterFor (stream.get(), rate, (unsigned int) channels, bits, {}, 0));
                // The unique_ptr keeps the stream until a writer exists, so the stream is still
                // freed when createWriterFor returns null.
                if (writer != nullptr)
                {
                    stream.release();   // the writer owns it now
                    ok = body (*writer);
                }
            }
        }   // the writer's destructor finishes the header and flushes

        ok = ok && readsBackAs (temp, samples, channels, bits)
            && std::rename (temp.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0;
        if (! ok)
            temp.deleteFile();
        return ok;
    }
}

bool isSupportedBitDepth (int bits)
{
    return bits == 16 || bits == 24 || bits == 32;
}

bool writeBuffer (const juce::File& file, const juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                  double sampleRate, int bits)
{
    // The range must lie inside the buffer: with 1000 samples and start 900, a count of 100 passes
    // and 101 does not.
    if (startSample < 0 || numSamples <= 0 || startSample + numSamples > buffer.getNumSamples())
        return false;
    return writeThroughTemp (file, sampleRate, buffer.getNumChannels(), bits, numSamples,
                             [&] (juce::AudioFormatWriter& w)
                             { return w.writeFromAudioSampleBuffer (buffer, startSample, numSamples); });
}

bool copyFromReader (juce::AudioFormatReader& reader, const juce::File& file, int bits)
{
    if (reader.lengthInSamples <= 0)
        return false;
    return writeThroughTemp (file, reader.sampleRate, (int) reader.numChannels, bits, reader.lengthInSamples,
                             [&] (juce::AudioFormatWriter& w)
                             { return w.writeFromAudioReader (reader, 0, reader.lengthInSamples); });
}
}
