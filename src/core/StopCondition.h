#pragma once

#include "core/GenerationToken.h"
#include <atomic>
#include <utility>

// When a worker's job gives up: its worker was cancelled, or the request it serves went stale
// (its owner started a newer one, or has gone). A default-made condition never holds.
class StopCondition
{
public:
    StopCondition() = default;
    // `workerCancelled` must outlive the condition; `ownerToken` may be null (no owner to ask).
    StopCondition (const std::atomic<bool>& workerCancelled, GenerationTokenPtr ownerToken, long long jobGeneration)
        : cancelled (&workerCancelled)
        , token (std::move (ownerToken))
        , generation (jobGeneration)
    {
    }

    bool holds() const noexcept
    {
        return (cancelled != nullptr && cancelled->load()) || (token != nullptr && token->isStale (generation));
    }

private:
    const std::atomic<bool>* cancelled = nullptr;
    GenerationTokenPtr token;
    long long generation = 0;
};
