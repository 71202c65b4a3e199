/*
 * Gathers facts about the machine, the audio setup and the library into a HostEnvironment, and
 * turns such a value into display text. The overload that takes a processor starts from the plain
 * system one and adds what the running session knows. The text functions then work from that
 * snapshot, with build also asking BuildInfo for version and architecture, so they never touch the
 * processor themselves. A snapshot does not follow later changes, so take a new one when the rate
 * or block size may have moved.
 */
#include "editor/commands/DiagnosticsText.h"
#include "editor/commands/BuildInfo.h"
#include "editor/services/ClipboardService.h"
#include "editor/services/DialogService.h"
#include "core/LibraryLocation.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <sstream>

HostEnvironment HostEnvironment::ofThisSystem()
{
    HostEnvironment env;
    env.operatingSystem = juce::SystemStats::getOperatingSystemName();
    env.cpuCores = juce::SystemStats::getNumCpus();
    env.memoryMegabytes = juce::SystemStats::getMemorySizeInMegabytes();
    return env;
}

HostEnvironment HostEnvironment::of (const juce::AudioProcessor& processor, bool isStandalone, bool resultsView)
{
    auto env = ofThisSystem();
    env.isStandalone = isStandalone;
    // Both values are what the processor holds at this moment; they stay 0 until the host has
    // prepared it, which the two short lines below allow for.
    env.sampleRate = processor.getSampleRate();
    env.blockSize = processor.getBlockSize();
    if (! isStandalone)
    {
        const auto host = juce::PluginHostType().getHostDescription();
        // JUCE answers "Unknown" for a host it can't identify. Turning that into an empty name
        // lets build leave out the " in <host>" part.
        env.hostName = juce::String (host) == "Unknown" ? juce::String() : juce::String (host);
    }
    env.libraryRoot = LibraryLocation::ensureLibraryFolders();
    env.resultsView = resultsView;
    return env;
}

namespace DiagnosticsText
{
void copyToClipboard (const HostEnvironment& env, ClipboardService& clipboard, DialogService& dialogs)
{
    clipboard.copyText (build (env));
    dialogs.show ({ MessageBoxRequest::Icon::information,
                    "Diagnostics Copied",
                    "System and audio diagnostics have been copied to your clipboard.",
                    { "OK" } },
                  {});
}

juce::String rateText (double sampleRate)
{
    std::ostringstream s;
    // 44100 gives "44100" and 44100.5 gives "44100.5", but 1000000 would turn into "1e+06".
    s << sampleRate;   // the default notation: six significant digits
    return s.str();
}

juce::String build (const HostEnvironment& env)
{
    juce::String format;
    if (env.isStandalone)
        format = "Standalone App";
    else
        format = "DAW Plugin (VST3)" + (env.hostName.isNotEmpty() ? " in " + env.hostName : juce::String());

    juce::String text;
    const auto line = [&text] (const juce::String& s) { text << s << "\n"; };
    line ("=== ZORVEL System & Audio Diagnostics ===");
    line ("Version: " + BuildInfo::versionLine() + " | " + BuildInfo::frameworkVersion());
    line ("Format: " + format);
    line ("OS: " + env.operatingSystem + " | " + BuildInfo::architecture());
    line ("CPU Cores: " + juce::String (env.cpuCores) + " | RAM: " + juce::String (env.memoryMegabytes) + " MB");
    line ("Sample Rate: " + rateText (env.sampleRate) + " Hz");
    line ("Buffer Size: " + juce::String (env.blockSize) + " samples");
    line ("Library Path: " + env.libraryRoot.getFullPathName());
    line (juce::String ("Active Track State: ") + (env.resultsView ? "ResultsView" : "Idle/Setup"));
    return text;
}

juce::String aboutHostLine (const HostEnvironment& env)
{
    const juce::String host = env.isStandalone ? "Standalone (64-bit)" : "VST3 Host (64-bit)";
    // A rate or block size of 0 means not known yet, and the usual figures are shown in its place.
    const juce::String rate = env.sampleRate > 0.0 ? rateText (env.sampleRate) + " Hz" : juce::String ("44100 Hz");
    const juce::String buffer = env.blockSize > 0 ? juce::String (env.blockSize) + " smp" : juce::String ("512 smp");
    return host + juce::String::fromUTF8 (u8"  \u2022  ") + rate + " / " + buffer;
}

juce::String settingsAudioLine (const HostEnvironment& env)
{
    const juce::String host = env.isStandalone ? "Standalone" : "DAW Plugin Host (VST3)";
    const juce::String rate = env.sampleRate > 0.0 ? rateText (env.sampleRate) + " Hz" : juce::String ("44100 Hz");
    const juce::String buffer =
        env.blockSize >= 1 ? juce::String (env.blockSize) + " samples" : juce::String ("512 samples");
    return host + "  |  " + rate + "  |  " + buffer;
}

juce::Point<int> clampWindowSize (juce::Point<int> requested, juce::Rectangle<int> area, bool isStandalone)
{
    // With no usable display area there is nothing to clamp against, so the request passes through
    // unchanged.
    if (! isStandalone || area.getWidth() <= 0 || area.getHeight() <= 0)
        return requested;
    // A request of 900 x 1000 in an area of 1920 x 800 gives 900 x 772: the width fits, and the
    // height is cut to 800 - 28.
    return { juce::jmin (requested.x, area.getWidth()), juce::jmin (requested.y, area.getHeight() - 28) };
}
}
