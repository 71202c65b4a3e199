/*
 * Supplies the texts that describe this build: version, framework, processor and platform, formats
 * and licences. Some are read from macros or from JUCE, others are fixed wording that has to be
 * edited by hand when the build changes.
 */
#include "editor/commands/BuildInfo.h"

#ifndef JucePlugin_VersionString
// Used only when the build does not define the plugin's version itself.
#define JucePlugin_VersionString "1.0.0"
#endif

namespace BuildInfo
{
juce::String version()
{
    return JucePlugin_VersionString;
}
juce::String versionLine()
{
    // Only the version part follows the build settings; the build label is fixed text.
    return version() + " (Build 2026.11)";
}

juce::String frameworkVersion()
{
    return juce::SystemStats::getJUCEVersion();
}

// The choice is made at compile time, so it describes the program and not the machine: an x86-64
// build running under emulation still reports x86-64.
juce::String architecture()
{
#if defined(__x86_64__) || defined(_M_X64)
    const juce::String cpu ("x86-64");
#elif defined(__aarch64__)
    const juce::String cpu ("ARM64");
#else
    // For other processors the pointer size decides: 8 bytes give "64-bit", anything else
    // "32-bit".
    const juce::String cpu (sizeof (void*) == 8 ? "64-bit" : "32-bit");
#endif
#if JUCE_LINUX
    return cpu + " Native (Linux)";
#elif JUCE_MAC
    return cpu + " Native (macOS)";
#elif JUCE_WINDOWS
    return cpu + " Native (Windows)";
#else
    return cpu + " Native";
#endif
}

juce::String formats()
{
    return "VST3 / Standalone (64-bit)";
}

// M4A/AAC need a platform decoder that Linux does not have, so they are not claimed.
juce::String audioSupport()
{
    return "WAV, FLAC, MP3, AIFF, OGG";
}

std::vector<LicenceRow> licenceRows()
{
    // JUCE reports its version as "JUCE vA.B.C"; the text after the lower-case v is "A.B.C", and
    // cutting that at the first dot leaves the major number for the row's title.
    const auto juceVersion = frameworkVersion().fromFirstOccurrenceOf ("v", false, false);
    return { { "JUCE " + juceVersion.upToFirstOccurrenceOf (".", false, false) + " Framework",
               "JUCE " + juceVersion + ": cross-platform audio & GUI framework (juce.com)" },
             { "VST3 SDK", "Steinberg VST3 SDK (Steinberg VST3 License / GPLv3)" },
             { "Audio Codecs", "libFLAC & Ogg Vorbis (BSD-style licences)" },
             { "Images & Archive", "zlib (zlib) / libpng (libpng) / libjpeg (IJG)" },
             { "Network", "libcurl (curl licence)" },
             { "Spectrum FFT", "FFTW 3 (GPL v2 or later)" },
             { "Text & Fonts", "FreeType (FreeType License) / Liberation fonts (SIL OFL 1.1)" },
             { "Icons & Graphics", "Drawn for ZORVEL" },
             { "Packages", "Linux VST3 bundle and standalone application" } };
}
}
