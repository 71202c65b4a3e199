// zorvel-cli analyse <audioFile> --start S --end E [--mode FULL_MIX|DRUMS_ONLY]
//                    [--service URL] [--library FOLDER]
// Runs the analysis road headless against the configured service and prints the new
// track folder. The bearer token comes from ZORVEL_SERVICE_TOKEN when set.
#include <cloud/AnalysisRoad.h>
#include <cmath>
#include <iostream>
#include <optional>

namespace
{
// A finite, non-negative number of seconds written in full ("12", "12.5"); anything else is
// a usage error rather than a silent 0.
std::optional<double> parseSeconds (const juce::String& text)
{
    const auto t = text.trim();
    // Only digits and at most one dot pass, so "-1", "1e3" and "1:30" are rejected while ".5" is
    // accepted. Without a dot both index searches give -1 and agree.
    if (t.isEmpty() || ! t.containsOnly ("0123456789.") || t.indexOfChar ('.') != t.lastIndexOfChar ('.') || t == ".")
        return std::nullopt;
    const double v = t.getDoubleValue();
    // A long enough run of digits can overflow to infinity.
    if (! std::isfinite (v))
        return std::nullopt;
    return v;
}
}

// Returns 0 on success, 2 for wrong usage and 1 when the file is missing or the analysis fails.
// args[0] is skipped and args[1] is the audio file.
int runAnalyseCommand (const juce::StringArray& args)
{
    if (args.size() < 2)
    {
        std::cerr << "usage: zorvel-cli analyse <audioFile> --start S --end E [--mode FULL_MIX|DRUMS_ONLY] [--service "
                     "URL] [--library FOLDER]\n";
        return 2;
    }

    AnalysisRoad::Inputs inputs;
    inputs.sourceFile = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
    juce::String service = ServiceConfig::defaultBaseUrl();
    juce::File library;
    bool haveStart = false, haveEnd = false;

    for (int i = 2; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Steps i onto the option's value so the loop does not read it as an option. At the end of
        // the list it gives an empty string, which parseSeconds rejects; arg still refers to the
        // option itself.
        const auto next = [&] { return i + 1 < args.size() ? args[++i] : juce::String(); };
        if (arg == "--start" || arg == "--end")
        {
            const auto text = next();
            const auto seconds = parseSeconds (text);
            if (! seconds)
            {
                std::cerr << "zorvel-cli analyse: " << arg << " needs a time in seconds, not '" << text << "'\n";
                return 2;
            }
            if (arg == "--start")
            {
                inputs.trimStart = *seconds;
                haveStart = true;
            }
            else
            {
                inputs.trimEnd = *seconds;
                haveEnd = true;
            }
        }
        else if (arg == "--mode")
            inputs.mode = next();
        else if (arg == "--service")
            service = next();
        else if (arg == "--library")
            library = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else
        {
            std::cerr << "zorvel-cli analyse: unknown option '" << arg << "'\n";
            return 2;
        }
    }

    // Separate flags are needed because 0 is a valid time and could not show that an option was
    // left out.
    if (! haveStart || ! haveEnd)
    {
        std::cerr << "zorvel-cli analyse: --start and --end are required\n";
        return 2;
    }
    if (! inputs.sourceFile.existsAsFile())
    {
        std::cerr << "zorvel-cli analyse: no such file: " << inputs.sourceFile.getFullPathName() << "\n";
        return 1;
    }
    // Without --library, results go to a folder in the user's music directory.
    if (library == juce::File())
        library = juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("ZORVEL_Library");
    // Folders that already exist are left as they are, and missing parents are created as well.
    for (const auto* folder : { "", "Full_Mixes", "Isolated_Drums", "Metronome" })
        library.getChildFile (folder).createDirectory();

    inputs.service = ServiceConfig::make (service);
    inputs.libraryRoot = library;

    // Runs to completion before any status text is printed. Status and errors go to stderr, so
    // stdout carries nothing but the new folder's path and a script can capture it.
    const auto outcome = AnalysisRoad (inputs).run();
    for (const auto& line : outcome.statusTexts)
        std::cerr << line << "\n";

    if (outcome.error)
    {
        std::cerr << outcome.error->title << "\n"
                  << outcome.error->message << "\nError Code: " << outcome.error->code << "\n";
        return 1;
    }

    std::cout << outcome.trackFolder.getFullPathName() << std::endl;
    return 0;
}
