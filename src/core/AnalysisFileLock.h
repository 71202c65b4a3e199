#pragma once

#include <juce_core/juce_core.h>
#include <memory>

// The process-wide part of the analysis-file lock: one critical section for every track.
// AnalysisFileLock takes it first; code that only needs to wait until no writer of this
// process is inside may take it alone.
juce::CriticalSection& getAnalysisFileLock();

// Held around every read-modify-write of a track's analysis_data.json (the user-edits
// save, "Reset All Changes", the library tempo writer, the tags of a fresh result), so
// that no writer loses another's keys. It takes the process-wide lock above, then a lock
// that other processes honour as well (several plug-in instances or hosts, the
// standalone beside them): an exclusive lock on the track folder itself, which leaves no
// file behind in the folder.
class AnalysisFileLock
{
public:
    static constexpr int defaultTimeoutMs = 5000;

    explicit AnalysisFileLock (const juce::File& trackFolder, int timeoutMs = defaultTimeoutMs);
    ~AnalysisFileLock();

    // True when another process kept the folder locked for the whole time-out. The caller
    // then reads and writes nothing and reports a failure. (A folder that cannot be opened
    // at all is not locked and not timed out: the read that follows fails on its own.)
    bool timedOut() const { return failed; }

private:
    juce::ScopedLock processLock;
#if JUCE_WINDOWS
    std::unique_ptr<juce::InterProcessLock> namedLock;
#else
    int folderHandle = -1;
#endif
    bool failed = false;

    JUCE_DECLARE_NON_COPYABLE (AnalysisFileLock)
};
