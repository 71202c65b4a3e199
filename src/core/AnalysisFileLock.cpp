#include "core/AnalysisFileLock.h"

#if ! JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

juce::CriticalSection& getAnalysisFileLock()
{
    static juce::CriticalSection lock;
    return lock;
}

AnalysisFileLock::AnalysisFileLock (const juce::File& trackFolder, int timeoutMs)
    : processLock (getAnalysisFileLock())
{
#if JUCE_WINDOWS
    // A named mutex per folder: the name is the folder's path, case-folded as the file
    // system compares it.
    const auto key = trackFolder.getFullPathName().toLowerCase();
    namedLock =
        std::make_unique<juce::InterProcessLock> ("ZORVEL_analysis_" + juce::String::toHexString (key.hashCode64()));
    failed = ! namedLock->enter (timeoutMs);
    if (failed)
        namedLock.reset();
#else
    folderHandle = ::open (trackFolder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderHandle < 0)
        return;

    // flock locks belong to the open folder handle: two processes (or two handles of one)
    // exclude each other, and the kernel drops the lock when a holder dies.
    const auto giveUp = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    for (;;)
    {
        if (::flock (folderHandle, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
        {
            // A file system without these locks: only this process's writers are kept apart.
            ::close (folderHandle);
            folderHandle = -1;
            return;
        }
        if (juce::Time::getMillisecondCounter() >= giveUp)
        {
            ::close (folderHandle);
            folderHandle = -1;
            failed = true;
            return;
        }
        juce::Thread::sleep (2);
    }
#endif
}

AnalysisFileLock::~AnalysisFileLock()
{
#if JUCE_WINDOWS
    if (namedLock != nullptr)
        namedLock->exit();
#else
    if (folderHandle >= 0)
    {
        ::flock (folderHandle, LOCK_UN);
        ::close (folderHandle);
    }
#endif
}
