/*
 * Opens and checks the file entirely in the constructor, which ends with either a usable
 * descriptor or an error text. Without a descriptor, reads return 0 and seeks return false. With
 * one, reads go through the stream's own position and stop at the length recorded at opening.
 */
#include "core/RegularFileInputStream.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFileInputStream::RegularFileInputStream (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
    {
        error = "no file was named";
        return;
    }

    // A first look by name, so a device node is not even opened (opening some has effects).
    struct stat info
    {
    };
    // stat follows links, so the type test below judges the link's target.
    if (::stat (path.toRawUTF8(), &info) != 0)
    {
        error = "cannot find " + path;
        return;
    }
    if (! S_ISREG (info.st_mode))
    {
        error = path + " is not a regular file";
        return;
    }

    // O_NONBLOCK: should a FIFO have taken the file's place since, the open returns at once.
    const int opened = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (opened < 0)
    {
        error = "cannot open " + path + " (" + juce::String (std::strerror (errno)) + ")";
        return;
    }
    // The path may lead elsewhere since the first look; fstat describes what was really opened. It
    // also refills info, so the size taken below belongs to this descriptor.
    if (::fstat (opened, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (opened);
        error = path + " is not a regular file";
        return;
    }

    // Regular files never block; reading goes on in the ordinary mode.
    const int flags = ::fcntl (opened, F_GETFL);
    if (flags >= 0)
        ::fcntl (opened, F_SETFL, flags & ~O_NONBLOCK);

    // Set only after the checks have passed, since openedOk() and the destructor both go by it;
    // the refusal above closes its own descriptor.
    fd = opened;
    totalLength = (juce::int64) info.st_size;
}

RegularFileInputStream::~RegularFileInputStream()
{
    if (fd >= 0)
        ::close (fd);
}

int RegularFileInputStream::read (void* destBuffer, int maxBytesToRead)
{
    if (fd < 0 || destBuffer == nullptr || maxBytesToRead <= 0)
        return 0;

    // With a length of 100 and position 90, a request for 64 bytes becomes 10; at the end it
    // becomes 0 and the loop is skipped.
    const auto wanted =
        (size_t) juce::jmin ((juce::int64) maxBytesToRead, juce::jmax ((juce::int64) 0, totalLength - position));
    size_t done = 0;
    while (done < wanted)
    {
        // pread takes an explicit offset and leaves the descriptor's own alone, so position is the
        // only one to maintain. It may deliver less than asked, hence the loop.
        const auto n = ::pread (fd, static_cast<char*> (destBuffer) + done, wanted - done,
                                (off_t) (position + (juce::int64) done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file is now shorter than at opening; the bytes read so far are still
        // returned.
        if (n <= 0)
            break;
        done += (size_t) n;
    }
    position += (juce::int64) done;
    return (int) done;
}

bool RegularFileInputStream::setPosition (juce::int64 newPosition)
{
    if (fd < 0)
        return false;
    // A target outside the file is clamped and still reported as success: 150 in a 100-byte file
    // lands on 100.
    position = juce::jlimit ((juce::int64) 0, totalLength, newPosition);
    return true;
}
