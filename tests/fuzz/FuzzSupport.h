#pragma once

// Shared by the fuzz targets: a JUCE assertion is a finding, so it aborts the run (the
// sanitizer then reports the input that caused it).
#include <juce_core/juce_core.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry point every target defines (declared here, so the definition has a prototype).
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace FuzzSupport
{
class AbortOnAssertionLogger : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        std::fprintf (stderr, "%s\n", message.toRawUTF8());
        if (message.startsWith ("JUCE Assertion failure"))
            std::abort();
    }
};

inline void installOnce()
{
    // Never destroyed: the framework asserts when the current logger is deleted at exit.
    static const bool installed = []
    {
        juce::Logger::setCurrentLogger (new AbortOnAssertionLogger());
        return true;
    }();
    (void) installed;
}
}
