// The command-line tools behave like the tools they sit beside: help on stdout with exit 0,
// usage errors on stderr with exit 2, failures with exit 1, and no framework banner.
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <sys/wait.h>
#include <cmath>
#include <cstring>
#include "support/FifoFixture.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestSandbox.h"

namespace
{
// What one finished program run left behind. Inside a TEST body the bare name would find
// testing::Test::Run, so a test has to write ::Run. The code stays -1, which no test expects,
// until an exit status has been read.
struct Run
{
    int code = -1;
    juce::String out, err;
};

// Runs the program with stdout and stderr in separate files (ChildProcess mixes them).
Run runTool (const juce::String& exe, const juce::StringArray& args, const juce::String& shellPrefix = {})
{
    // Both output files have fixed names, so each run overwrites the last one's and two runs must
    // not overlap; the contents are read into the result before another call can replace them.
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("cli-runs");
    dir.createDirectory();
    const auto outFile = dir.getChildFile ("out.txt"), errFile = dir.getChildFile ("err.txt");
    // Single quotes keep the shell from expanding anything in an argument; a quote inside closes
    // the string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
    const auto shellQuote = [] (const juce::String& s) { return "'" + s.replace ("'", "'\\''") + "'"; };
    // The prefix goes in unquoted, so a limit set there with ulimit applies in the same shell and
    // is inherited by the program.
    juce::String command = shellPrefix + shellQuote (exe);
    for (const auto& a : args)
        command << " " << shellQuote (a);
    // Input comes from /dev/null, so a program that reads stdin meets end of file at once and
    // can't stall the test.
    command << " >" << outFile.getFullPathName().quoted() << " 2>" << errFile.getFullPathName().quoted()
            << " </dev/null";
    Run r;
    const int status = std::system (command.toRawUTF8());
    // A shell ended by a signal has no exit code and counts as -1.
    r.code = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    r.out = outFile.loadFileAsString();
    r.err = errFile.loadFileAsString();
    return r;
}

const juce::String cli (ZORVEL_CLI_PATH);
const juce::String service (ZORVEL_SERVICE_PATH);
}

TEST (CommandLineTools, ZorvelCliHelpUsageAndExitCodes)
{
    struct Case
    {
        juce::StringArray args;
        int code;
        const char* inOut;
        const char* inErr;
    };
    // Exit 2 stands for arguments the tool can't use, 1 for usable arguments whose work failed.
    // The x.wav rows expect the time check to come before any look for the file, which this test
    // never creates, and 1e9x starts like a number, so only a check of the whole text refuses it.
    const Case cases[] = {
        { {}, 2, "", "usage: zorvel-cli <command>" },
        { { "--help" }, 0, "inspect", "" },
        { { "--help" }, 0, "analyse", "" },
        { { "inspect", "--help" }, 0, "usage: zorvel-cli inspect <trackFolder>", "" },
        { { "render", "--help" }, 0, "usage: zorvel-cli render", "" },
        { { "samples", "--help" }, 0, "usage: zorvel-cli samples", "" },
        { { "analyse", "--help" }, 0, "usage: zorvel-cli analyse", "" },
        { { "frobnicate" }, 2, "", "unknown command 'frobnicate'" },
        { { "inspect" }, 2, "", "usage:" },
        { { "analyse", "x.wav", "--start", "abc", "--end", "20" }, 2, "", "--start needs a time in seconds" },
        { { "analyse", "x.wav", "--start", "1", "--end", "1e9x" }, 2, "", "--end needs a time in seconds" },
        { { "analyse", "/no/such/file.wav", "--start", "1", "--end", "20" }, 1, "", "no such file" },
        { { "render", "/no/such.wav", "{}", "/tmp/out.wav" }, 1, "", "cannot find the audio file" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto r = runTool (cli, c.args);
        EXPECT_EQ (r.code, c.code) << r.out << r.err;
        EXPECT_TRUE (r.out.contains (c.inOut)) << r.out;
        EXPECT_TRUE (r.err.contains (c.inErr)) << r.err;
        EXPECT_FALSE ((r.out + r.err).contains ("JUCE v")) << "framework banner printed";
    }
}

TEST (CommandLineTools, RenderRefusesADeeplyNestedEditRecord)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("cli-render");
    dir.createDirectory();
    const auto wav = dir.getChildFile ("in.wav");
    {
        // The inner scope ends the writer before the tool runs: its destructor completes the WAV
        // header and closes the file.
        juce::AudioBuffer<float> buffer (1, 4410);
        buffer.clear();
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::FileOutputStream (wav), 44100, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    }
    const auto record = dir.getChildFile ("deep.json");
    // Twenty thousand nested objects, 120001 characters in all: a parser that recursed once per
    // level could run out of stack, so the test wants a plain exit 1 with a message and not a
    // death by signal.
    ASSERT_TRUE (record.replaceWithText (juce::String::repeatedString ("{\"a\":", 20000) + "1"
                                         + juce::String::repeatedString ("}", 20000)));
    const auto r = runTool (cli,
                            { "render", wav.getFullPathName(), record.getFullPathName(),
                              dir.getChildFile ("out.wav").getFullPathName(), "--overwrite" });
    EXPECT_EQ (r.code, 1) << r.err;
    EXPECT_TRUE (r.err.contains ("not a JSON object")) << r.err;
}

