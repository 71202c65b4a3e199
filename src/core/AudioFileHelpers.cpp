/*
 * Opens audio files whose headers or file types may mislead, and turns them into resampled
 * buffers, per-segment peaks and faded edges. Both reader factories share one helper that checks
 * the path, tries the registered formats and passes the new reader through boundReaderLength, so
 * the length is already cut when a caller sees it. readSegmentPeaks builds on such a reader, while
 * readAudioFileResampled takes an open one and bounds it itself. No state is kept between calls.
 */
#include "core/AudioFileHelpers.h"
#include "core/RegularFileInputStream.h"
#include <cmath>
#include <limits>
#include <sys/stat.h>

juce::int64 plausibleLengthInSamples (const juce::AudioFormatReader& reader)
{
    constexpr double maxRate = 768000.0;
    constexpr double maxSeconds = 24.0 * 3600.0;
    // Written as a negated comparison so that a NaN rate is refused as well.
    if (! (reader.sampleRate > 0.0) || reader.sampleRate > maxRate || reader.numChannels <= 0
        || reader.lengthInSamples <= 0)
        return 0;

    // At 44100 Hz the cap is 3,810,240,000 samples, more than an int holds, so callers still check
    // the length before they size a buffer with it.
    auto length = juce::jmin (reader.lengthInSamples, (juce::int64) (reader.sampleRate * maxSeconds));

    const auto format = reader.getFormatName();
    const bool uncompressed = format.containsIgnoreCase ("WAV") || format.containsIgnoreCase ("AIFF");
    if (uncompressed && reader.input != nullptr && reader.bitsPerSample > 0)
    {
        const auto streamBytes = reader.input->getTotalLength();
        // Bits round up to whole bytes: 24-bit stereo takes 2 * 3 = 6 bytes per frame, so a stream
        // of 88,200 bytes is cut to 14,700 frames. The header's bytes count too, which makes this
        // an upper bound, not an exact length.
        const auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) ((reader.bitsPerSample + 7) / 8);
        if (streamBytes >= 0 && bytesPerFrame > 0)
            length = juce::jmin (length, streamBytes / bytesPerFrame);
    }
    return juce::jmax ((juce::int64) 0, length);
}

