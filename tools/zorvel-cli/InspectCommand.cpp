// zorvel-cli inspect <trackFolder> [--library <root>]: loads a track folder through the
// program's own loader and prints one JSON object describing it.
#include "engine/TrackInspection.h"
#include <iostream>

int runInspectCommand (const juce::StringArray& args)
{
    if (args.size() < 2)
    {
        std::cerr << "usage: zorvel-cli inspect <trackFolder> [--library <root>]\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
    auto libraryRoot = TrackInspection::defaultLibraryRoot (folder);
    const int libraryIndex = args.indexOf ("--library");
    if (libraryIndex > 0 && libraryIndex + 1 < args.size())
        libraryRoot = juce::File::getCurrentWorkingDirectory().getChildFile (args[libraryIndex + 1]);

    juce::String error;
    const auto summary = TrackInspection::inspect (folder, libraryRoot, error);
    if (summary.isVoid())
    {
        std::cerr << "zorvel-cli: " << error << "\n";
        return 1;
    }

    std::cout << juce::JSON::toString (summary, true).toStdString() << "\n";
    return 0;
}
