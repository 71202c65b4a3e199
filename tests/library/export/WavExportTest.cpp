/*
 * Exercises the export of stems, best samples and the selected hit to WAV, reading the results
 * back with a separate tool to confirm rate, channels, depth and length. A shared fixture builds a
 * track folder in a sandbox and an exporter that fetches its sources and hit through callbacks, so
 * a test changes those members and then calls the exporter. Fake choosers and dialogs supply the
 * user's answers and record what was shown. The last test checks the naming and range helpers on
 * their own, without the fixture.
 */
#include "library/ThirdPartyReaders.h"
#include "support/FakeEditorServices.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include "library/ui/SampleExporter.h"
#include "library/export/StemExport.h"
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

namespace
{
// Member order matters here: the initialisers of services, track and exporter use members declared
// above them, and C++ initialises members in declaration order.
struct SampleExporterTest : testing::Test
{
    TestSandbox box;
    FakeEditorServices fake;
    // The lambda runs while the fixture is being constructed, so that the temp root is set and
    // exists before the services are taken from the fake.
    EditorServices services = [this]
    {
        fake.tempRoot = box.file ("private-temp");
        fake.tempRoot.createDirectory();
        return fake.services();
    }();
    juce::AudioFormatManager formats;
    FixtureTrackFolder track{ box.file ("lib"), "Rock & Roll!" };
    SampleExporter::Sources sources;
    SampleExporter::InspectedHit hit;
    int commits = 0;
    // The callbacks read the fixture at the moment they are called, so changes a test makes to
    // sources or hit after construction still reach the exporter.
    SampleExporter exporter{ services, formats, [this] { return sources; }, [this] { ++commits; },
                             [this] { return hit; } };

    void SetUp() override
    {
        formats.registerBasicFormats();
        track.writeAll();
        sources.song = { "Rock & Roll!", track.folder(), box.file ("lib"), false };
        // The order must match the export names, which pair up by position: the third path,
        // other.wav, comes out as Instrumental.wav.
        for (auto* s : { "drums", "bass", "other", "vocals" })
            sources.stemPaths.add (track.folder().getChildFile (juce::String (s) + ".wav").getFullPathName());
        for (int c = 0; c < 9; ++c)
            sources.drumPaths.add (
                track.drumFolder().getChildFile (FixtureTrackFolder::defaultChannelFileName (c)).getFullPathName());
    }

    // Audio is made only when a version is asked for, and its pitch depends on the zero-based
    // version: 200 Hz for 0, 300 Hz for 1. The length is given in samples, so 4410 / 48000 s at 48
    // kHz yields 4410 samples again.
    static BestSampleExport::Pad pad (const char* label, int channels = 2, int samples = 4410)
    {
        return { label, [channels, samples] (int version) {
                    return TestAudio::sine (200.0 + 100 * version, samples / 48000.0, 48000.0, channels, 0.4f);
                } };
    }
};

struct BitCase
{
    int bits;
    const char* encoding;
};
}

TEST_F (SampleExporterTest, StemsReadBackWithTheirOwnRateChannelsAndTheChosenDepth)
{
    const BitCase cases[] = { { 16, "Signed Integer PCM" },
                              { 24, "Signed Integer PCM" },
                              { 32, "Floating Point PCM" } };
    const auto chosen = box.file ("out");
    chosen.createDirectory();
    // The vocals at another rate and channel count: each stem keeps its own.
    ASSERT_TRUE (
        TestAudio::write (track.folder().getChildFile ("vocals.wav"), TestAudio::sine (330, 1.5, 48000, 1), 48000, 16));
    // The three depths write to the same folder, so each pass also has to replace the files of the
    // pass before.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bits);
        sources.bitDepth = c.bits;
        fake.choosers.nextResult = chosen;
        exporter.exportStems (false);
        // The & and the ! are dropped from the title but the spaces around the & both stay, hence
        // the double space.
        const auto folder = chosen.getChildFile ("Rock  Roll_4_Stems");
        EXPECT_EQ (fake.dialogs.shown.back().message, "4 stem WAV files exported to:\n" + folder.getFullPathName());
        for (auto* name : { "Drums", "Bass", "Instrumental", "Vocals" })
        {
            const auto info = ThirdPartyReaders::soxi (folder.getChildFile (juce::String (name) + ".wav"));
            ASSERT_TRUE (info.ok) << name;
            const juce::String n (name);
            double rate = 0;
            const auto source =
                TestAudio::read (track.folder().getChildFile (n == "Instrumental" ? juce::String ("other.wav")
                                                                                  : n.toLowerCase() + ".wav"),
                                 &rate);
            // The fixed numbers prove that the vocals really differ from the rest; the next check
            // ties each exported rate to its own source file.
            EXPECT_EQ (info.sampleRate, n == "Vocals" ? 48000.0 : 44100.0);
            EXPECT_EQ (info.sampleRate, rate);
            EXPECT_EQ (info.channels, source.getNumChannels());
            EXPECT_EQ (info.bits, c.bits);
            EXPECT_EQ (info.encoding, c.encoding);
            EXPECT_EQ (info.samples, source.getNumSamples());
        }
    }
}

