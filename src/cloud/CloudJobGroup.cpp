/*
 * Counts running cloud workers and tracks the streams of their requests, so that shutdown can
 * cancel the transfers and wait for the count to reach zero. launch raises the count, and each
 * worker lowers it and signals after its body returns.
 */
#include "CloudJobGroup.h"

JUCE_IMPLEMENT_SINGLETON (CloudJobGroup)

CloudJobGroup::~CloudJobGroup()
{
    closeAndWait (30000);
    clearSingletonInstance();
}

CloudJobGroup& CloudJobGroup::shared()
{
    return *getInstance();
}

bool CloudJobGroup::launch (std::function<void()> body)
{
    {
        std::lock_guard<std::mutex> guard (state->lock);
        if (state->closing.load())
            return false;
        // Counted under the same lock as the closing test, before the thread exists, so
        // closeAndWait cannot miss a worker about to start.
        ++state->workers;
    }

    auto shared = state;
    const bool started = juce::Thread::launch (
        [shared, body = std::move (body)]
        {
            body();
            std::lock_guard<std::mutex> guard (shared->lock);
            --shared->workers;
            shared->finished.notify_all();
        });

    if (! started)
    {
        std::lock_guard<std::mutex> guard (state->lock);
        --state->workers;
        state->finished.notify_all();
    }
    return started;
}

void CloudJobGroup::addStream (juce::WebInputStream* stream)
{
    std::lock_guard<std::mutex> guard (state->lock);
    state->streams.insert (stream);
    // A stream added after closeAndWait went through the set would otherwise never be cancelled.
    if (state->closing.load())
        stream->cancel();
}

void CloudJobGroup::removeStream (juce::WebInputStream* stream)
{
    std::lock_guard<std::mutex> guard (state->lock);
    state->streams.erase (stream);
}

bool CloudJobGroup::closeAndWait (int timeoutMs)
{
    std::unique_lock<std::mutex> guard (state->lock);
    state->closing = true;
    for (auto* stream : state->streams)
        stream->cancel();
    // Waiting releases the lock, which workers need to lower the count.
    return state->finished.wait_for (guard, std::chrono::milliseconds (timeoutMs),
                                     [this] { return state->workers == 0; });
}

bool CloudJobGroup::cancelRunningAndWait (int timeoutMs)
{
    const bool ended = closeAndWait (timeoutMs);
    // Reopens even when the wait timed out.
    state->closing = false;
    return ended;
}

int CloudJobGroup::runningWorkers() const
{
    std::lock_guard<std::mutex> guard (state->lock);
    return state->workers;
}
