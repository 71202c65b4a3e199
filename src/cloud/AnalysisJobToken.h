#pragma once

#include <atomic>
#include <memory>

// What a cloud worker may know of the window that started it: the current analysis
// generation and whether the window still exists. The editor owns one and hands out
// shared references; it advances the generation to make running jobs stale and marks
// the token dead in its destructor.
class AnalysisJobToken
{
public:
    long long current() const noexcept { return generation.load(); }
    long long advance() noexcept { return ++generation; }
    void markGone() noexcept { alive = false; }
    bool isAlive() const noexcept { return alive.load(); }

    // A job started with `jobGeneration` must stop once this is true.
    bool isStale (long long jobGeneration) const noexcept { return ! alive.load() || generation.load() != jobGeneration; }

private:
    std::atomic<long long> generation { 0 };
    std::atomic<bool> alive { true };
};

using AnalysisJobTokenPtr = std::shared_ptr<AnalysisJobToken>;
