#include "core/AtomicFile.h"

#if ! JUCE_WINDOWS
 #include <cstdio>
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace AtomicFile
{
namespace
{
    // File::moveFileTo deletes the target before renaming, which leaves no file at all
    // if the process dies in between; rename(2) replaces the target in one step.
    bool replaceWith (const juce::File& temp, const juce::File& target)
    {
       #if JUCE_WINDOWS
        return temp.moveFileTo (target);
       #else
        if (const int fd = ::open (temp.getFullPathName().toRawUTF8(), O_RDONLY); fd >= 0)
        {
            ::fsync (fd);
            ::close (fd);
        }
        return std::rename (temp.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
       #endif
    }
}

int removeStaleTemporaries (const juce::File& target, juce::RelativeTime minimumAge)
{
    const auto parent = target.getParentDirectory();
    if (! parent.isDirectory())
        return 0;
    const auto prefix = "." + target.getFileName() + ".tmp";
    const auto cutOff = juce::Time::getCurrentTime() - minimumAge;
    int removed = 0;
    for (const auto& f : parent.findChildFiles (juce::File::findFiles, false, prefix + "*",
                                                juce::File::FollowSymlinks::no))
    {
        const auto rest = f.getFileName().substring (prefix.length());
        if (rest.containsOnly ("0123456789") && f.getLastModificationTime() < cutOff && f.deleteFile())
            ++removed;
    }
    return removed;
}

bool write (const juce::File& target, const void* data, size_t numBytes)
{
    const auto parent = target.getParentDirectory();
    if (! parent.isDirectory() || target.isDirectory())
        return false;

    // A write killed before its rename leaves its temporary behind; the next write of the
    // same file takes it away.
    removeStaleTemporaries (target);

    const auto temp = parent.getNonexistentChildFile ("." + target.getFileName() + ".tmp", "", false);
    {
        juce::FileOutputStream out (temp);
        if (! out.openedOk())
            return false;
        if ((numBytes > 0 && ! out.write (data, numBytes)) || (out.flush(), out.getStatus().failed()))
        {
            out.setPosition (0);
            temp.deleteFile();
            return false;
        }
    }

    if (temp.getSize() != (juce::int64) numBytes || ! replaceWith (temp, target))
    {
        temp.deleteFile();
        return false;
    }
    return true;
}

bool write (const juce::File& target, const juce::MemoryBlock& data)
{
    return write (target, data.getData(), data.getSize());
}

bool writeText (const juce::File& target, const juce::String& text)
{
    const auto utf8 = text.toRawUTF8();
    return write (target, utf8, text.getNumBytesAsUTF8());
}

bool copy (const juce::File& source, const juce::File& target)
{
    juce::MemoryBlock data;
    if (! source.existsAsFile() || ! source.loadFileAsData (data))
        return false;
    return write (target, data);
}
}
