// zorvel-cli: a headless driver of the program's own library, for checks and benchmarks.
// Exit codes: 0 done, 1 the command failed, 2 a usage error. Messages go to stderr.
#include <juce_events/juce_events.h>
#include <iostream>

// The commands are declared here by hand, not through a header, so if a definition's parameter
// type changes, its line here must change too or the link fails.
int runInspectCommand (const juce::StringArray& args);
int runRenderCommand (const juce::StringArray& args);
int runSamplesCommand (const juce::StringArray& args);
int runAnalyseCommand (const juce::StringArray& args);

namespace
{
struct Command
{
    const char* name;
    const char* summary;
    const char* usage;
    // Receives the whole argument list with the command name still at index 0, so a command finds
    // its first operand at args[1]. The returned int becomes the process exit code.
    int (*run) (const juce::StringArray&);
};

const Command commands[] = {
    { "inspect", "load a track folder as the program does and print it as JSON",
      "zorvel-cli inspect <trackFolder> [--library <root>]", runInspectCommand },
    { "samples", "extract each instrument's sample versions as WAV files",
      "zorvel-cli samples <trackFolder> <outFolder> [--library <root>]", runSamplesCommand },
    { "render", "render one one-shot from an audio file and an edit record",
      "zorvel-cli render <in.wav> <params.json | '{...}'> <out.wav> [--overwrite]", runRenderCommand },
    { "analyse", "send a selection to the analysis service and print the new track folder",
      "zorvel-cli analyse <audioFile> --start S --end E [--mode FULL_MIX|DRUMS_ONLY] [--service URL] [--library "
      "FOLDER]",
      runAnalyseCommand },
};

void printOverview (std::ostream& out)
{
    out << "usage: zorvel-cli <command> [arguments]\n"
           "       zorvel-cli <command> --help\n\ncommands:\n";
    // Padding to nine characters lines up the summaries: "inspect" gets two spaces and "render"
    // three. A name of nine or more characters would run into its summary.
    for (const auto& c : commands)
        out << "  " << juce::String (c.name).paddedRight (' ', 9) << c.summary << "\n";
}
}

int main (int argc, char** argv)
{
    // Lives until main returns, so JUCE's message manager exists for as long as a command runs.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty())
    {
        printOverview (std::cerr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help")
    {
        printOverview (std::cout);
        return 0;
    }

    for (const auto& c : commands)
    {
        if (args[0] != c.name)
            continue;
        // Help is looked for at any position and before the command runs, so "samples a b --help"
        // prints the usage and writes no files.
        if (args.contains ("--help") || args.contains ("-h"))
        {
            std::cout << "usage: " << c.usage << "\n" << c.summary << "\n";
            return 0;
        }
        return c.run (args);
    }

    std::cerr << "zorvel-cli: unknown command '" << args[0] << "'\n";
    printOverview (std::cerr);
    return 2;
}
