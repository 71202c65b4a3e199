#pragma once

#include <juce_core/juce_core.h>

// What this build is, in the words the About page and the diagnostics text use. Every
// line is true of the program as built: the framework's own version, the platform it was
// compiled for, the formats it ships in.
namespace BuildInfo
{
juce::String version();            // "1.0.0"
juce::String versionLine();        // "1.0.0 (Build 2026.11)"
juce::String frameworkVersion();   // "JUCE v7.0.5", from the framework itself
juce::String architecture();       // "x86-64 Native (Linux)"
juce::String formats();            // "VST3 / Standalone (64-bit)"
juce::String audioSupport();       // the formats this build can read

struct LicenceRow
{
    juce::String label, value;
};
std::vector<LicenceRow> licenceRows();
}
