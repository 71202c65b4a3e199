#include "core/AnalysisFileLock.h"

juce::CriticalSection& getAnalysisFileLock()
{
    static juce::CriticalSection lock;
    return lock;
}
