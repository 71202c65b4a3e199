#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Every background worker of the program (waveform overview, library scan, library tempo
// writes) runs through this process-wide registry, so that no worker thread outlives the
// module: when the last processor goes, the running workers are told to stop and are
// waited for. Nothing is ever detached.
class WorkerRegistry
{
public:
    static WorkerRegistry& instance();

    // Starts a worker; the flag it gets turns true when it must stop. Finished workers
    // are joined on the way. False when the thread could not be started.
    bool launch (std::function<void (const std::atomic<bool>& cancelled)> work);

    // Tells every running worker to stop and waits for all of them.
    void cancelAndJoinAll();

    // Waits until every worker started so far has finished on its own.
    void joinAll();

    // Number of workers not yet joined (finished ones included until the next launch).
    int workerCount() const;

    // Held by every processor: the last one to go stops and joins the workers, after
    // running its own shutdown step (it stops workers kept elsewhere, such as requests).
    class ProcessorScope
    {
    public:
        explicit ProcessorScope (std::function<void()> whenLastGoes = {});
        ~ProcessorScope();
        ProcessorScope (const ProcessorScope&) = delete;
        ProcessorScope& operator= (const ProcessorScope&) = delete;

    private:
        std::function<void()> whenLastGoes;
    };

    ~WorkerRegistry();

private:
    WorkerRegistry() = default;

    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void joinFinished (std::vector<std::thread>& toJoin);

    mutable std::mutex lock;
    std::vector<Worker> workers;
    std::atomic<bool> cancelled{ false };
    int processorCount = 0;
};
