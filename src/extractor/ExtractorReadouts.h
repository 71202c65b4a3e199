#pragma once

#include <juce_core/juce_core.h>
#include <array>

// The texts of the panel's three LED read-outs.
namespace ExtractorReadouts
{
// The sample name up to its first "_", upper case; "NONE" when empty; at most 16
// characters (longer ones are cut to 14 and "..").
juce::String instrumentText (const juce::String& currentSampleName);

// "V" and the number of the last toggled version card; "V1" when none is toggled.
juce::String versionText (const std::array<bool, 4>& cardsToggled);

// The trimmed length: whole ms when untrimmed or near a whole number, else one decimal.
juce::String lengthText (double startPercent, double endPercent, int numSamples, double sampleRate);
}
