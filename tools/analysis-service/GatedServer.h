#pragma once

#include <httplib.h>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An httplib server whose connections wait for their request headers outside the worker
// threads. One gate thread watches every connection that has not yet sent a whole request
// head (new ones, and kept-alive ones between requests): a connection gets headerDeadline
// to send it, at most maxWaiting connections wait at once (beyond that the one waiting
// longest is closed), and only a connection whose head has arrived takes a worker. So
// clients that open connections and drip their headers, or never send them, cannot keep
// the workers from answering anyone else.
class GatedServer : public httplib::Server
{
public:
    struct Options
    {
        std::chrono::milliseconds headerDeadline{ 5000 };
        size_t maxWaiting = 256;
        size_t workers =
            std::max (8u, std::thread::hardware_concurrency() > 0 ? std::thread::hardware_concurrency() - 1 : 0u);
        size_t maxHeadBytes = 64 * 1024;
    };

    explicit GatedServer (Options options);
    ~GatedServer() override;

    // Ends the gate and the workers: call after listen_after_bind has returned (stop()
    // from any thread makes it return). Connections still waiting are closed.
    void shutdownGate();

private:
    struct Connection
    {
        socket_t socket = INVALID_SOCKET;
        std::string head;   // bytes read, not yet handed over
        std::chrono::steady_clock::time_point deadline;
        size_t requestsServed = 0;
    };

    bool process_and_close_socket (socket_t sock) override;

    void admit (Connection connection);
    void gateLoop();
    void workerLoop();
    void serve (Connection connection);
    void wake();
    static void closeSocket (socket_t sock);

    Options options;
    int wakeRead = -1, wakeWrite = -1;

    std::mutex lock;
    std::condition_variable readyChanged;
    std::vector<Connection> arriving;   // handed to the gate, not yet watched
    std::deque<Connection> ready;       // whole heads, waiting for a worker
    bool ending = false;

    std::thread gate;
    std::vector<std::thread> workerThreads;
};
