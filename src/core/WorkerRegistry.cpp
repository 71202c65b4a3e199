/*
 * Runs each job on its own thread and sees that the threads are joined. launch adds a worker and
 * clears out finished ones; cancelAndJoinAll raises the flag that the jobs are given, waits, then
 * lowers it so the registry can be used again. Each ProcessorScope counts as one user, and the
 * last to go triggers that stop. One mutex guards the worker list and the count.
 */
#include "core/WorkerRegistry.h"
#include <system_error>

WorkerRegistry& WorkerRegistry::instance()
{
    static WorkerRegistry registry;
    return registry;
}

WorkerRegistry::~WorkerRegistry()
{
    cancelAndJoinAll();
}

// The caller must hold the lock. Finished threads are only moved out, to be joined after it is
// released. erase already returns the next element, so only the other branch advances.
void WorkerRegistry::joinFinished (std::vector<std::thread>& toJoin)
{
    for (auto it = workers.begin(); it != workers.end();)
    {
        if (it->finished->load())
        {
            toJoin.push_back (std::move (it->thread));
            it = workers.erase (it);
        }
        else
        {
            ++it;
        }
    }
}

bool WorkerRegistry::launch (std::function<void (const std::atomic<bool>&)> work)
{
    std::vector<std::thread> toJoin;
    bool started = false;
    {
        std::lock_guard<std::mutex> guard (lock);
        joinFinished (toJoin);

        // Shared by the thread and its list entry, so it lives until both have let go of it.
        auto finished = std::make_shared<std::atomic<bool>> (false);
        try
        {
            std::thread thread (
                [this, finished, work = std::move (work)]
                {
                    work (cancelled);
                    // Set after the job returns, so joining a worker marked finished is brief.
                    finished->store (true);
                });
            workers.push_back ({ std::move (thread), finished });
            started = true;
        }
        catch (const std::system_error&)
        {
            // No thread could be started: the job does not run and the caller gets false.
            started = false;
        }
    }

    for (auto& t : toJoin)
        t.join();
    return started;
}

void WorkerRegistry::cancelAndJoinAll()
{
    std::vector<Worker> running;
    {
        std::lock_guard<std::mutex> guard (lock);
        cancelled.store (true);
        // Taking the list out under the lock lets the joins run without it, so launch need not
        // wait for these jobs.
        running.swap (workers);
    }

    for (auto& w : running)
        if (w.thread.joinable())
            w.thread.join();

    // Held to the end, so no launch can slip in between the last join and the lowering of the
    // flag.
    std::lock_guard<std::mutex> guard (lock);
    // Workers launched while we waited were started after the stop was asked: they
    // see the flag too and are joined here before it is lowered again.
    std::vector<Worker> late;
    late.swap (workers);
    for (auto& w : late)
        if (w.thread.joinable())
            w.thread.join();
    cancelled.store (false);
}

// Leaves the flag alone and waits for jobs to end by themselves; workers launched during the wait
// are not joined.
void WorkerRegistry::joinAll()
{
    std::vector<Worker> running;
    {
        std::lock_guard<std::mutex> guard (lock);
        running.swap (workers);
    }

    for (auto& w : running)
        if (w.thread.joinable())
            w.thread.join();
}

int WorkerRegistry::workerCount() const
{
    // Includes finished workers that no later call has cleared out yet.
    std::lock_guard<std::mutex> guard (lock);
    return (int) workers.size();
}

WorkerRegistry::ProcessorScope::ProcessorScope (std::function<void()> onLast)
    : whenLastGoes (std::move (onLast))
{
    auto& registry = instance();
    std::lock_guard<std::mutex> guard (registry.lock);
    ++registry.processorCount;
}

WorkerRegistry::ProcessorScope::~ProcessorScope()
{
    auto& registry = instance();
    bool last = false;
    {
        std::lock_guard<std::mutex> guard (registry.lock);
        // Decided under the lock, so two scopes ending together cannot both see zero.
        last = --registry.processorCount == 0;
    }
    if (last)
    {
        // Runs before the workers are told to stop, and outside the lock.
        if (whenLastGoes)
            whenLastGoes();
        registry.cancelAndJoinAll();
    }
}