bool isRegularFile (const juce::File& file)
{
    struct stat info
    {
    };
    // A missing file or a dangling link makes stat fail and so gives false.
    return file != juce::File() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

namespace
{
// The first reader that a format claiming the file's extension makes of it, as the format
// manager chooses, over a stream that only a regular file opens.
juce::AudioFormatReader* createRegularFileReader (juce::AudioFormatManager& formats, const juce::File& file,
                                                  int bufferBytes)
{
    if (! isRegularFile (file))
        return nullptr;
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
    {
        auto* format = formats.getKnownFormat (i);
        if (! format->canHandleFile (file))
            continue;
        // Each attempt needs a new stream, because a format that fails has deleted the one it was
        // given.
        auto stream = std::make_unique<RegularFileInputStream> (file);
        if (! stream->openedOk())
            return nullptr;
        juce::InputStream* input = stream.release();
        // The buffer takes ownership of the inner stream (true), so the reader has a single object
        // to delete.
        if (bufferBytes > 0)
            input = new juce::BufferedInputStream (input, bufferBytes, true);
        // The reader owns the stream; a format that cannot read it deletes it.
        if (auto* reader = format->createReaderFor (input, true))
            return boundReaderLength (reader);
    }
    return nullptr;
}
}

juce::AudioFormatReader* createBoundedReader (juce::AudioFormatManager& formats, const juce::File& file)
{
    return createRegularFileReader (formats, file, 0);
}

juce::AudioFormatReader* createPlaybackReader (juce::AudioFormatManager& formats, const juce::File& file)
{
    return createRegularFileReader (formats, file, 65536);
}

juce::AudioFormatReader* boundReaderLength (juce::AudioFormatReader* reader)
{
    // Doing this twice is harmless: the bound only lowers the length, and a second pass finds it
    // already low enough.
    if (reader != nullptr)
        reader->lengthInSamples = plausibleLengthInSamples (*reader);
    return reader;
}

bool readAudioFileResampled (juce::AudioFormatReader* reader, juce::AudioBuffer<float>& buffer, double targetRate)
{
    if (reader == nullptr)
        return false;
    boundReaderLength (reader);

    const auto n = reader->lengthInSamples;
    const int c = (int) reader->numChannels;
    constexpr auto maxSamples = (juce::int64) std::numeric_limits<int>::max();

    if (n <= 0 || c <= 0)
    {
        buffer.setSize (juce::jmax (c, 0), 0);
        return true;
    }

    const double fileRate = reader->sampleRate;
    // A targetRate of zero or less asks for the file's own rate.
    const bool convert = targetRate > 0.0 && fileRate > 0.0 && std::abs (fileRate - targetRate) >= 1.0;

    if (! convert)
    {
        if (n > maxSamples)
        {
            buffer.setSize (c, 0);
            return false;
        }
        buffer.setSize (c, (int) n, false, true, false);
        reader->read (&buffer, 0, (int) n, 0, true, true);
        return true;
    }

    // Rounding up keeps the tail: 1000 samples from 44100 to 48000 Hz become ceil(1088.4) = 1089.
    // Input and output are both checked, since each needs a buffer with an int length.
    const double outLengthD = std::ceil ((double) n * targetRate / fileRate);
    if (n > maxSamples || outLengthD > (double) maxSamples)
    {
        buffer.setSize (c, 0);
        return false;
    }

    const int inLength = (int) n;
    const int outLength = (int) outLengthD;
    juce::AudioBuffer<float> source (c, inLength);
    reader->read (&source, 0, inLength, 0, true, true);

    juce::AudioBuffer<float> result (c, outLength);
    const double ratio = fileRate / targetRate;
    for (int ch = 0; ch < c; ++ch)
    {
        // An interpolator remembers recent samples and its fractional position, so each channel
        // gets a new one; a shared one would carry the end of one channel into the next. Passing
        // inLength makes it use zeros past the end of the source.
        juce::CatmullRomInterpolator interpolator;
        interpolator.process (ratio, source.getReadPointer (ch), result.getWritePointer (ch), outLength, inLength, 0);
    }
    // The caller's buffer is replaced only here, so an allocation that throws during conversion
    // leaves it as it was.
    buffer = std::move (result);
    return true;
}

bool readSegmentPeaks (juce::AudioFormatManager& formatManager, const juce::File& file, int segments, float* peaks)
{
    if (segments <= 0 || peaks == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formatManager, file));
    if (reader == nullptr || reader->lengthInSamples <= 0)
        return false;

    const auto n = reader->lengthInSamples;
    const int channels = juce::jmax ((int) reader->numChannels, 1);
    // Rounded up so that one buffer fits the longest segment: 10 samples in 4 segments have
    // lengths 2, 3, 2 and 3, and the buffer holds 3.
    const auto segLength = juce::jmax ((juce::int64) std::ceil ((double) n / segments), (juce::int64) 1);
    if (segLength > std::numeric_limits<int>::max())
        return false;

    juce::AudioBuffer<float> segment (channels, (int) segLength);
    for (int i = 0; i < segments; ++i)
    {
        // With more segments than samples the limits still give each segment one sample: 2 samples
        // in 4 segments start at 0, 0, 1 and 1, so neighbours repeat a peak.
        const auto start = juce::jmin ((juce::int64) ((double) n * i / segments), n - 1);
        auto end = (juce::int64) ((double) n * (i + 1) / segments);
        auto length = juce::jmax (end - start, (juce::int64) 1);
        length = juce::jmin (length, n - start, segLength);

        segment.clear();
        reader->read (&segment, 0, (int) length, start, true, true);

        float peak = 0.0f;
        for (int s = 0; s < (int) length; ++s)
        {
            float sum = 0.0f;
            for (int ch = 0; ch < channels; ++ch)
                sum += segment.getSample (ch, s);
            // The mean is taken before the absolute value, so opposite channels cancel: 0.5 and
            // -0.5 give 0.
            peak = juce::jmax (peak, std::abs (sum / (float) channels));
        }
        peaks[i] = peak;
    }
    return true;
}

void applyEdgeFades (juce::AudioBuffer<float>& buffer, double sampleRate)
{
    const int channels = buffer.getNumChannels();
    const int length = buffer.getNumSamples();
    if (channels <= 0)
        return;

    // At 44100 Hz the fades take 132 and 441 samples, but 50 each in a 100-sample buffer; the half
    // limit keeps them from overlapping.
    const int fadeIn = juce::jmin ((int) (sampleRate * 0.003), length / 2);
    const int fadeOut = juce::jmin ((int) (sampleRate * 0.01), length / 2);
    const float inDivisor = (float) juce::jmax (fadeIn, 1);
    const float outDivisor = (float) juce::jmax (fadeOut, 1);

    for (int ch = 0; ch < channels; ++ch)
    {
        auto* d = buffer.getWritePointer (ch);
        for (int j = 0; j < fadeIn; ++j)
            d[j] *= (float) j / inDivisor;
        for (int k = 0; k < fadeOut; ++k)
            d[length - 1 - k] *= (float) k / outDivisor;
    }
}
