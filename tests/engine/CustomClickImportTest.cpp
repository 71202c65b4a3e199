/*
 * Checks CustomClickImport::run, which stores a chosen audio file as the library's high or low
 * metronome click. Each test looks at two things: the result with its title and message, and what
 * is on disk afterwards. An import that fails must leave what was there before untouched.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include "engine/CustomClickImport.h"
#include "core/LibraryLocation.h"

namespace
{
// The member order matters. Members are initialised in the order they are declared, so box must
// come before folders and root, and root before high. Destruction runs in reverse, so the folder
// scope ends while the sandbox still exists.
struct Fixture
{
    TestSandbox box;
    EngineTest::ScopedUserFolders folders{ box.root() };
    juce::AudioFormatManager manager;
    juce::File root = box.file ("Music/ZORVEL_Library");
    juce::File high = root.getChildFile ("Metronome/click_high.wav");

    Fixture() { manager.registerBasicFormats(); }

    juce::File source (const juce::String& name, int channels = 1, double rate = 44100.0, int samples = 500)
    {
        const auto f = box.file ("chosen/" + name);
        // EXPECT_TRUE and not ASSERT_TRUE, since a failed assertion returns without a value and
        // would not compile in a function that returns a file.
        EXPECT_TRUE (TestAudio::write (f, EngineTest::constant (channels, samples, 0.25f), rate, 24));
        return f;
    }
};
}

TEST (CustomClickImport, UnsupportedFilesAreRefusedAndChangeNothing)
{
    Fixture fx;
    const auto ogg = fx.box.file ("chosen/click.ogg");
    // The file is empty, yet the result is "Unsupported Audio File" and not "Read Error": it is
    // turned down before any decoding counts.
    ogg.create();
    auto r = CustomClickImport::run (fx.manager, true, ogg, 24, fx.root);
    EXPECT_FALSE (r.success);
    EXPECT_EQ (r.title, "Unsupported Audio File");
    EXPECT_EQ (r.message, "Please choose a WAV, AIFF, MP3, or FLAC file for the metronome click.");
    EXPECT_FALSE (fx.high.exists());

    // A missing file gets the same title although its extension is an accepted one.
    r = CustomClickImport::run (fx.manager, true, fx.box.file ("chosen/missing.wav"), 24, fx.root);
    EXPECT_EQ (r.title, "Unsupported Audio File");
}

TEST (CustomClickImport, UpperCaseExtensionIsAcceptedAndTheFormatKept)
{
    Fixture fx;
    const auto wav = fx.source ("CLICK.WAV", 2, 96000.0, 960);
    const auto r = CustomClickImport::run (fx.manager, true, wav, 16, fx.root);
    ASSERT_TRUE (r.success) << r.message;
    EXPECT_EQ (r.title, "Metronome Updated");
    EXPECT_EQ (r.message, "High Click (Beat 1) updated successfully from:\n" + wav.getFullPathName());
    double writtenRate = 0.0;
    // The stored file keeps the source's rate, channels and length; fitting it to the engine is
    // left to the loading side.
    const auto written = TestAudio::read (fx.high, &writtenRate);
    EXPECT_DOUBLE_EQ (writtenRate, 96000.0);
    EXPECT_EQ (written.getNumChannels(), 2);
    EXPECT_EQ (written.getNumSamples(), 960);
    for (auto* name : { "Full_Mixes", "Isolated_Drums" })
        EXPECT_TRUE (fx.root.getChildFile (name).isDirectory());

    // The engine resamples it to its own rate.
    TessikAudioProcessor p;
    // 960 samples at 96 kHz become 480 at 48 kHz.
    EngineTest::prepare (p, 48000.0, 512);
    EXPECT_EQ (p.getHighClick().getNumSamples(), 480);
}

TEST (CustomClickImport, UnreadableChoiceKeepsTheOldClick)
{
    Fixture fx;
    // A good import comes first, so that there is an old click to lose.
    ASSERT_TRUE (CustomClickImport::run (fx.manager, false, fx.source ("good.aiff"), 24, fx.root).success);
    const auto low = fx.root.getChildFile ("Metronome/click_low.wav");
    const auto before = low.loadFileAsString();
    const auto broken = fx.box.file ("chosen/broken.flac");
    // The extension is accepted but the content cannot be decoded, which leads to the other error
    // title.
    broken.replaceWithText ("this is not audio");
    const auto r = CustomClickImport::run (fx.manager, false, broken, 24, fx.root);
    EXPECT_FALSE (r.success);
    EXPECT_EQ (r.title, "Read Error");
    EXPECT_EQ (r.message, "Could not read the selected audio file.");
    EXPECT_EQ (low.loadFileAsString(), before);
}

TEST (CustomClickImport, FailedWriteIsReportedNotCalledASuccess)
{
    Fixture fx;
    // create() also makes the missing parent folders, so click_high.wav itself becomes a folder.
    // The file inside keeps it from being an empty folder that could simply be removed.
    fx.high.getChildFile ("inside.txt").create();   // a folder where the click file must go
    auto r = CustomClickImport::run (fx.manager, true, fx.source ("a.wav"), 24, fx.root);
    EXPECT_FALSE (r.success);
    EXPECT_TRUE (r.message.contains ("The previous click is kept.")) << r.message;
    EXPECT_TRUE (fx.high.isDirectory());

    // The second obstacle sits one level higher: a file has the name the Metronome folder needs.
    // It must survive the failed import with its text unchanged.
    Fixture other;
    other.root.createDirectory();
    other.root.getChildFile ("Metronome").replaceWithText ("a file, not a folder");
    r = CustomClickImport::run (other.manager, true, other.source ("a.wav"), 24, other.root);
    EXPECT_FALSE (r.success);
    EXPECT_EQ (other.root.getChildFile ("Metronome").loadFileAsString(), "a file, not a folder");
}