TEST (CommandLineTools, AnalysisServiceUsageAndNoBanner)
{
    const auto r = runTool (service, { "--bogus" });
    EXPECT_EQ (r.code, 2);
    EXPECT_TRUE (r.err.contains ("usage: analysis-service")) << r.err;
    EXPECT_FALSE ((r.out + r.err).contains ("JUCE v"));

    const auto help = runTool (service, { "--help" });
    EXPECT_EQ (help.code, 0);
    EXPECT_TRUE (help.out.contains ("usage: analysis-service")) << help.out;

    const auto badPort = runTool (service, { "--port", "abc" });
    EXPECT_EQ (badPort.code, 2);
}

// The render input comes from the user: a WAV whose header claims 4 GB is rendered from the
// samples the file holds (unbounded, it climbed past 5.9 GB before it was killed: the run
// here has 3 GB of address space), and a FIFO is refused at once instead of blocking.
TEST (CommandLineTools, RenderReadsOnlyWhatARegularInputFileHolds)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("cli-render-bounds");
    dir.createDirectory();
    const auto wav = dir.getChildFile ("claims4gb.wav");
    {
        juce::AudioBuffer<float> buffer (1, 4410);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (0, i, 0.5f * std::sin ((float) i * 0.1f));
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::FileOutputStream (wav), 44100, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    }
    juce::MemoryBlock bytes;
    ASSERT_TRUE (wav.loadFileAsData (bytes));
    auto* b = static_cast<char*> (bytes.getData());
    // The value is 4294967040, 256 bytes short of 4 GB. memcpy writes it in host byte order, which
    // is what the little-endian WAV fields need on a little-endian machine.
    const juce::uint32 huge = 0xFFFFFF00u;
    std::memcpy (b + 4, &huge, 4);
    // The search starts past the 12 bytes of RIFF, size and WAVE, and goes on only while a tag and
    // its length field, 8 bytes together, still fit in the block.
    for (size_t i = 12; i + 8 <= bytes.getSize(); ++i)
        if (std::memcmp (b + i, "data", 4) == 0)
        {
            std::memcpy (b + i + 4, &huge, 4);
            break;
        }
    ASSERT_TRUE (wav.replaceWithData (bytes.getData(), bytes.getSize()));

    const auto out = dir.getChildFile ("out.wav");
    // An output left by an earlier run would make the existence check below pass without a render.
    out.deleteFile();
#if defined(__SANITIZE_ADDRESS__)
    const char* memoryLimit = "";   // AddressSanitizer reserves more address space than any limit allows
#else
    const char* memoryLimit = "ulimit -v 3000000; ";
#endif
    const auto r =
        runTool (cli, { "render", wav.getFullPathName(), "{}", out.getFullPathName(), "--overwrite" }, memoryLimit);
    EXPECT_EQ (r.code, 0) << r.err;
    ASSERT_TRUE (out.existsAsFile()) << r.err;
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> rendered (
        format.createReaderFor (out.createInputStream().release(), true));
    ASSERT_NE (rendered, nullptr) << r.err;
    // The file holds 4410 samples and 64 more are allowed; believing the header would have meant
    // about 2147483520 samples of 16 bits.
    EXPECT_LE (rendered->lengthInSamples, 4410 + 64);

    FifoFixture fifo (dir.getChildFile ("pipe.wav"));
    ASSERT_TRUE (fifo.ok());
    ::Run piped;
    // The lambda stores the outcome in piped, which is read only once returnsWithin has reported
    // that the call came back; otherwise the assertion ends the test first.
    ASSERT_TRUE (fifo.returnsWithin (std::chrono::seconds (20),
                                     [&] {
                                         piped = runTool (cli,
                                                          { "render", fifo.getFile().getFullPathName(), "{}",
                                                            out.getFullPathName(), "--overwrite" });
                                     }))
        << "the render blocked on the FIFO";
    EXPECT_EQ (piped.code, 1) << piped.err;
    EXPECT_TRUE (piped.err.contains ("not a regular file")) << piped.err;
}

// A track folder whose drums stem and kick channel are FIFOs: inspect says the track's audio
// cannot be decoded instead of blocking on the first open.
TEST (CommandLineTools, InspectPassesOverFifosInATrackFolder)
{
    TestSandbox sandbox;
    FixtureTrackFolder track (sandbox.file ("Library"));
    track.writeAll();
    const auto drums = track.folder().getChildFile ("drums.wav");
    const auto kick = track.drumFolder().getChildFile (FixtureTrackFolder::defaultChannelFileName (0));
    // Checked before the FIFOs are set up, so they stand at names the fixture really writes and
    // not at ones inspect would pass by.
    ASSERT_TRUE (drums.existsAsFile());
    ASSERT_TRUE (kick.existsAsFile());
    FifoFixture drumsFifo (drums), kickFifo (kick);
    ASSERT_TRUE (drumsFifo.ok() && kickFifo.ok());

    auto done = std::async (std::launch::async,
                            [&]
                            {
                                return runTool (cli,
                                                { "inspect", track.folder().getFullPathName(), "--library",
                                                  track.libraryRoot().getFullPathName() });
                            });
    // Both done.wait() and the destructor of a std::async future return only when the run has
    // ended, so the FIFOs are released first; without that a blocked inspect would hang the test
    // instead of failing it.
    if (done.wait_for (std::chrono::seconds (30)) != std::future_status::ready)
    {
        drumsFifo.release();
        kickFifo.release();
        done.wait();
        FAIL() << "inspect blocked on a FIFO";
    }
    const auto r = done.get();
    EXPECT_EQ (r.code, 1) << r.err;
    EXPECT_TRUE (r.err.contains ("could not be decoded")) << r.err;
}
