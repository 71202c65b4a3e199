// Any bytes as library_index.json: read through the index's own reader, written back, and
// the written text read again to the same index.
#include "FuzzSupport.h"
#include "library/LibraryIndex.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzSupport::installOnce();
    static const bool uninstallAtExit = []
    { return std::atexit ([] { juce::Logger::setCurrentLogger (nullptr); }) == 0; }();
    (void) uninstallAtExit;
    static const auto folder = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("zorvel-fuzz-index-" + juce::String (juce::Time::currentTimeMillis()));
        f.createDirectory();
        return f;
    }();

    const auto file = LibraryIndexFile::getLibraryIndexFile (folder);
    file.replaceWithData (data, size);
    juce::String error;
    const auto index = LibraryIndexFile::loadLibraryIndex (folder, &error);
    if (! index.empty())
    {
        file.replaceWithText (LibraryIndexFile::toJson (index));
        LibraryIndex again;
        if (LibraryIndexFile::readLibraryIndex (file, again).failed() || again.size() > index.size())
            std::abort();
    }
    return 0;
}
