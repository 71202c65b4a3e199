#pragma once

#include "library/AudioTags.h"

// Tag and picture readers that work straight on the bytes of ID3v2, FLAC and MP4 files.
// Every size and offset in the file is untrusted: a reader never reads outside what it
// has read, allocates only what the stream really holds (and at most the caps below), and
// stops quietly at the first malformed structure, keeping what it already stored.
namespace AudioTagReaders
{
inline constexpr juce::int64 maxId3TagBytes = 67108864;
inline constexpr juce::int64 maxMp4MoovBytes = 67108864;

// ID3v2, FLAC and (for ".m4a", ".mp4", ".aac") MP4 tags, then the decoders' metadata.
AudioTags readAudioTags (const juce::File& file);

// Each reader seeks the stream to 0 first. Either output may be null. A picture is the
// front cover when the file has one, else the first picture met.
void readId3Tags (juce::InputStream& stream, AudioTags* tags, juce::MemoryBlock* picture);
void readFlacTags (juce::InputStream& stream, AudioTags* tags, juce::MemoryBlock* picture);
void readMp4Tags (juce::InputStream& stream, AudioTags* tags, juce::MemoryBlock* picture);

// Walks the atoms of an MP4 `moov` body held in memory.
void readMp4Atoms (const juce::uint8* data, size_t length, AudioTags* tags, juce::MemoryBlock* picture);

// Drops every 0x00 that follows a 0xFF in the input.
juce::MemoryBlock removeId3Unsynchronisation (const juce::uint8* data, size_t length);

// An ID3 text value: the first byte selects ISO-8859-1, UTF-16 with or without mark,
// UTF-16 big-endian or UTF-8.
juce::String decodeId3Text (const juce::uint8* data, size_t length);

// UTF-8 decoded within the given bytes, stopping at a zero byte; bad sequences become U+FFFD.
juce::String decodeUtf8 (const juce::uint8* data, size_t length);

// The first non-empty trimmed value among entries whose key equals one of the keys, in key order.
juce::String firstMetadataValue (const juce::StringPairArray& metadata, const juce::StringArray& keys);
}

using AudioTagReaders::readAudioTags;
