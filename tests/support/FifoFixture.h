#pragma once

// A FIFO in a test's folder that can never block the test for good. The fixture keeps the
// FIFO open for reading and writing itself (which Linux allows without waiting), so code under
// test that wrongly opens it returns from the open; should that code then wait in a read,
// release() closes the fixture's end, the read sees the end of the data, and the test goes on
// to report the fault. The FIFO is removed when the fixture goes.
#include <juce_core/juce_core.h>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

class FifoFixture
{
public:
    explicit FifoFixture (const juce::File& where)
        : file (where)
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
    template<typename Fn>
    bool returnsWithin (std::chrono::seconds limit, Fn&& fn)
    {
        auto done = std::async (std::launch::async, std::forward<Fn> (fn));
        if (done.wait_for (limit) == std::future_status::ready)
            return true;
        release();
        done.wait();
        return false;
    }

    // For code that must run on the calling thread (the message thread): while the guard
    // lives, the FIFO is released once the time has passed, so a blocked call returns;
    // fired() then tells the test that it blocked.
    class Watchdog
    {
    public:
        Watchdog (FifoFixture& f, std::chrono::seconds limit)
            : thread (
                [this, &f, limit]
                {
                    std::unique_lock<std::mutex> lock (mutex);
                    if (! wake.wait_for (lock, limit, [this] { return finished; }))
                    {
                        firedFlag = true;
                        f.release();
                    }
                })
        {
        }
        ~Watchdog() { stop(); }
        bool fired()
        {
            stop();
            return firedFlag;
        }

    private:
        void stop()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                finished = true;
            }
            wake.notify_all();
            if (thread.joinable())
                thread.join();
        }
        std::mutex mutex;
        std::condition_variable wake;
        bool finished = false;
        std::atomic<bool> firedFlag{ false };
        std::thread thread;
    };

private:
    juce::File file;
    bool made = false;
    int fd = -1;
};
