#pragma once

#include <juce_core/juce_core.h>

// The one way to read a file whose content comes from outside the process (the app-data
// files, a library's files, files named by a session or the user). Only a regular file is
// read (links are followed to one; a FIFO, a device or a folder is refused without blocking),
// and only up to a size cap that each kind of file has, checked before anything is read.
// Every failure comes back as a sentence naming the file and the reason.
namespace OutsideFile
{
// Caps per kind of file, far above what the program writes for each.
constexpr juce::int64 kilobyte = 1024, megabyte = 1024 * kilobyte;
constexpr juce::int64 settingsMaxBytes = 1 * megabyte;        // the settings file
constexpr juce::int64 textListMaxBytes = 4 * megabyte;        // recent tracks, the library path
constexpr juce::int64 libraryIndexMaxBytes = 64 * megabyte;   // library_index.json
constexpr juce::int64 analysisMaxBytes = 256 * megabyte;      // a track's analysis_data.json
constexpr juce::int64 imageMaxBytes = 32 * megabyte;          // cover images
constexpr juce::int64 parametersMaxBytes = 4 * megabyte;      // JSON records named on the command line

// The whole file, when it is a regular file of at most maxBytes.
juce::Result readBytes (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes);

// The file's text: UTF-8 (a byte-order mark is skipped); a file that is not valid UTF-8
// is taken one character per byte, so the text never upsets the string classes.
juce::Result readText (const juce::File& file, juce::int64 maxBytes, juce::String& text);

// The file's JSON value through SafeJson (nesting, width and grammar are checked).
juce::Result readJson (const juce::File& file, juce::int64 maxBytes, juce::var& value);

// A readable description of a byte count ("12 MB", "800 KB", "17 bytes").
juce::String describeSize (juce::int64 bytes);
}
