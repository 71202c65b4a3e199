/*
 * Works out the library root afresh from the path file on each request and keeps no copy in
 * memory, so a root recorded by setLibraryFolder takes effect at the next getLibraryFolder call.
 * Looking up the root creates no folders; the ensure, set and reset calls do that through
 * createLibraryTree.
 */
#include "core/LibraryLocation.h"
#include "core/AppFolders.h"
#include "core/AtomicFile.h"
#include "core/OutsideFile.h"

juce::File LibraryLocation::getLibraryPathFile()
{
    return AppFolders::appDataFile (pathFileName, legacyPathFileName);
}

juce::File LibraryLocation::getLibraryFolder()
{
    const auto pathFile = getLibraryPathFile();
    if (pathFile.existsAsFile())
    {
        juce::String text;
        if (const auto read = OutsideFile::readText (pathFile, OutsideFile::textListMaxBytes, text); read.failed())
            juce::Logger::writeToLog ("Error: " + read.getErrorMessage());
        text = text.trim();
        // juce::File expects an absolute path, so other text is turned away before one is built.
        if (text.isNotEmpty() && juce::File::isAbsolutePath (text))
        {
            const juce::File custom (text);
            // When the folder is missing, for instance on an unplugged drive, the default is used
            // but the path file stays, so the custom root returns with the folder.
            if (custom.isDirectory())
                return custom;
        }
    }

    const auto music = AppFolders::music();
    const auto root = music.getChildFile (rootName);
    // The legacy folder is moved only while nothing has the current name, so an existing library
    // is not replaced.
    if (! root.exists())
    {
        const auto legacy = music.getChildFile (legacyRootName);
        if (legacy.isDirectory())
        {
            if (legacy.moveFileTo (root))
                return root;
            return legacy;
        }
    }
    return root;
}

void LibraryLocation::createLibraryTree (const juce::File& root)
{
    root.createDirectory();
    root.getChildFile (fullMixesFolder).createDirectory();
    root.getChildFile (isolatedDrumsFolder).createDirectory();
    root.getChildFile (metronomeFolder).createDirectory();
}

juce::File LibraryLocation::ensureLibraryFolders()
{
    const auto root = getLibraryFolder();
    createLibraryTree (root);
    return root;
}

juce::File LibraryLocation::rootForChosenFolder (const juce::File& chosen)
{
    const auto name = chosen.getFileName();
    if (name == rootName || name == legacyRootName)
        return chosen;
    return chosen.getChildFile (rootName);
}

juce::File LibraryLocation::setLibraryFolder (const juce::File& chosen)
{
    if (chosen == juce::File() || ! chosen.isDirectory())
        return {};

    // The resolved root is created and stored, not the chosen folder, because getLibraryFolder
    // uses the stored path as it is and only if it exists.
    const auto root = rootForChosenFolder (chosen);
    createLibraryTree (root);

    const auto pathFile = getLibraryPathFile();
    pathFile.getParentDirectory().createDirectory();
    AtomicFile::writeText (pathFile, root.getFullPathName());
    return root;
}

juce::File LibraryLocation::resetLibraryFolder()
{
    const auto folder = AppFolders::applicationData();
    // Both names must go: getLibraryPathFile would otherwise take up a leftover legacy file and
    // bring the custom root back.
    for (auto* name : { pathFileName, legacyPathFileName })
    {
        const auto f = folder.getChildFile (name);
        if (f.existsAsFile())
            f.deleteFile();
    }
    return ensureLibraryFolders();
}
