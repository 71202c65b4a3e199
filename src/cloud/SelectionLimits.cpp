/*
 * Checks a trimmed selection by plain arithmetic and returns the first violated rule as an error,
 * or nothing. One check compares the range with the file's length, the other applies the length
 * limits and then the estimated upload size.
 */
#include "SelectionLimits.h"
#include <cmath>

namespace SelectionLimits
{
juce::int64 estimateUploadBytes (juce::int64 fileBytes, double selectionSeconds, double totalSeconds)
{
    // An unknown total length counts as the whole file. Otherwise 60 s of a 300 s file gives 0.2,
    // so 50,000,000 bytes are estimated as 10,000,000.
    const double share = totalSeconds <= 0.0 ? 1.0 : juce::jlimit (0.0, 1.0, selectionSeconds / totalSeconds);
    return (juce::int64) std::llround ((double) fileBytes * share);
}

std::optional<AnalysisError> check (double trimStart, double trimEnd, std::optional<juce::int64> fileBytes,
                                    double totalSeconds)
{
    // A reversed range becomes length 0 and is reported as too short.
    const double length = juce::jmax (0.0, trimEnd - trimStart);

    if (length < minimumSeconds)
        return AnalysisErrors::selectionTooShort (length);
    if (length > maximumSeconds)
        return AnalysisErrors::selectionTooLong();

    if (fileBytes.has_value())
    {
        const auto estimate = estimateUploadBytes (*fileBytes, length, totalSeconds);
        if (estimate > maximumBytes)
            return AnalysisErrors::selectionTooLarge (estimate);
    }
    return std::nullopt;
}

std::optional<AnalysisError> checkAgainstFile (double trimStart, double trimEnd, double fileSeconds,
                                               const juce::String& fileName)
{
    // Written as a negated comparison so that NaN is rejected too.
    if (! (fileSeconds > 0.0) || ! std::isfinite (fileSeconds))
        return AnalysisErrors::unreadableSource (fileName);
    if (! std::isfinite (trimStart) || ! std::isfinite (trimEnd) || trimStart < 0.0
        || trimEnd > fileSeconds + endTolerance || trimStart >= fileSeconds)
        return AnalysisErrors::selectionOutsideFile (trimStart, trimEnd, fileSeconds);
    return std::nullopt;
}
}
