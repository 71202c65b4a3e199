/*
 * Turns song names and candidate folders into the places exports start from or write to. The
 * choosing functions take their candidates in a fixed order and at most look at the disk.
 * songFolder and privateTempChild can return an empty File, which recreateFolder and
 * isSameLocation answer with false. recreateFolder is the one function here that changes the disk.
 */
#include "library/export/ExportFolders.h"
#include "core/LibraryLocation.h"
#include "library/SongNames.h"
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace ExportFolders
{
namespace
{
    // The real path of the longest existing leading part, with the rest appended, so a
    // path that does not exist yet still resolves its links.
    juce::String resolvedPath (const juce::File& f)
    {
        juce::StringArray rest;
        auto existing = f;
        // Parts are cut from the end until something exists, and each goes to the front of rest to
        // keep their order. With /a/link pointing to /b, /a/link/new/x splits into /a/link and
        // {new, x} and comes back as /b/new/x. The parent test ends the loop at the root, which is
        // its own parent.
        while (! existing.exists() && existing.getParentDirectory() != existing)
        {
            rest.insert (0, existing.getFileName());
            existing = existing.getParentDirectory();
        }
        char buffer[PATH_MAX];
        juce::String base = ::realpath (existing.getFullPathName().toRawUTF8(), buffer) != nullptr
            ? juce::String::fromUTF8 (buffer)
            : existing.getFullPathName();
        for (auto& part : rest)
            base = juce::File (base).getChildFile (part).getFullPathName();
        return base;
    }
}

juce::String safeSongName (const juce::String& activeSongName, const juce::String& fallback)
{
    const auto name = SongNames::filterFileNameCharacters (activeSongName);
    return name.isNotEmpty() ? name : fallback;
}

juce::File songFolder (const juce::File& trackFolder, const juce::File& libraryRoot, bool drumsOnly,
                       const juce::String& songName)
{
    if (trackFolder != juce::File() && trackFolder.isDirectory())
        return trackFolder.getParentDirectory();
    if (libraryRoot == juce::File())
        return {};
    return libraryRoot
        .getChildFile (drumsOnly ? LibraryLocation::isolatedDrumsFolder : LibraryLocation::fullMixesFolder)
        .getChildFile (songName);
}

juce::File chooserStart (const juce::File& preferred, const juce::File& trackFolder)
{
    if (preferred != juce::File() && preferred.isDirectory())
        return preferred;
    if (trackFolder != juce::File() && trackFolder.isDirectory())
        return trackFolder;
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

juce::File privateTempChild (const juce::File& tempRoot, const juce::String& name)
{
    if (tempRoot == juce::File())
        return {};
    return tempRoot.getChildFile (name);
}

bool recreateFolder (const juce::File& folder)
{
    if (folder == juce::File())
        return false;
    // The false keeps the deletion from following symbolic links, so a link inside the folder goes
    // but its target stays.
    if (folder.exists() && ! folder.deleteRecursively (false))
        return false;
    return folder.createDirectory().wasOk() && folder.isDirectory();
}

bool isSameLocation (const juce::File& a, const juce::File& b)
{
    if (a == juce::File() || b == juce::File())
        return false;
    struct stat sa
    {
    }, sb{};
    // stat follows links, and device plus inode number identify one item on disk whatever its
    // path. The text comparison below is reached when either stat fails.
    if (::stat (a.getFullPathName().toRawUTF8(), &sa) == 0 && ::stat (b.getFullPathName().toRawUTF8(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return resolvedPath (a) == resolvedPath (b);
}
}
