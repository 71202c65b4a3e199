// zorvel-cli: a headless driver of the program's own library, for checks and benchmarks.
#include <juce_events/juce_events.h>
#include <iostream>

int runInspectCommand (const juce::StringArray& args);
int runRenderCommand (const juce::StringArray& args);
int runSamplesCommand (const juce::StringArray& args);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty() || args[0] == "--help")
    {
        std::cout << "usage: zorvel-cli <command> [arguments]\n";
        return args.isEmpty() ? 2 : 0;
    }

    if (args[0] == "inspect") return runInspectCommand (args);
    if (args[0] == "render") return runRenderCommand (args);
    if (args[0] == "analyse") { int runAnalyseCommand (const juce::StringArray&); return runAnalyseCommand (args); }
    if (args[0] == "samples") return runSamplesCommand (args);

    std::cerr << "zorvel-cli: unknown command '" << args[0] << "'\n";
    return 2;
}
