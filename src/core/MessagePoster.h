#pragma once

#include "core/GenerationToken.h"
#include <juce_events/juce_events.h>
#include <functional>

// The one way a worker hands a result to the message thread. The posted message runs its
// handler only when the owner that started the work still exists and, for generation
// posts, the work's generation is still the current one; otherwise it does nothing.
namespace MessagePoster
{
// Runs fn on the message thread, later: for posts that need no owner (or look after one
// themselves, as a deferred clean-up does).
inline void post (std::function<void()> fn)
{
    juce::MessageManager::callAsync (std::move (fn));
}

// Runs fn (target) on the message thread while the target that weak points at still
// exists; weak is a Component::SafePointer or a juce::WeakReference, both of which give
// nullptr once their object has gone.
template<typename WeakPointer, typename Fn>
void postTo (WeakPointer weak, Fn fn)
{
    post (
        [weak = std::move (weak), fn = std::move (fn)]() mutable
        {
            if (auto* target = weak.operator->())
                fn (*target);
        });
}

// Runs fn on the message thread unless the token is stale for generation by then.
inline void post (GenerationTokenPtr token, long long generation, std::function<void()> fn)
{
    post (
        [token = std::move (token), generation, fn = std::move (fn)]
        {
            if (token != nullptr && ! token->isStale (generation))
                fn();
        });
}

// Runs fn on the message thread while the token's owner exists.
inline void postWhileAlive (GenerationTokenPtr token, std::function<void()> fn)
{
    post (
        [token = std::move (token), fn = std::move (fn)]
        {
            if (token != nullptr && token->isAlive())
                fn();
        });
}

// A sender for a worker that reports events: each event is posted as above.
template<typename Event>
std::function<void (const Event&)> forGeneration (GenerationTokenPtr token, long long generation,
                                                  std::function<void (const Event&)> handler)
{
    return [token, generation, handler] (const Event& event)
    { post (token, generation, [handler, event] { handler (event); }); };
}

// The same for results without a generation (update check, connection test).
template<typename Event>
std::function<void (const Event&)> whileAlive (GenerationTokenPtr token, std::function<void (const Event&)> handler)
{
    return [token, handler] (const Event& event) { postWhileAlive (token, [handler, event] { handler (event); }); };
}
}
