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
    std::optional<AnalysisError> check (double trimStart, double trimEnd,
                                        std::optional<juce::int64> fileBytes, double totalSeconds);
}
