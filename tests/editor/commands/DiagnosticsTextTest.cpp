/*
 * Checks the plain-text diagnostics report, the one-line host summaries, the window size clamp and
 * the facts stated about the build. The texts are built from a HostEnvironment value, which a test
 * fills by hand or takes from a processor, and are then compared line by line. Copying sends the
 * same report to a clipboard and confirms it in a dialog, both of them fakes here. Machine facts
 * such as memory size are read from JUCE for the expected side, so the tests do not depend on one
 * computer.
 */
#include "editor/commands/BuildInfo.h"
#include "editor/commands/DiagnosticsText.h"
#include "core/LibraryLocation.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

TEST (Diagnostics, NineLinesWithTheRealValues)
{
    TestSandbox sandbox;
    // Has to come before ensureLibraryFolders(), so that the folders are made below the sandbox
    // and not in the real home directory.
    sandbox.useAsHome();
    auto env = HostEnvironment::ofThisSystem();
    env.hostName = "Bitwig Studio";
    env.sampleRate = 48000.0;
    env.blockSize = 256;
    env.libraryRoot = LibraryLocation::ensureLibraryFolders();
    env.resultsView = true;

    const auto text = DiagnosticsText::build (env);
    EXPECT_TRUE (text.endsWith ("\n"));
    // Trimmed before splitting, so that the closing newline cannot count as a tenth, empty line.
    const auto lines = juce::StringArray::fromLines (text.trimEnd());
    ASSERT_EQ (lines.size(), 9);
    EXPECT_EQ (lines[0], "=== ZORVEL System & Audio Diagnostics ===");
    EXPECT_EQ (lines[1], "Version: " + juce::String (JucePlugin_VersionString) + " (Build 2026.11) | JUCE v7.0.5");
    EXPECT_EQ (lines[2], "Format: DAW Plugin (VST3) in Bitwig Studio");
    EXPECT_EQ (lines[3], "OS: " + juce::SystemStats::getOperatingSystemName() + " | " + BuildInfo::architecture());
    EXPECT_TRUE (lines[3].contains ("Linux"));
    EXPECT_EQ (lines[4],
               "CPU Cores: " + juce::String (juce::SystemStats::getNumCpus())
                   + " | RAM: " + juce::String (juce::SystemStats::getMemorySizeInMegabytes()) + " MB");
    EXPECT_EQ (lines[5], "Sample Rate: 48000 Hz");
    EXPECT_EQ (lines[6], "Buffer Size: 256 samples");
    EXPECT_EQ (lines[7],
               "Library Path: " + sandbox.root().getChildFile ("home/Music/ZORVEL_Library").getFullPathName());
    EXPECT_EQ (lines[8], "Active Track State: ResultsView");
    // The search is case-sensitive, so the "Au" in "Audio" does not match; only a mention of the
    // AU format would.
    EXPECT_FALSE (text.contains ("AU"));
}

TEST (Diagnostics, StandaloneAndIdle)
{
    // Fields left alone keep their defaults; with resultsView not set, the last line reads
    // Idle/Setup.
    HostEnvironment env;
    env.isStandalone = true;
    env.sampleRate = 44100.0;
    const auto lines = juce::StringArray::fromLines (DiagnosticsText::build (env).trimEnd());
    EXPECT_EQ (lines[2], "Format: Standalone App");
    EXPECT_EQ (lines[5], "Sample Rate: 44100 Hz");
    EXPECT_EQ (lines[8], "Active Track State: Idle/Setup");
    // A whole rate is written without decimals, while a fractional one keeps them.
    EXPECT_EQ (DiagnosticsText::rateText (88200.0), "88200");
    EXPECT_EQ (DiagnosticsText::rateText (44099.5), "44099.5");
}

