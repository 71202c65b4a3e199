#pragma once

#include <juce_core/juce_core.h>
#include <cstdio>

// The hosted plug-in has its own copy of JUCE, which reports assertions on stderr only.
// This captures stderr (the descriptor, so the plug-in's writes too) from construction until
// finish() and returns what was written; the text is then passed on to the stderr that was
// there before, so it stays in the log. Captures nest.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();

    // Ends the capture (once; later calls return nothing) and returns the captured text.
    juce::String finish();

private:
    juce::File file;
    int saved = -1;
    FILE* target = nullptr;

    JUCE_DECLARE_NON_COPYABLE (StderrCapture)
};
