// The command-line tools behave like the tools they sit beside: help on stdout with exit 0,
// usage errors on stderr with exit 2, failures with exit 1, and no framework banner.
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <sys/wait.h>

namespace
{
struct Run
{
    int code = -1;
    juce::String out, err;
};

// Runs the program with stdout and stderr in separate files (ChildProcess mixes them).
Run runTool (const juce::String& exe, const juce::StringArray& args)
{
    const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("cli-runs");
    dir.createDirectory();
    const auto outFile = dir.getChildFile ("out.txt"), errFile = dir.getChildFile ("err.txt");
    const auto shellQuote = [] (const juce::String& s) { return "'" + s.replace ("'", "'\\''") + "'"; };
    juce::String command = shellQuote (exe);
    for (const auto& a : args)
        command << " " << shellQuote (a);
    command << " >" << outFile.getFullPathName().quoted() << " 2>" << errFile.getFullPathName().quoted() << " </dev/null";
    Run r;
    const int status = std::system (command.toRawUTF8());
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
    struct Case { juce::StringArray args; int code; const char* inOut; const char* inErr; };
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
        juce::AudioBuffer<float> buffer (1, 4410);
        buffer.clear();
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (wav), 44100, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    }
    const auto record = dir.getChildFile ("deep.json");
    ASSERT_TRUE (record.replaceWithText (juce::String::repeatedString ("{\"a\":", 20000) + "1"
                                         + juce::String::repeatedString ("}", 20000)));
    const auto r = runTool (cli, { "render", wav.getFullPathName(), record.getFullPathName(),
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
