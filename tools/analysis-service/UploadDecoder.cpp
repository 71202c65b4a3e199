/*
 * Both public calls end in decode, where a negative length stands for the whole upload. FLAC data
 * goes to its own decoder and everything else to the JUCE readers, with format and length checked
 * before the sample buffer is allocated. Callers test ok first: a failed result may carry a
 * refusal text or, for data that is not recognised or holds no frames, none.
 */
#include "UploadDecoder.h"
#include "FlacDecoder.h"
#include <juce_audio_formats/juce_audio_formats.h>

UploadDecoder::Result UploadDecoder::decodeWhole (const void* data, size_t size, const UploadLimits& limits)
{
    return decode (data, size, limits, 0.0, -1.0);
}

UploadDecoder::Result UploadDecoder::decodeRange (const void* data, size_t size, const UploadLimits& limits,
                                                  double startSeconds, double lengthSeconds)
{
    // Written as a negated comparison so that NaN is refused too; the end check below does the
    // same.
    if (! (lengthSeconds > 0.0) || lengthSeconds > limits.maxSeconds)
    {
        Result refused;
        refused.refusal = "the selection is not between 0 and " + juce::String (limits.maxSeconds, 0) + " seconds long";
        return refused;
    }
    if (! (startSeconds + lengthSeconds <= limits.maxEndSeconds))
    {
        Result refused;
        refused.refusal = "the selection ends later than " + juce::String (limits.maxEndSeconds, 0) + " seconds";
        return refused;
    }
    // A negative start is moved to 0, while the length stays as requested.
    return decode (data, size, limits, juce::jmax (0.0, startSeconds), lengthSeconds);
}

UploadDecoder::Result UploadDecoder::decode (const void* data, size_t size, const UploadLimits& limits,
                                             double startSeconds, double lengthSeconds)
{
    Result result;
    if (data == nullptr || size == 0)
        return result;

    try
    {
        if (FlacDecoder::looksLikeFlac (data, size))
        {
            auto flac = FlacDecoder::decode (data, size, limits, startSeconds, lengthSeconds);
            result.refusal = flac.refusal;
            if (flac.ok)
            {
                result.ok = true;
                result.format = "FLAC file";
                result.sampleRate = flac.sampleRate;
                result.lengthInSamples = flac.lengthInSamples;
                result.samples = std::move (flac.samples);
            }
            // Data that looks like FLAC is never retried with the other readers, even when
            // decoding fails.
            return result;
        }

        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        // The stream reads the caller's bytes without copying them, so data must stay valid until
        // this call returns.
        std::unique_ptr<juce::AudioFormatReader> reader (
            formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (data, size, false)));
        if (reader == nullptr || reader->lengthInSamples <= 0)
            return result;

        const int channels = (int) reader->numChannels;
        const double rate = reader->sampleRate;
        result.refusal = limits.checkFormat (channels, rate);
        if (result.refusal.isNotEmpty())
            return result;

        juce::int64 start = 0, count = reader->lengthInSamples;
        if (lengthSeconds >= 0.0)
        {
            // Clamped to the file: with 10 s at 44100 Hz, start 8 and length 5 give frame 352800
            // and the remaining 88200 frames. A start past the end leaves count at 0, which fails
            // without a refusal.
            start = juce::jlimit ((juce::int64) 0, reader->lengthInSamples, (juce::int64) (startSeconds * rate));
            count = juce::jmin (reader->lengthInSamples - start, (juce::int64) (lengthSeconds * rate));
        }
        // Checks the selected frames, not the file's length, so a short part of a long file can
        // pass. It has to precede the narrowing to int and the allocation.
        result.refusal = limits.checkLength (count, channels, rate);
        if (result.refusal.isNotEmpty() || count <= 0)
            return result;

        result.samples.setSize (channels, (int) count);
        reader->read (&result.samples, 0, (int) count, start, true, true);
        result.ok = true;
        result.format = reader->getFormatName();
        result.sampleRate = rate;
        result.lengthInSamples = count;
    }
    catch (const std::bad_alloc&)
    {
        // Drops anything partly filled, so ok is false again.
        result = {};
        result.refusal = "the upload does not fit in memory";
    }
    return result;
}
