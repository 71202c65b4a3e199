#pragma once

#include "core/InstrumentTable.h"
#include "engine/EngineTransport.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <array>
#include <functional>
#include <memory>

// The part of loading a track's audio that touches no engine state: opening the stems and
// drum channels and decoding what the engine keeps in memory. With its own format manager
// it runs on any thread; the processor installs the result on the message thread.
namespace TrackAudioDecoding
{
// Decodes a whole file at a rate (the processor's replaceable decoder).
using Decoder = std::function<bool (juce::AudioFormatReader*, juce::AudioBuffer<float>&, double)>;

// Sees every block of a stem file as its level is measured: the stem, its reader, the
// block (the reader's channels at its own rate), the block's first sample and its length.
using BlockObserver = std::function<void (int stem, const juce::AudioFormatReader& reader,
                                          const juce::AudioBuffer<float>& block, juce::int64 start, int numSamples)>;

// The session rate of a host rate: the host's, or 44.1 kHz before the host has set one.
inline double sessionRateFor (double hostRate) noexcept
{
    return hostRate > 0.0 ? hostRate : 44100.0;
}

struct Stems
{
    std::array<EngineTransport::Reader, kNumStems> readers;
    std::array<double, kNumStems> headroomDb{ 6.0, 6.0, 6.0, 6.0 };
    juce::AudioBuffer<float> reference;   // stem 0 decoded whole at sessionRate
    bool haveReference = false;
    double hostRate = 0.0;   // the host's rate when decoded (0: none yet)
    double sessionRate = 44100.0;
};

// Opens the four stems (drums, bass, other, vocals; "" or a relative path: no stem),
// measures each one's headroom and decodes stem 0 whole. False when stem 0 could not be
// decoded into memory.
bool decodeStems (juce::AudioFormatManager& formats, const Decoder& decode, double hostRate,
                  const std::array<juce::String, kNumStems>& paths, Stems& out, const BlockObserver& observer = {});

// Readers for the nine drum channels (a path that opens no reader: no file).
std::array<EngineTransport::Reader, kNumDrumChannels>
openDrumReaders (juce::AudioFormatManager& formats, const std::array<juce::String, kNumDrumChannels>& paths);

enum class ChannelDecode
{
    cleared,   // no file: the channel's audio is emptied
    decoded,
    failed   // an existing file could not be decoded: the channel keeps what it had
};

// Decodes one drum channel whole at `rate` into out.
ChannelDecode decodeChannel (juce::AudioFormatManager& formats, const Decoder& decode, double rate,
                             const juce::String& path, juce::AudioBuffer<float>& out);
}
