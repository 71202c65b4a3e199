#include "FlacDecoder.h"
#include <FLAC/stream_decoder.h>
#include <cstring>
#include <vector>

namespace
{
struct State
{
    const unsigned char* data = nullptr;
    size_t size = 0, position = 0;
    unsigned channels = 0, bits = 16, rate = 0;
    std::vector<std::vector<float>> samples;
    bool failed = false;
};

FLAC__StreamDecoderReadStatus readBytes (const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* user)
{
    auto& s = *static_cast<State*> (user);
    const auto n = std::min (*bytes, s.size - s.position);
    if (n == 0)
    {
        *bytes = 0;
        return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    }
    std::memcpy (buffer, s.data + s.position, n);
    s.position += n;
    *bytes = n;
    return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderWriteStatus writeFrame (const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const buffer[], void* user)
{
    auto& s = *static_cast<State*> (user);
    const unsigned channels = frame->header.channels;
    if (s.samples.size() < channels)
        s.samples.resize (channels);
    // The same cap as for the other formats: a stream that decodes to more than 2^30 frames
    // (about six hours at 48 kHz) is refused rather than filling the memory.
    if (s.samples[0].size() + frame->header.blocksize > (size_t) (1 << 30))
    {
        s.failed = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    const double scale = 1.0 / (double) (1u << (frame->header.bits_per_sample - 1));
    for (unsigned c = 0; c < channels; ++c)
        for (unsigned i = 0; i < frame->header.blocksize; ++i)
            s.samples[c].push_back ((float) (buffer[c][i] * scale));
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void metadata (const FLAC__StreamDecoder*, const FLAC__StreamMetadata* meta, void* user)
{
    auto& s = *static_cast<State*> (user);
    if (meta->type == FLAC__METADATA_TYPE_STREAMINFO)
    {
        s.channels = meta->data.stream_info.channels;
        s.rate = meta->data.stream_info.sample_rate;
        s.bits = meta->data.stream_info.bits_per_sample;
    }
}

void error (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* user)
{
    static_cast<State*> (user)->failed = true;
}
}

bool FlacDecoder::looksLikeFlac (const void* data, size_t size)
{
    return size >= 4 && std::memcmp (data, "fLaC", 4) == 0;
}

FlacDecoder::Audio FlacDecoder::decode (const void* data, size_t size)
{
    Audio audio;
    if (! looksLikeFlac (data, size))
        return audio;

    State state;
    state.data = static_cast<const unsigned char*> (data);
    state.size = size;

    auto* decoder = FLAC__stream_decoder_new();
    if (decoder == nullptr)
        return audio;
    const bool ok = FLAC__stream_decoder_init_stream (decoder, readBytes, nullptr, nullptr, nullptr, nullptr,
                                                      writeFrame, metadata, error, &state) == FLAC__STREAM_DECODER_INIT_STATUS_OK
                 && FLAC__stream_decoder_process_until_end_of_stream (decoder);
    FLAC__stream_decoder_finish (decoder);
    FLAC__stream_decoder_delete (decoder);

    if (! ok || state.failed || state.samples.empty() || state.rate == 0)
        return audio;

    const auto length = state.samples[0].size();
    audio.samples.setSize ((int) state.samples.size(), (int) length);
    for (size_t c = 0; c < state.samples.size(); ++c)
        audio.samples.copyFrom ((int) c, 0, state.samples[c].data(), (int) std::min (length, state.samples[c].size()));
    audio.sampleRate = state.rate;
    audio.lengthInSamples = (juce::int64) length;
    audio.ok = true;
    return audio;
}