TEST (Diagnostics, HostLines)
{
    struct Case
    {
        bool standalone;
        double rate;
        int block;
        const char* about;
        const char* settings;
    };
    // The first row leaves rate and block size at 0, and both lines then fall back to 44100 Hz and
    // 512 samples. The last row shows that the unit is not adapted to the number: a block of 1
    // still reads "1 samples".
    const Case cases[]{
        { false, 0.0, 0, "VST3 Host (64-bit)  \xe2\x80\xa2  44100 Hz / 512 smp",
          "DAW Plugin Host (VST3)  |  44100 Hz  |  512 samples" },
        { true, 48000.0, 128, "Standalone (64-bit)  \xe2\x80\xa2  48000 Hz / 128 smp",
          "Standalone  |  48000 Hz  |  128 samples" },
        { false, 96000.0, 1, "VST3 Host (64-bit)  \xe2\x80\xa2  96000 Hz / 1 smp",
          "DAW Plugin Host (VST3)  |  96000 Hz  |  1 samples" },
    };
    for (const auto& c : cases)
    {
        HostEnvironment env;
        env.isStandalone = c.standalone;
        env.sampleRate = c.rate;
        env.blockSize = c.block;
        // The about text holds its separator as raw UTF-8 bytes and therefore needs fromUTF8();
        // the settings text is plain ASCII.
        EXPECT_EQ (DiagnosticsText::aboutHostLine (env), juce::String::fromUTF8 (c.about));
        EXPECT_EQ (DiagnosticsText::settingsAudioLine (env), juce::String (c.settings));
    }
}

TEST (Diagnostics, WindowSizeClampInTheStandaloneOnly)
{
    // On a 1280 x 800 screen, 1575 x 1125 becomes 1280 x 772: the width is cut to the screen and
    // the height to 28 pixels less than the screen. A size that fits is kept, and so is any size
    // in the plugin or with an empty screen rectangle, where there is nothing to clamp against.
    const juce::Rectangle<int> screen (0, 0, 1280, 800);
    EXPECT_EQ (DiagnosticsText::clampWindowSize ({ 1575, 1125 }, screen, true), juce::Point<int> (1280, 772));
    EXPECT_EQ (DiagnosticsText::clampWindowSize ({ 1000, 650 }, screen, true), juce::Point<int> (1000, 650));
    EXPECT_EQ (DiagnosticsText::clampWindowSize ({ 1575, 1125 }, screen, false), juce::Point<int> (1575, 1125));
    EXPECT_EQ (DiagnosticsText::clampWindowSize ({ 1575, 1125 }, {}, true), juce::Point<int> (1575, 1125));
}

TEST (BuildInfoText, TrueForThisBuild)
{
    EXPECT_EQ (BuildInfo::frameworkVersion(), "JUCE v7.0.5");
    EXPECT_EQ (BuildInfo::formats(), "VST3 / Standalone (64-bit)");
    EXPECT_TRUE (BuildInfo::architecture().contains ("Linux"));
    EXPECT_FALSE (BuildInfo::audioSupport().contains ("M4A"));
    // Labels and values are joined into one string, so the search for untrue claims covers both
    // columns at once.
    juce::String all;
    for (const auto& row : BuildInfo::licenceRows())
        all << row.label << " " << row.value << "\n";
    EXPECT_TRUE (all.contains ("JUCE 7.0.5"));
    for (const char* untrue : { "HarfBuzz", "AU ", "AudioUnit", "Windows", "JUCE 8" })
        EXPECT_FALSE (all.contains (untrue)) << untrue;
}

#include "engine/TessikAudioProcessor.h"
#include "support/FakeEditorServices.h"

TEST (Diagnostics, FromTheProcessorAndCopied)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    // Sets the rate and block size that a host would supply, without preparing the processor for
    // playback.
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    const auto env = HostEnvironment::of (processor, false, false);
    EXPECT_EQ (env.sampleRate, 48000.0);
    EXPECT_EQ (env.blockSize, 256);
    EXPECT_EQ (env.libraryRoot, sandbox.root().getChildFile ("home/Music/ZORVEL_Library"));
    // The folder exists on disk by now although the test never creates it itself.
    EXPECT_TRUE (env.libraryRoot.isDirectory());

    FakeEditorServices fakes;
    DiagnosticsText::copyToClipboard (env, fakes.clipboard, fakes.dialogs);
    // The report is built a second time for the comparison, so build() must give the same text for
    // the same environment.
    EXPECT_EQ (fakes.clipboard.content, DiagnosticsText::build (env));
    EXPECT_TRUE (fakes.clipboard.content.contains ("Sample Rate: 48000 Hz"));
    EXPECT_TRUE (fakes.clipboard.content.contains ("Library Path: " + env.libraryRoot.getFullPathName()));
    ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (fakes.dialogs.shown[0].title, "Diagnostics Copied");
    EXPECT_EQ (fakes.dialogs.shown[0].message, "System and audio diagnostics have been copied to your clipboard.");
    EXPECT_EQ (fakes.dialogs.shown[0].icon, MessageBoxRequest::Icon::information);
}
