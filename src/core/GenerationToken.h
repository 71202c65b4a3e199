#pragma once

#include <atomic>
#include <memory>

// What a worker may know of the object that started it: the current generation of its
// requests and whether the object still exists. The owner keeps one and hands out shared
// references; it advances the generation to make running work stale and marks the token
// gone in its destructor.
class GenerationToken
{
public:
    long long current() const noexcept { return generation.load(); }
    long long advance() noexcept { return ++generation; }
    void markGone() noexcept { alive = false; }
    bool isAlive() const noexcept { return alive.load(); }

    // Work started with `jobGeneration` must stop, and its result be dropped, once this is true.
    bool isStale (long long jobGeneration) const noexcept
    {
        return ! alive.load() || generation.load() != jobGeneration;
    }

private:
    std::atomic<long long> generation{ 0 };
    std::atomic<bool> alive{ true };
};

using GenerationTokenPtr = std::shared_ptr<GenerationToken>;