TEST_F (SampleExporterTest, DrumStemsCountOnlyWhatExists)
{
    // Index 8 is the last of the nine drum channels, which leaves eight to export.
    juce::File (sources.drumPaths[8]).deleteFile();
    fake.choosers.nextResult = box.file ("out");
    box.file ("out").createDirectory();
    exporter.exportStems (true);
    const auto folder = box.file ("out/Rock  Roll_Drum_Stems");
    EXPECT_EQ (fake.dialogs.shown.back().message, "8 stem WAV files exported to:\n" + folder.getFullPathName());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 8);
    // A title with no usable character left falls back to a fixed name, and the suffix is still
    // added.
    EXPECT_EQ (StemExport::folderName ("&&!!", true), "ZORVEL_Track_Drum_Stems");
}

TEST_F (SampleExporterTest, CancelledChooserWritesAndShowsNothing)
{
    // No chooser result was set, which stands for a cancelled dialog.
    exporter.exportStems (false);
    EXPECT_TRUE (fake.dialogs.shown.empty());
    EXPECT_FALSE (box.file ("Rock  Roll_4_Stems").exists());
}

TEST_F (SampleExporterTest, AWriteCutShortLeavesNoPartialFileAndIsNotCounted)
{
    const auto out = box.file ("out");
    out.createDirectory();
    // Files may not grow past 64 KiB: every stem (about 1 MB) fails half-way.
    std::signal (SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    rlimit old{};
    getrlimit (RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit goes down. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 64 * 1024;
    setrlimit (RLIMIT_FSIZE, &small);
    const auto result = StemExport::exportStemsToFolder (sources.stemPaths, StemExport::stemNames(), out, 24, formats);
    // The limit applies to the whole process, so it is restored before the checks and any later
    // test write files.
    setrlimit (RLIMIT_FSIZE, &old);

    EXPECT_TRUE (result.written.isEmpty());
    EXPECT_EQ (result.failed.size(), 4);
    EXPECT_EQ (out.getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, "*"), 0);
    EXPECT_EQ (out.getNumberOfChildFiles (juce::File::findFiles, "*"), 0);   // no hidden partial files either
    EXPECT_TRUE (StemExport::completionText (result, out).startsWith ("0 stem WAV files"));
}

TEST_F (SampleExporterTest, BestSamplesGoIntoInstrumentFoldersAndCountWhatWasWritten)
{
    sources.sampleRate = 48000.0;
    sources.bitDepth = 24;
    sources.pads = { pad ("Kick"),   pad ("Hi-Hat"), pad ("Open Hat"), pad ("Tom 1"),  pad ("Tom 2"),
                     pad ("Shaker"), pad ("Snare"),  pad ("Crash"),    pad ("Unknown") };
    sources.versionCount = [] (const juce::String& instrument) { return instrument == "Kick" ? 2 : 4; };
    const auto chosen = box.file ("out");
    chosen.createDirectory();
    fake.choosers.nextResult = chosen;
    exporter.exportBestSamples();
    // One commit covers the whole export, however many pads and versions it writes.
    EXPECT_EQ (commits, 1);

    const auto target = chosen.getChildFile ("AI_Best_Samples");
    EXPECT_EQ (target.getChildFile ("Kick").getNumberOfChildFiles (juce::File::findFiles), 2);
    EXPECT_TRUE (target.getChildFile ("Hats/V1 - RAW.wav").existsAsFile());
    EXPECT_TRUE (target.getChildFile ("Open Hat/V4 - Reconstruct C.wav").existsAsFile());
    // Both tom pads map to this one folder, so they add 4 files and not 8. The total of 18 is Kick
    // 2, Hats 4, Open Hat 4, Toms 4 and Snare 4.
    EXPECT_EQ (target.getChildFile ("Toms").getNumberOfChildFiles (juce::File::findFiles), 4);
    EXPECT_FALSE (target.getChildFile ("Shaker").exists());
    EXPECT_FALSE (target.getChildFile ("Crash").exists());   // pad 7 is never exported
    EXPECT_EQ (fake.dialogs.shown.back().message,
               "18 Best Samples have been exported to:\n" + target.getFullPathName());

    const auto info = ThirdPartyReaders::soxi (target.getChildFile ("Snare/V2 - Reconstruct A.wav"));
    EXPECT_EQ (info.sampleRate, 48000.0);
    EXPECT_EQ (info.channels, 2);
    EXPECT_EQ (info.bits, 24);
    EXPECT_EQ (info.samples, 4410);

    // Answer 1 declines the overwrite and must be queued before the export asks. The target is
    // emptied but kept, so the question still comes up and any file found later could only be from
    // the second export.
    fake.dialogs.queueAnswer (1);
    target.deleteRecursively();
    target.createDirectory();
    exporter.exportBestSamples();
    EXPECT_EQ (fake.dialogs.shown.back().title, "Overwrite?");
    EXPECT_EQ (target.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (SampleExporterTest, DraggedSamplesLiveUnderThePrivateRoot)
{
    sources.pads = { pad ("Kick", 1) };
    sources.bitDepth = 32;
    const auto folder = exporter.dragBestSamples();
    EXPECT_EQ (folder, fake.tempRoot.getChildFile ("AI_Best_Samples"));
    // A leftover file shows whether the second drag clears the folder or merely adds to it.
    folder.getChildFile ("stale.wav").replaceWithText ("old");
    EXPECT_EQ (exporter.dragBestSamples(), folder);
    EXPECT_FALSE (folder.getChildFile ("stale.wav").exists());

    // Versions count from 0 in the code and from 1 in file names, so 1 becomes V2.
    sources.activeVersion = 1;
    const auto one = exporter.dragBestSample();
    EXPECT_EQ (one, fake.tempRoot.getChildFile ("AI_Best_Samples_Drag/KICK_V2_-_Reconstruct A.wav"));
    const auto info = ThirdPartyReaders::soxi (one);
    EXPECT_EQ (info.channels, 1);
    EXPECT_EQ (info.bits, 32);
    EXPECT_EQ (info.encoding, "Floating Point PCM");
}

TEST_F (SampleExporterTest, NoWriterMeansAnEmptyPathAndABox)
{
    sources.pads = { pad ("Kick") };
    sources.bitDepth = 12;   // no WAV writer takes this depth
    EXPECT_EQ (exporter.dragBestSample(), juce::File());

    hit.hasHit = true;
    hit.audio = TestAudio::sine (100, 0.5, 44100, 1);
    hit.seconds = 65.25;
    hit.label = "Kick";
    // The handles are fractions of the audio: 0.5 s at 44100 Hz is 22050 samples, and 0.25 to 0.75
    // of that keeps 11025. The start time of 65.25 s becomes 01m_05s_250ms in the name.
    hit.inHandle = 0.25;
    hit.outHandle = 0.75;
    EXPECT_EQ (exporter.saveSelectedHit(), juce::File());
    EXPECT_EQ (fake.dialogs.shown.back().title, "Export Failed");

    sources.bitDepth = 16;
    const auto saved = exporter.saveSelectedHit();
    EXPECT_EQ (
        saved,
        track.folder().getParentDirectory().getChildFile ("Samples/User_Selected_Samples/Kick_01m_05s_250ms.wav"));
    EXPECT_EQ (fake.dialogs.shown.back().title, "Sample Exported");
    const auto info = ThirdPartyReaders::soxi (saved);
    EXPECT_EQ (info.samples, 11025);
    EXPECT_EQ (info.bits, 16);

    // A dragged hit goes under the private temp root, while a saved one goes beside the track
    // folder.
    EXPECT_EQ (exporter.dragSelectedHit().getParentDirectory(), fake.tempRoot.getChildFile ("Hit_Inspector_Export"));
    hit.hasHit = false;
    EXPECT_EQ (exporter.dragSelectedHit(), juce::File());
    EXPECT_EQ (fake.dialogs.shown.back().title, "No Sample Selected");
}

TEST (BestSampleExport, LabelsAndNames)
{
    // The pads' own captions name their instruments whatever the case.
    const std::pair<const char*, const char*> labels[] = {
        { "Open Hat", "Open Hat" }, { "Hi-Hat", "Hats" }, { "kick", "Kick" },      { "KICK 1", "Kick" },
        { "SNARE 2", "Snare" },     { "CLAP", "Clap" },   { "O HAT", "Open Hat" }, { "C HAT 1", "Hats" },
        { "SHAKER", "Shaker" },     { "TOM 3", "Toms" },  { "CRASH", "Crash" },    { "RIDE", "Ride" },
        { "SPLASH", "" },           { "PERC", "" },
    };
    for (const auto& [label, instrument] : labels)
        EXPECT_EQ (BestSampleExport::instrumentForLabel (label), instrument) << label;
    // A label that matches no instrument keeps its first word in capitals, and version index 7
    // gives V8 with the RAW caption. A known label uses its instrument name instead, so C HAT 2
    // becomes HATS.
    EXPECT_EQ (BestSampleExport::dragFileName ("Perc Loop", 7), "PERC_V8_-_RAW.wav");
    EXPECT_EQ (BestSampleExport::dragFileName ("C HAT 2", 1), "HATS_V2_-_Reconstruct A.wav");
    EXPECT_EQ (BestSampleExport::hitFileName ("Kick", 65.25), "Kick_01m_05s_250ms.wav");
    // An end before the start gives an empty range, and an end beyond 1.0 is held at the last
    // sample: 0.25 to 2.0 of 100 samples is 25 to 100.
    EXPECT_TRUE (BestSampleExport::hitRange (100, 0.6, 0.5).isEmpty());
    EXPECT_EQ (BestSampleExport::hitRange (100, 0.25, 2.0), juce::Range<int> (25, 100));
}
