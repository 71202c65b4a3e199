#include "core/AtomicFile.h"
#include <atomic>

#if ! JUCE_WINDOWS
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace AtomicFile
{
namespace
{
    juce::String temporaryPrefix (const juce::File& target)
    {
        return "." + target.getFileName() + ".tmp";
    }

    // A number no other write of the same target picks, in this process or another one:
    // the process id and a counter, then random digits should a name still be taken.
    juce::String temporarySuffix (int attempt)
    {
        static std::atomic<juce::uint32> counter{ 0 };
        juce::String digits;
#if JUCE_WINDOWS
        digits << (juce::int64) juce::Time::getHighResolutionTicks();
#else
        digits << (juce::int64)::getpid();
#endif
        digits << juce::String (counter.fetch_add (1) % 100000).paddedLeft ('0', 5);
        if (attempt > 0)
            digits << juce::String (juce::Random::getSystemRandom().nextInt (1000000)).paddedLeft ('0', 6);
        return digits;
    }

#if JUCE_WINDOWS
    bool writeTemporary (const juce::File& temp, const void* data, size_t numBytes)
    {
        if (temp.exists())
            return false;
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
        if (temp.getSize() != (juce::int64) numBytes)
        {
            temp.deleteFile();
            return false;
        }
        return true;
    }

    bool replaceWith (const juce::File& temp, const juce::File& target)
    {
        return temp.moveFileTo (target);
    }
#else
    enum class Created
    {
        ok,
        nameTaken,
        failed
    };

    // The temporary is created with O_EXCL, so two writers never share one: each writes
    // its own file whole, flushes it to the disk, and only then renames it.
    Created writeTemporary (const juce::File& temp, const void* data, size_t numBytes)
    {
        const auto path = temp.getFullPathName();
        const int fd = ::open (path.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return errno == EEXIST ? Created::nameTaken : Created::failed;

        bool ok = true;
        const auto* bytes = static_cast<const char*> (data);
        for (size_t written = 0; ok && written < numBytes;)
        {
            const auto n = ::write (fd, bytes + written, numBytes - written);
            if (n > 0)
                written += (size_t) n;
            else if (n < 0 && errno == EINTR)
                continue;
            else
                ok = false;   // a full disk, a file size limit, an I/O error
        }
        ok = ok && ::fsync (fd) == 0;
        ok = (::close (fd) == 0) && ok;

        struct stat info
        {
        };
        ok = ok && ::stat (path.toRawUTF8(), &info) == 0 && info.st_size == (off_t) numBytes;
        if (! ok)
        {
            ::unlink (path.toRawUTF8());
            return Created::failed;
        }
        return Created::ok;
    }

    // File::moveFileTo deletes the target before renaming, which leaves no file at all
    // if the process dies in between; rename(2) replaces the target in one step.
    bool replaceWith (const juce::File& temp, const juce::File& target)
    {
        if (std::rename (temp.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
            return false;
        // The rename itself reaches the disk with the folder's entry.
        if (const int dir =
                ::open (target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            dir >= 0)
        {
            ::fsync (dir);
            ::close (dir);
        }
        return true;
    }
#endif
}

int removeStaleTemporaries (const juce::File& target, juce::RelativeTime minimumAge)
{
    const auto parent = target.getParentDirectory();
    if (! parent.isDirectory())
        return 0;
    const auto prefix = temporaryPrefix (target);
    const auto cutOff = juce::Time::getCurrentTime() - minimumAge;
    int removed = 0;
    for (const auto& f :
         parent.findChildFiles (juce::File::findFiles, false, prefix + "*", juce::File::FollowSymlinks::no))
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

    for (int attempt = 0; attempt < 20; ++attempt)
    {
        const auto temp = parent.getChildFile (temporaryPrefix (target) + temporarySuffix (attempt));
#if JUCE_WINDOWS
        if (temp.exists())
            continue;
        if (! writeTemporary (temp, data, numBytes))
            return false;
#else
        const auto created = writeTemporary (temp, data, numBytes);
        if (created == Created::nameTaken)
            continue;
        if (created == Created::failed)
            return false;
#endif
        if (! replaceWith (temp, target))
        {
            temp.deleteFile();
            return false;
        }
        return true;
    }
    return false;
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
