#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <memory>
#include <set>

// Every cloud worker of the process runs inside this group. When the program (or the
// plug-in module) shuts down, the group cancels the requests still running and waits
// for the workers, so no worker runs code that is being unloaded.
class CloudJobGroup : public juce::DeletedAtShutdown
{
public:
    CloudJobGroup() = default;
    ~CloudJobGroup() override;

    static CloudJobGroup& shared();

    // Starts body on its own thread; false (nothing started) once the group is closing.
    bool launch (std::function<void()> body);

    // Requests register their streams so that cancelAll can stop them.
    void addStream (juce::WebInputStream* stream);
    void removeStream (juce::WebInputStream* stream);

    bool isClosing() const noexcept { return state->closing.load(); }

    // Stops accepting work, cancels every running request and waits for the workers
    // (at most timeoutMs). True when all of them have ended.
    bool closeAndWait (int timeoutMs);

    // The same, but afterwards the group takes work again (the last processor goes, and a
    // new one may come while the module stays loaded). True when all workers have ended.
    bool cancelRunningAndWait (int timeoutMs);

    int runningWorkers() const;

    JUCE_DECLARE_SINGLETON (CloudJobGroup, false)

private:
    // Shared with the workers, so a worker that ends while the group is being
    // destroyed still has its counter to release.
    struct State
    {
        std::mutex lock;
        std::condition_variable finished;
        std::set<juce::WebInputStream*> streams;
        int workers = 0;
        std::atomic<bool> closing{ false };
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    JUCE_DECLARE_NON_COPYABLE (CloudJobGroup)
};
