/*
 * Decodes a FLAC stream held in memory into float samples, either whole or for a range given in
 * seconds, under the caller's upload limits. The header is read alone first because the sample
 * rate is needed to turn seconds into frames. One pass then counts frames without storing them,
 * and a second pass stores exactly that many. The libFLAC callbacks share one State through the
 * user pointer, so a pass must rewind it before decoding.
 */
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
    const UploadLimits* limits = nullptr;

    bool haveInfo = false;
    unsigned channels = 0, rate = 0;
    // Untrusted as a length: writeFrame counts the real frames as they arrive.
    juce::uint64 declaredFrames = 0;   // 0 = the encoder did not know

    bool whole = true;
    // Frame range, start included and end excluded.
    juce::int64 startFrame = 0, endFrame = 0;   // endFrame only when not whole
    juce::int64 framesSeen = 0;
    bool keep = false;   // the second pass keeps what it decodes
    juce::int64 keepFrames = 0;
    std::vector<std::vector<float>> samples;

    bool failed = false;
    bool reachedEnd = false;   // stopped on purpose: everything needed was decoded
    juce::String refusal;
};

// Feeds the decoder from memory. position never passes size, so the unsigned subtraction cannot
// wrap.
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

FLAC__StreamDecoderWriteStatus writeFrame (const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                           const FLAC__int32* const buffer[], void* user)
{
    auto& s = *static_cast<State*> (user);
    const auto& header = frame->header;
    // Every frame must match the stream header, since samples has one vector per header channel.
    // The bit depth range also keeps the shift below between 0 and 31.
    if (! s.haveInfo || header.channels != s.channels || header.sample_rate != s.rate || header.bits_per_sample < 1
        || header.bits_per_sample > 32)
    {
        s.refusal = "the upload changes its channels or sample rate inside the stream";
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }

    const auto frameStart = s.framesSeen;
    s.framesSeen += header.blocksize;

    // Checked as the count grows, so a stream that declares no length, or too short a one, is
    // still stopped at the limit. A range is measured in decode() instead, once its real length is
    // known.
    if (s.whole)
    {
        s.refusal = s.limits->checkLength (s.framesSeen, (int) s.channels, s.rate);
        if (s.refusal.isNotEmpty())
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }

    if (s.keep)
    {
        // Scales by the frame's own bit depth: at 16 bits the divisor is 32768, so -32768 becomes
        // -1.0 and 16384 becomes 0.5.
        const double scale = 1.0 / (double) (1ull << (header.bits_per_sample - 1));
        // Skips what lies before the range. With startFrame 88200 and a 4096-sample block starting
        // at 86016, copying begins at index 2184; a block that ends before the range gives an
        // index past its end and copies nothing.
        const auto from = std::max ((juce::int64) 0, s.startFrame - frameStart);
        for (auto i = from; i < (juce::int64) header.blocksize && (juce::int64) s.samples[0].size() < s.keepFrames; ++i)
            for (unsigned c = 0; c < s.channels; ++c)
                s.samples[c].push_back ((float) (buffer[c][i] * scale));
        if ((juce::int64) s.samples[0].size() >= s.keepFrames)
        {
            // ABORT makes libFLAC report failure, so this flag tells runPass the stop was
            // intended.
            s.reachedEnd = true;
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        }
    }
    else if (! s.whole && s.framesSeen >= s.endFrame)
    {
        s.reachedEnd = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void metadata (const FLAC__StreamDecoder*, const FLAC__StreamMetadata* meta, void* user)
{
    auto& s = *static_cast<State*> (user);
    if (meta->type == FLAC__METADATA_TYPE_STREAMINFO)
    {
        s.haveInfo = true;
        s.channels = meta->data.stream_info.channels;
        s.rate = meta->data.stream_info.sample_rate;
        s.declaredFrames = meta->data.stream_info.total_samples;
    }
}

// libFLAC may carry on after reporting an error, so it is remembered here and judged at the end of
// the pass.
void error (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* user)
{
    static_cast<State*> (user)->failed = true;
}

// One pass over the stream: false when it could not be decoded or a bound refused it.
bool runPass (State& s)
{
    // Only the per-pass fields are rewound; the range, the keep settings and any refusal carry
    // over.
    s.position = 0;
    s.framesSeen = 0;
    s.reachedEnd = false;
    auto* decoder = FLAC__stream_decoder_new();
    if (decoder == nullptr)
        return false;

    bool ok = FLAC__stream_decoder_init_stream (decoder, readBytes, nullptr, nullptr, nullptr, nullptr, writeFrame,
                                                metadata, error, &s)
            == FLAC__STREAM_DECODER_INIT_STATUS_OK
        && FLAC__stream_decoder_process_until_end_of_metadata (decoder);
    if (ok && s.refusal.isEmpty() && s.haveInfo)
    {
        // The header's shape, before a single frame.
        s.refusal = s.limits->checkFormat ((int) s.channels, s.rate);
        if (s.refusal.isEmpty() && s.whole && s.declaredFrames > 0)
            s.refusal =
                s.limits->checkLength ((juce::int64) std::min<juce::uint64> (s.declaredFrames, (juce::uint64) 1 << 62),
                                       (int) s.channels, s.rate);
        if (s.refusal.isEmpty())
            ok = FLAC__stream_decoder_process_until_end_of_stream (decoder) || s.reachedEnd;
    }
    FLAC__stream_decoder_finish (decoder);
    FLAC__stream_decoder_delete (decoder);
    // A decoding error fails the pass unless decoding stopped on purpose with all needed frames
    // seen.
    return ok && s.haveInfo && s.refusal.isEmpty() && ! (s.failed && ! s.reachedEnd);
}
}

bool FlacDecoder::looksLikeFlac (const void* data, size_t size)
{
    return size >= 4 && std::memcmp (data, "fLaC", 4) == 0;
}

// A negative lengthSeconds selects the whole stream. On failure, refusal holds text if a limit or
// a format change stopped the decoding, and ok is set only after both passes succeed.
FlacDecoder::Audio FlacDecoder::decode (const void* data, size_t size, const UploadLimits& limits, double startSeconds,
                                        double lengthSeconds)
{
    Audio audio;
    if (! looksLikeFlac (data, size))
        return audio;

    State state;
    state.data = static_cast<const unsigned char*> (data);
    state.size = size;
    state.limits = &limits;
    state.whole = lengthSeconds < 0.0;

    // The first pass needs the rate for the range: read the header alone first.
    {
        // Works on a copy, so the passes below start from an untouched state.
        State header = state;
        header.whole = true;
        auto* decoder = FLAC__stream_decoder_new();
        if (decoder == nullptr)
            return audio;
        if (FLAC__stream_decoder_init_stream (decoder, readBytes, nullptr, nullptr, nullptr, nullptr, writeFrame,
                                              metadata, error, &header)
            == FLAC__STREAM_DECODER_INIT_STATUS_OK)
            FLAC__stream_decoder_process_until_end_of_metadata (decoder);
        FLAC__stream_decoder_finish (decoder);
        FLAC__stream_decoder_delete (decoder);
        if (! header.haveInfo || header.rate == 0)
            return audio;
        state.rate = header.rate;
    }
    if (! state.whole)
    {
        // At 44100 Hz, a start of 2 s and a length of 3 s give frames 88200 to 220500.
        state.startFrame = (juce::int64) (juce::jmax (0.0, startSeconds) * state.rate);
        state.endFrame = state.startFrame + (juce::int64) (lengthSeconds * state.rate);
    }

    // First pass: count, keep nothing.
    if (! runPass (state))
    {
        audio.refusal = state.refusal;
        return audio;
    }
    // A range may run past the end of the stream: with 100000 frames and a start at 88200, 11800
    // remain. A start beyond the end gives 0.
    const auto available = state.whole
        ? state.framesSeen
        : juce::jlimit ((juce::int64) 0, state.endFrame - state.startFrame, state.framesSeen - state.startFrame);
    audio.refusal = limits.checkLength (available, (int) state.channels, state.rate);
    if (audio.refusal.isNotEmpty() || available <= 0)
        return audio;

    // Second pass: keep exactly what the first one counted.
    state.keep = true;
    state.keepFrames = available;
    state.samples.resize (state.channels);
    // Memory is reserved only after the counted length has passed the limits.
    for (auto& channel : state.samples)
        channel.reserve ((size_t) available);
    // The buffer copy below reads available samples from each channel, so a shorter second pass
    // must not get through.
    if (! runPass (state) || (juce::int64) state.samples[0].size() != available)
    {
        audio.refusal = state.refusal;
        return audio;
    }

    audio.samples.setSize ((int) state.channels, (int) available);
    for (size_t c = 0; c < state.samples.size(); ++c)
    {
        audio.samples.copyFrom ((int) c, 0, state.samples[c].data(), (int) available);
        // Swapping with an empty vector frees this channel at once, so the two copies of the audio
        // do not both stay whole until the end.
        std::vector<float>().swap (state.samples[c]);
    }
    audio.sampleRate = state.rate;
    audio.channels = (int) state.channels;
    audio.lengthInSamples = available;
    audio.ok = true;
    return audio;
}
