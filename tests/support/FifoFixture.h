#pragma once

// A FIFO in a test's folder that can never block the test for good. The fixture keeps the
// FIFO open for reading and writing itself (which Linux allows without waiting), so code under
// test that wrongly opens it returns from the open; should that code then wait in a read,
// release() closes the fixture's end, the read sees the end of the data, and the test goes on
// to report the fault. The FIFO is removed when the fixture goes.
#include <juce_core/juce_core.h>
#include <gtest/gtest.h>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

class FifoFixture
{
public:
    explicit FifoFixture (const juce::File& where) : file (where)
    {
        file.deleteFile();
        made = ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
        if (made)
            fd = ::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }

    ~FifoFixture()
    {
        release();
        if (made)
            ::unlink (file.getFullPathName().toRawUTF8());
    }

    bool ok() const { return made && fd >= 0; }
    const juce::File& getFile() const { return file; }

    void release()
    {
        if (fd >= 0)
            ::close (fd);
        fd = -1;
    }

    // Runs fn on its own thread; true when it returned within the time. Otherwise the FIFO
    // is released so the call can end, and false comes back.
    template <typename Fn>
    bool returnsWithin (std::chrono::seconds limit, Fn&& fn)
    {
        auto done = std::async (std::launch::async, std::forward<Fn> (fn));
        if (done.wait_for (limit) == std::future_status::ready)
            return true;
        release();
        done.wait();
        return false;
    }

private:
    juce::File file;
    bool made = false;
    int fd = -1;
};
