/*
 * Accepted sockets pass through three stages: admit puts them in arriving, the gate thread moves
 * them to its own waiting list and reads until the blank line that ends a request head, and a
 * worker takes them from ready and answers one request. A connection that stays open goes back
 * through admit, so the cycle repeats per request. The lock guards arriving, ready and ending,
 * while waiting belongs to the gate thread alone. A pipe wakes the gate out of poll, and a
 * condition variable wakes the workers. Shutdown sets ending, joins the threads, then closes what
 * is still queued.
 */
#include "GatedServer.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// The listening loop hands each accepted socket to the queue; this one runs the hand-over
// at once on the listening thread, which only passes the socket to the gate.
class InlineQueue : public httplib::TaskQueue
{
public:
    void enqueue (std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

// Waits until the socket has an event or the time is up. The two parts of the time-out add up in
// milliseconds, so 5 s and 250000 us give 5250. Errors and hang-ups also count as true, which
// leaves it to the following recv or send to report them.
bool waitFor (socket_t sock, short events, time_t sec, time_t usec)
{
    pollfd p{ sock, events, 0 };
    const auto ms = (int) (sec * 1000 + usec / 1000);
    for (;;)
    {
        const int n = ::poll (&p, 1, ms);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0;
    }
}

void addressOf (const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
    {
        const auto& a = reinterpret_cast<const sockaddr_in&> (address);
        ::inet_ntop (AF_INET, &a.sin_addr, text, sizeof (text));
        port = ntohs (a.sin_port);
    }
    else if (address.ss_family == AF_INET6)
    {
        const auto& a = reinterpret_cast<const sockaddr_in6&> (address);
        ::inet_ntop (AF_INET6, &a.sin6_addr, text, sizeof (text));
        port = ntohs (a.sin6_port);
    }
    // For any other address family, text is still all zeros, so ip becomes empty and port keeps
    // the caller's value.
    ip = text;
}

// A connection's stream for one request: first the bytes the gate has already read, then
// the socket, with the server's read and write time-outs.
class GatedStream : public httplib::Stream
{
public:
    GatedStream (socket_t s, std::string head, time_t rs, time_t rus, time_t ws, time_t wus)
        : sock (s)
        , buffered (std::move (head))
        , readSec (rs)
        , readUsec (rus)
        , writeSec (ws)
        , writeUsec (wus)
    {
    }

    using httplib::Stream::write;

    bool is_readable() const override
    {
        return position < buffered.size() || waitFor (sock, POLLIN, readSec, readUsec);
    }

    bool is_writable() const override { return waitFor (sock, POLLOUT, writeSec, writeUsec); }

    ssize_t read (char* ptr, size_t size) override
    {
        // Buffered bytes are returned on their own, even if fewer than size, so a read never waits
        // on the socket while the gate's bytes are unread.
        if (position < buffered.size())
        {
            const auto n = std::min (size, buffered.size() - position);
            std::memcpy (ptr, buffered.data() + position, n);
            position += n;
            return (ssize_t) n;
        }
        if (! waitFor (sock, POLLIN, readSec, readUsec))
            return -1;
        for (;;)
        {
            const auto n = ::recv (sock, ptr, size, 0);
            if (n < 0 && errno == EINTR)
                continue;
            return n;
        }
    }

    ssize_t write (const char* ptr, size_t size) override
    {
        if (! is_writable())
            return -1;
        for (;;)
        {
            // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
            // would by default end the whole process.
            const auto n = ::send (sock, ptr, size, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            return n;
        }
    }

    void get_remote_ip_and_port (std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof (address);
        if (::getpeername (sock, reinterpret_cast<sockaddr*> (&address), &length) == 0)
            addressOf (address, ip, port);
    }

    void get_local_ip_and_port (std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof (address);
        if (::getsockname (sock, reinterpret_cast<sockaddr*> (&address), &length) == 0)
            addressOf (address, ip, port);
    }

    socket_t socket() const override { return sock; }

    // Bytes read ahead that belong to the next request on this connection.
    std::string leftover() const { return buffered.substr (std::min (position, buffered.size())); }

private:
    socket_t sock;
    std::string buffered;
    size_t position = 0;
    time_t readSec, readUsec, writeSec, writeUsec;
};

// Looks for the empty line that ends a head, with or without carriage returns. The search steps
// back two bytes because the three-byte ending may be split across reads: with 17 bytes held,
// ending in CR LF CR, and a final LF arriving, it starts at 15 and finds the match there.
bool hasWholeHead (const std::string& head, size_t from)
{
    from = from > 2 ? from - 2 : 0;
    return head.find ("\n\r\n", from) != std::string::npos || head.find ("\n\n", from) != std::string::npos;
}
}

GatedServer::GatedServer (Options o)
    : options (o)
{
    int fds[2] = { -1, -1 };
    // Both ends are non-blocking, so the gate can drain the pipe until it is empty and a full pipe
    // never holds up wake. If the pipe can't be made, the descriptors stay -1, which poll ignores,
    // and the gate notices changes when its time-out of about a second runs out.
    if (::pipe2 (fds, O_NONBLOCK | O_CLOEXEC) == 0)
    {
        wakeRead = fds[0];
        wakeWrite = fds[1];
    }
    new_task_queue = [] { return new InlineQueue(); };
    gate = std::thread ([this] { gateLoop(); });
    // At least one worker starts even when options.workers is 0; otherwise whole heads would stay
    // in ready unanswered.
    for (size_t i = 0; i < std::max<size_t> (1, options.workers); ++i)
        workerThreads.emplace_back ([this] { workerLoop(); });
}

GatedServer::~GatedServer()
{
    shutdownGate();
}

void GatedServer::shutdownGate()
{
    {
        std::lock_guard<std::mutex> guard (lock);
        // Set under the lock so that a worker can't check the condition, miss the change and then
        // sleep through the notification.
        ending = true;
    }
    wake();
    readyChanged.notify_all();
    if (gate.joinable())
        gate.join();
    for (auto& t : workerThreads)
        if (t.joinable())
            t.join();
    // The queues are emptied only after every thread has been joined, since a worker finishing a
    // request may still call admit.
    workerThreads.clear();

    std::lock_guard<std::mutex> guard (lock);
    for (auto& c : arriving)
        closeSocket (c.socket);
    arriving.clear();
    for (auto& c : ready)
        closeSocket (c.socket);
    ready.clear();
    if (wakeRead >= 0)
        ::close (wakeRead);
    if (wakeWrite >= 0)
        ::close (wakeWrite);
    // With the descriptors back at -1 and the lists empty, a second call does nothing, which
    // matters because the destructor calls this again after an explicit shutdown.
    wakeRead = wakeWrite = -1;
}

// Takes over the accepted socket and returns at once without closing it; from here on the gate or
// a worker closes it. The header deadline starts now.
bool GatedServer::process_and_close_socket (socket_t sock)
{
    Connection connection;
    connection.socket = sock;
    connection.deadline = std::chrono::steady_clock::now() + options.headerDeadline;
    admit (std::move (connection));
    return true;
}

void GatedServer::admit (Connection connection)
{
    {
        std::lock_guard<std::mutex> guard (lock);
        if (! ending)
        {
            arriving.push_back (std::move (connection));
            // Marks the socket as passed on. If ending was already set, it keeps its value and is
            // closed below, so no socket is queued after shutdown has begun.
            connection.socket = INVALID_SOCKET;
        }
    }
    if (connection.socket != INVALID_SOCKET)
        closeSocket (connection.socket);
    wake();
}

void GatedServer::wake()
{
    if (wakeWrite >= 0)
    {
        const char c = 0;
        // The result can be ignored: if the pipe is full, unread bytes are already there to wake
        // the gate.
        [[maybe_unused]] const auto n = ::write (wakeWrite, &c, 1);
    }
}

void GatedServer::closeSocket (socket_t sock)
{
    if (sock == INVALID_SOCKET)
        return;
    ::shutdown (sock, SHUT_RDWR);
    ::close (sock);
}

void GatedServer::gateLoop()
{
    std::vector<Connection> waiting;
    std::vector<pollfd> polled;
    std::vector<char> buffer (16384);

    const auto handOver = [this] (Connection c)
    {
        {
            std::lock_guard<std::mutex> guard (lock);
            ready.push_back (std::move (c));
        }
        readyChanged.notify_one();
    };

    for (;;)
    {
        {
            std::lock_guard<std::mutex> guard (lock);
            if (ending)
                break;
            for (auto& c : arriving)
            {
                // A kept-alive connection may bring the next request's head with it.
                if (! c.head.empty() && hasWholeHead (c.head, 0))
                {
                    // Queued directly rather than through handOver, which would take the lock this
                    // thread already holds and deadlock.
                    ready.push_back (std::move (c));
                    readyChanged.notify_one();
                }
                else
                    waiting.push_back (std::move (c));
            }
            arriving.clear();
        }

        // Too many waiting: the ones that have waited longest give way.
        while (waiting.size() > options.maxWaiting)
        {
            // Every connection gets the same headerDeadline on admission, so the earliest deadline
            // marks the longest wait.
            auto oldest =
                std::min_element (waiting.begin(), waiting.end(),
                                  [] (const Connection& a, const Connection& b) { return a.deadline < b.deadline; });
            closeSocket (oldest->socket);
            waiting.erase (oldest);
        }

        const auto now = std::chrono::steady_clock::now();
        // The poll lasts until the nearest deadline, but no longer than about a second.
        auto next = now + std::chrono::seconds (1);
        for (auto i = waiting.size(); i-- > 0;)
        {
            if (waiting[i].deadline <= now)
            {
                closeSocket (waiting[i].socket);
                waiting.erase (waiting.begin() + (std::ptrdiff_t) i);
            }
            else
                next = std::min (next, waiting[i].deadline);
        }

        polled.clear();
        polled.push_back ({ wakeRead, POLLIN, 0 });
        for (const auto& c : waiting)
            polled.push_back ({ c.socket, POLLIN, 0 });
        // The cast drops part of a millisecond, so one is added; otherwise poll could return just
        // before the deadline and spin with a zero time-out.
        const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds> (next - now).count() + 1;
        if (::poll (polled.data(), (nfds_t) polled.size(), (int) timeout) < 0 && errno != EINTR)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));

        if (polled[0].revents != 0)
        {
            char drain[64];
            while (::read (wakeRead, drain, sizeof (drain)) > 0)
            {
            }
        }

        // From the back, so erasing keeps the indexes of polled valid.
        for (auto i = waiting.size(); i-- > 0;)
        {
            // Slot 0 holds the wake pipe, so waiting[i] matches polled[i + 1]. Hang-ups and errors
            // pass this test too and show up in the recv below.
            if (polled[i + 1].revents == 0)
                continue;
            auto& c = waiting[i];
            // Space left in the head, never below zero: with a limit of 65536 and 65000 bytes
            // held, 536 more may be read. At zero room recv is skipped, so errno is stale, which
            // is why the retry test below also asks for room > 0.
            const auto room = options.maxHeadBytes - std::min (options.maxHeadBytes, c.head.size());
            const auto n =
                room == 0 ? -1 : ::recv (c.socket, buffer.data(), std::min (room, buffer.size()), MSG_DONTWAIT);
            if (n < 0 && room > 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (n <= 0)
            {
                // Closed by the client, an error, or a head larger than any request of ours.
                closeSocket (c.socket);
                waiting.erase (waiting.begin() + (std::ptrdiff_t) i);
                continue;
            }
            const auto before = c.head.size();
            c.head.append (buffer.data(), (size_t) n);
            if (hasWholeHead (c.head, before))
            {
                handOver (std::move (c));
                waiting.erase (waiting.begin() + (std::ptrdiff_t) i);
            }
        }
    }

    // This list is local to the gate thread, so shutdownGate can't reach these sockets and they
    // must be closed here.
    for (auto& c : waiting)
        closeSocket (c.socket);
}

void GatedServer::workerLoop()
{
    for (;;)
    {
        Connection connection;
        {
            std::unique_lock<std::mutex> guard (lock);
            readyChanged.wait (guard, [this] { return ending || ! ready.empty(); });
            // Ending is tested before the queue, so heads still in ready at shutdown are left
            // unanswered for shutdownGate to close.
            if (ending)
                return;
            connection = std::move (ready.front());
            ready.pop_front();
        }
        // Runs with the lock released, so other workers can take connections meanwhile and admit
        // can lock again.
        serve (std::move (connection));
    }
}

void GatedServer::serve (Connection connection)
{
    GatedStream stream (connection.socket, std::move (connection.head), read_timeout_sec_, read_timeout_usec_,
                        write_timeout_sec_, write_timeout_usec_);
    // True for the last request allowed on this connection: with a maximum of 5, that is when 4
    // have been served already.
    const bool last = connection.requestsServed + 1 >= keep_alive_max_count_;
    bool closedByClient = false;
    const bool answered = process_request (stream, last, closedByClient, nullptr);
    if (! answered || closedByClient || last)
    {
        closeSocket (connection.socket);
        return;
    }

    // Between requests a kept-alive connection waits at the gate again, not on a worker.
    Connection next;
    next.socket = connection.socket;
    // A client may send its next request early; those bytes have already left the socket, so they
    // must travel with the connection or be lost.
    next.head = stream.leftover();
    next.requestsServed = connection.requestsServed + 1;
    next.deadline = std::chrono::steady_clock::now() + options.headerDeadline;
    admit (std::move (next));
}
