/*
 * Forks the children, holds them at a pipe until the parent has finished forking, and collects how
 * each one ended. Closing the parent's write end is the start signal; the parent then polls until
 * all have ended or the time is up.
 */
#include "support/ChildProcesses.h"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

std::vector<int> runInChildProcesses (int count, const std::function<int (int index)>& body, int timeoutMs)
{
    // A child that could not be forked keeps this -1, as do all of them if the pipe fails.
    std::vector<int> codes ((size_t) count, -1);
    std::vector<pid_t> children ((size_t) count, -1);

    int gate[2] = { -1, -1 };
    if (::pipe (gate) != 0)
        return codes;

    for (int i = 0; i < count; ++i)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::close (gate[1]);
            // The child's own write end is closed by now; if it stayed open, the read would never
            // return 0.
            char c = 0;
            // The parent closes its end once every child exists: the read then returns 0.
            while (::read (gate[0], &c, 1) < 0 && errno == EINTR)
            {
            }
            const int code = body (i);
            ::_exit (code & 0xff);
        }
        children[(size_t) i] = child;
    }
    ::close (gate[0]);
    ::close (gate[1]);

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    int running = 0;
    for (auto pid : children)
        running += pid > 0 ? 1 : 0;
    while (running > 0 && std::chrono::steady_clock::now() < giveUp)
    {
        for (int i = 0; i < count; ++i)
        {
            auto& pid = children[(size_t) i];
            if (pid <= 0)
                continue;
            int status = 0;
            if (::waitpid (pid, &status, WNOHANG) == pid)
            {
                codes[(size_t) i] = WIFEXITED (status) ? WEXITSTATUS (status) : -2;
                // Marks the child as collected, so it is neither waited for again nor killed
                // below.
                pid = -1;
                --running;
            }
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    for (auto pid : children)
        if (pid > 0)
        {
            ::kill (pid, SIGKILL);
            int status = 0;
            ::waitpid (pid, &status, 0);
        }
    return codes;
}
