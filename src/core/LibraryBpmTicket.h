#pragma once

#include <juce_core/juce_core.h>

// The tickets that keep a slow library tempo write from putting an older tempo over a newer
// one. Every writer of library_bpm (the library's tempo writer, the user-edits save) takes a
// ticket when it reads the tempo and claims it under the analysis-file lock before writing.
namespace LibraryBpm
{
// Tempo box value x 10, rounded half away from zero, / 10.
double roundedTempo (double tempoBoxValue);

juce::uint64 takeTicket();

// Records ticket for folder and answers true when no newer ticket was applied there.
// Call only while holding an AnalysisFileLock (or getAnalysisFileLock()).
bool claimUnderLock (const juce::File& trackFolder, juce::uint64 ticket);
}
