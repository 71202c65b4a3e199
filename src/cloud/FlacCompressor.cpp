/*
 * Decodes the source, encodes the selected samples into the target file and reads the finished
 * file back into memory for sending. Result is filled in step by step, so a failure after decoding
 * began still reports the source's rate and length.
 */
#include "core/AudioFileHelpers.h"
#include "FlacCompressor.h"
#include "AnalysisRequests.h"
#include <juce_audio_formats/juce_audio_formats.h>

namespace FlacCompressor
{
Result compressSelection (const juce::File& source, double trimStart, double trimEnd, const juce::File& target)
{
    Result result;
    result.file = target;

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, source));

    if (reader == nullptr || reader->sampleRate <= 0.0 || reader->lengthInSamples <= 0)
    {
        juce::Logger::writeToLog ("Error: Could not create reader for original file");
        return result;
    }

    result.readerOk = true;
    result.sampleRate = reader->sampleRate;
    result.lengthInSamples = reader->lengthInSamples;

    if (target == juce::File())
    {
        juce::Logger::writeToLog ("Error: Could not open temp FLAC stream");
        return result;
    }

    auto stream = std::make_unique<juce::FileOutputStream> (target, 16384);
    if (! stream->openedOk())
    {
        juce::Logger::writeToLog ("Error: Could not open temp FLAC stream");
        return result;
    }

    juce::FlacAudioFormat flac;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        flac.createWriterFor (stream.get(), reader->sampleRate, reader->numChannels, 16, {}, 0));
    if (writer == nullptr)
    {
        juce::Logger::writeToLog ("Error: Could not create FLAC writer");
        // A failed createWriterFor leaves the stream with the caller. It is closed first, because
        // some platforms refuse to delete an open file.
        stream.reset();
        target.deleteFile();
        return result;
    }
    stream.release();   // the writer owns it now

    const auto range =
        AnalysisRequests::selectionRange (reader->sampleRate, reader->lengthInSamples, trimStart, trimEnd);
    // An empty selection counts as a failure, so no FLAC without samples is passed on.
    const bool copied = range.count >= 1 && writer->writeFromAudioReader (*reader, range.start, range.count);

    if (! copied)
    {
        writer.reset();
        target.deleteFile();
        return result;
    }

    writer.reset();   // finishes the file
    result.samplesWritten = range.count;

    // Must follow the writer's destruction, which writes out the last encoded data; reading
    // earlier could give a truncated file.
    if (target.getSize() > 0 && target.loadFileAsData (result.bytes) && result.bytes.getSize() > 0)
        result.ok = true;
    else
        target.deleteFile();
    return result;
}
}
