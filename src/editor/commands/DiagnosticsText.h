#pragma once

#include <juce_graphics/juce_graphics.h>

namespace juce
{
class AudioProcessor;
}
class ClipboardService;
class DialogService;

// What the diagnostics text, the About host line and the settings audio line describe.
struct HostEnvironment
{
    bool isStandalone = false;
    juce::String hostName;   // the plug-in host's own name, empty when unknown
    double sampleRate = 0.0;
    int blockSize = 0;
    juce::String operatingSystem;   // SystemStats::getOperatingSystemName()
    int cpuCores = 0;
    int memoryMegabytes = 0;
    juce::File libraryRoot;
    bool resultsView = false;

    // The running system's values (everything but the host, the audio and the library).
    static HostEnvironment ofThisSystem();

    // The system's values plus what the processor and the framework know: the processor's
    // rate and block size, the host's own name (plug-in only) and the library root.
    static HostEnvironment of (const juce::AudioProcessor& processor, bool isStandalone, bool resultsView);
};

namespace DiagnosticsText
{
// Nine lines, each ending in "\n": version, format and host, system, audio and library.
juce::String build (const HostEnvironment& env);

// "Standalone (64-bit)  •  48000 Hz / 256 smp"; 44100 Hz and 512 smp stand in for values
// the host has not given yet.
juce::String aboutHostLine (const HostEnvironment& env);

// "DAW Plugin Host (VST3)  |  44100 Hz  |  512 samples".
juce::String settingsAudioLine (const HostEnvironment& env);

// The settings' window size within the display's user area (standalone only: 28 pixels
// are kept for the title bar); a plug-in takes the size as asked.
juce::Point<int> clampWindowSize (juce::Point<int> requested, juce::Rectangle<int> userArea, bool isStandalone);

juce::String rateText (double sampleRate);   // 44100 prints as 44100

// "Copy System Info to Clipboard": the text to the clipboard, then the notice.
void copyToClipboard (const HostEnvironment& env, ClipboardService& clipboard, DialogService& dialogs);
}
