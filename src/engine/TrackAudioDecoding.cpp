/*
 * Turns file paths into open readers and decoded buffers, writing only to what the caller passes
 * in or receives back. For stems, one pass over each file measures its peak and feeds the
 * observer, then the reader itself is kept; only stem 0 is also decoded whole. Drum channels take
 * two routes: readers opened as a set, or one channel decoded into memory.
 */
#include "engine/TrackAudioDecoding.h"
#include "core/AudioFileHelpers.h"

namespace TrackAudioDecoding
{
bool decodeStems (juce::AudioFormatManager& formats, const Decoder& decode, double hostRate,
                  const std::array<juce::String, kNumStems>& paths, Stems& out, const BlockObserver& observer)
{
    out.hostRate = hostRate;
    out.sessionRate = sessionRateFor (hostRate);

    try
    {
        for (int i = 0; i < kNumStems; ++i)
        {
            const auto& path = paths[(size_t) i];
            // A stem without a usable path or reader is skipped, not a failure: its slot in out
            // stays untouched.
            if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
                continue;
            std::unique_ptr<juce::AudioFormatReader> reader (createPlaybackReader (formats, juce::File (path)));
            if (reader == nullptr)
                continue;

            const int channels = juce::jmax ((int) reader->numChannels, 1);
            juce::AudioBuffer<float> chunk (channels, 8192);
            float peak = 0.0f;
            for (juce::int64 pos = 0; pos < reader->lengthInSamples; pos += 8192)
            {
                // The last block is shorter: 20000 samples are read as 8192, 8192 and 3616.
                const int n = (int) juce::jmin ((juce::int64) 8192, reader->lengthInSamples - pos);
                reader->read (&chunk, 0, n, pos, true, true);
                for (int c = 0; c < channels; ++c)
                    peak = juce::jmax (peak, chunk.getMagnitude (c, 0, n));
                if (observer)
                    observer (i, *reader, chunk, pos, n);
            }
            // Near-silent stems keep the headroom already in out. A peak of 0.5 gives about 6 dB,
            // 2.0 gives -6 and is limited to 0, and 0.001 gives 60, limited to 48.
            if (peak > 0.0001f)
            {
                double db = 20.0 * std::log10 (1.0 / (double) peak);
                if (! std::isfinite (db) || db < -100.0)
                    db = -100.0;
                out.headroomDb[(size_t) i] = juce::jlimit (0.0, 48.0, db);
            }

            if (i == 0)
            {
                // Must run before the reader is moved into out. On failure, out is left partly
                // filled.
                if (! decode (reader.get(), out.reference, out.sessionRate))
                    return false;
                out.haveReference = true;
            }
            out.readers[(size_t) i] = std::move (reader);
        }
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

std::array<EngineTransport::Reader, kNumDrumChannels>
openDrumReaders (juce::AudioFormatManager& formats, const std::array<juce::String, kNumDrumChannels>& paths)
{
    std::array<EngineTransport::Reader, kNumDrumChannels> readers;
    // Slots keep their channel index; one that cannot be opened stays null.
    for (size_t i = 0; i < readers.size(); ++i)
        if (paths[i].isNotEmpty() && juce::File::isAbsolutePath (paths[i]))
            readers[i].reset (createPlaybackReader (formats, juce::File (paths[i])));
    return readers;
}

ChannelDecode decodeChannel (juce::AudioFormatManager& formats, const Decoder& decode, double rate,
                             const juce::String& path, juce::AudioBuffer<float>& out)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return ChannelDecode::cleared;

    std::unique_ptr<juce::AudioFormatReader> reader (createBoundedReader (formats, juce::File (path)));
    if (reader == nullptr)
        return ChannelDecode::failed;

    try
    {
        juce::AudioBuffer<float> decoded;
        if (! decode (reader.get(), decoded, rate))
            return ChannelDecode::failed;
        // Swapping only after a full decode leaves the caller's old audio intact on failure.
        std::swap (out, decoded);
        return ChannelDecode::decoded;
    }
    catch (const std::bad_alloc&)
    {
        return ChannelDecode::failed;
    }
}
}
