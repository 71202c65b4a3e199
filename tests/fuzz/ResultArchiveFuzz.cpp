// Any bytes as the result archive: inspected and extracted into a scratch library. Whatever
// the archive holds, nothing may be written outside the library's one new track folder.
#include "FuzzSupport.h"
#include "cloud/ResultArchive.h"
#include <cstdlib>

namespace
{
// True when each entry under root is the allowed folder, lies below it, or is one of its parents,
// as Full_Mixes is for Full_Mixes/Song/Track. An empty root passes.
bool onlyInside (const juce::File& root, const juce::File& allowed)
{
    // Symbolic links are listed but not entered, so a link cannot lead the walk out of root.
    for (const auto& f :
         root.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
        if (f != allowed && ! f.isAChildOf (allowed) && ! allowed.isAChildOf (f))
            return false;
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    static const bool uninstallAtExit = []
    { return std::atexit ([] { juce::Logger::setCurrentLogger (nullptr); }) == 0; }();
    (void) uninstallAtExit;
    static const auto base =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("zorvel-fuzz-archive-" + juce::String (juce::Time::currentTimeMillis()));

    const auto library = base.getChildFile ("Library");
    const auto staging = base.getChildFile ("Staging");
    // The base folder is shared by all inputs of a process, so leftovers of the previous input
    // must go before this one is judged.
    library.deleteRecursively();
    staging.deleteRecursively();
    library.createDirectory();
    staging.createDirectory();
    const auto archive = base.getChildFile ("result.zip");
    archive.replaceWithData (data, size);

    if (ResultArchive::entryNamesAreValidText (archive))
    {
        juce::ZipFile zip (archive);
        (void) ResultArchive::inspect (zip);
    }
    const auto outcome = ResultArchive::extract (archive, library, staging, { "Full_Mixes/Song/Track/drums.wav" });
    // Success allows entries on the path of the new track folder only; failure must leave the
    // library without even an empty folder.
    if (outcome.ok ? ! onlyInside (library, outcome.trackFolder)
                   : library.getNumberOfChildFiles (juce::File::findFilesAndDirectories) != 0)
        std::abort();
    return 0;
}
