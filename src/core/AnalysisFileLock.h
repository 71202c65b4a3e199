#pragma once

#include <juce_core/juce_core.h>

// The one process-wide lock under which every read-modify-write of a track's
// analysis_data.json runs (the user-edits save and the library tempo writer), so that
// neither loses the other's keys. Created on first use.
juce::CriticalSection& getAnalysisFileLock();
