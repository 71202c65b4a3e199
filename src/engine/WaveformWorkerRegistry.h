#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Every background worker of the waveform overview runs through this process-wide
// registry, so that no worker thread outlives the module: when the last processor goes,
// the running workers are told to stop and are waited for.
class WaveformWorkerRegistry
{
public:
    static WaveformWorkerRegistry& instance();

    // Starts a worker; the flag it gets turns true when it must stop. Finished workers
    // are joined on the way. False when the thread could not be started.
    bool launch (std::function<void (const std::atomic<bool>& cancelled)> work);

    // Tells every running worker to stop and waits for all of them.
    void cancelAndJoinAll();

    // Waits until every worker started so far has finished on its own.
    void joinAll();

    // Number of workers not yet joined (finished ones included until the next launch).
    int workerCount() const;

    // Held by every processor: the last one to go stops and joins the workers.
    class ProcessorScope
    {
    public:
        ProcessorScope();
        ~ProcessorScope();
        ProcessorScope (const ProcessorScope&) = delete;
        ProcessorScope& operator= (const ProcessorScope&) = delete;
    };

    ~WaveformWorkerRegistry();

private:
    WaveformWorkerRegistry() = default;

    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void joinFinished (std::vector<std::thread>& toJoin);

    mutable std::mutex lock;
    std::vector<Worker> workers;
    std::atomic<bool> cancelled { false };
    int processorCount = 0;
};
