#include "PrivateTempFolders.h"
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateTempFolders
{
namespace
{
    // Creates the folder with mode 0700 or checks that an existing one is ours and private.
    bool makePrivateFolder (const juce::File& folder)
    {
        const auto path = folder.getFullPathName().toStdString();
        if (::mkdir (path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;

        struct stat info
        {
        };
        if (::lstat (path.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::getuid())
            return false;

        if ((info.st_mode & 0077) != 0 && ::chmod (path.c_str(), 0700) != 0)
            return false;
        return true;
    }

    juce::File privateChild (const char* name)
    {
        const auto base = root();
        if (base == juce::File())
            return {};
        const auto folder = base.getChildFile (name);
        return makePrivateFolder (folder) ? folder : juce::File();
    }
}

juce::File root()
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const auto folder = temp.getChildFile ("ZORVEL-" + juce::String ((int) ::getuid()));
    return makePrivateFolder (folder) ? folder : juce::File();
}

int removeStaleCacheFiles (juce::RelativeTime minimumAge)
{
    // Upload copies and downloads of an analysis that was killed stay behind; a running
    // analysis (of this or another instance) is younger than the analysis time limits.
    const auto folder = cacheFolder();
    if (folder == juce::File())
        return 0;
    const auto cutOff = juce::Time::getCurrentTime() - minimumAge;
    int removed = 0;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        if (f.getLastModificationTime() < cutOff && f.deleteFile())
            ++removed;
    return removed;
}

juce::File cacheFolder()
{
    return privateChild ("ZORVEL_Cache");
}
juce::File stagingFolder()
{
    return privateChild ("ZORVEL_Staging");
}

juce::File newCacheFile (const juce::String& extension)
{
    const auto folder = cacheFolder();
    if (folder == juce::File())
        return {};
    return folder.getChildFile (juce::Uuid().toString() + extension);
}

bool isOwnCacheFile (const juce::File& file)
{
    // A folder of that name can be anywhere, and the user's own source file can lie in one:
    // only the program's real cache folder counts.
    if (! file.existsAsFile())
        return false;
    const auto cache = cacheFolder();
    return cache != juce::File() && file.getParentDirectory() == cache;
}
}
