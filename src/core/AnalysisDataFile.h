#pragma once

#include <juce_core/juce_core.h>

// Reading and rewriting a track's analysis_data.json. Callers that modify the file hold
// an AnalysisFileLock on the track folder around the read and the write.
namespace AnalysisDataFile
{
constexpr const char* fileName = "analysis_data.json";

juce::File inFolder (const juce::File& trackFolder);

enum class ReadStatus
{
    ok,
    missing,
    unreadable,
    notAnObject
};

// Parses the file; root is set only when the result is ok.
ReadStatus read (const juce::File& file, juce::var& root);

// The file's text: the multi-line JSON form, CR LF line ends.
juce::String toText (const juce::var& root);

// Writes toText (root) through a temporary sibling renamed over the file, so the old
// analysis stays whole when the write fails.
bool write (const juce::File& file, const juce::var& root);
}
