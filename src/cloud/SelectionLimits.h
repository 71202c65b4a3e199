#pragma once

#include "AnalysisError.h"
#include <optional>

// The limits a trimmed selection must meet before it is sent for analysis.
namespace SelectionLimits
{
constexpr double minimumSeconds = 9.999;
constexpr double maximumSeconds = 600.05;
constexpr juce::int64 maximumBytes = 500LL * 1048576LL;

// Estimated upload size: the file's size in the share of the selection in its length.
// A length of 0 or less counts the whole file.
juce::int64 estimateUploadBytes (juce::int64 fileBytes, double selectionSeconds, double totalSeconds);

// The first violated limit, or nothing when the selection may be analysed. The size
// is only checked when fileBytes is given (the loaded file still exists).
std::optional<AnalysisError> check (double trimStart, double trimEnd, std::optional<juce::int64> fileBytes,
                                    double totalSeconds);

// How far the end may pass the file's length (rounding of a trim handle at the very end).
constexpr double endTolerance = 0.05;

// The selection against the file it is cut from: a non-finite or negative start, an end
// past the file's length, or an unreadable file (fileSeconds <= 0) is an error. Checked
// before the length limits, so a wrong range gets its own message.
std::optional<AnalysisError> checkAgainstFile (double trimStart, double trimEnd, double fileSeconds,
                                               const juce::String& fileName);
}
