#pragma once

#include "AnalysisJobToken.h"
#include <juce_events/juce_events.h>
#include <functional>

// Posting a worker's result to the message thread. The message runs its handler only
// when the window that started the job still exists and the job's generation is still
// the current one; otherwise it does nothing.
namespace CloudMessagePoster
{
    template <typename Event>
    std::function<void (const Event&)> forGeneration (AnalysisJobTokenPtr token, long long generation,
                                                      std::function<void (const Event&)> handler)
    {
        return [token, generation, handler] (const Event& event)
        {
            juce::MessageManager::callAsync ([token, generation, handler, event]
            {
                if (token != nullptr && ! token->isStale (generation))
                    handler (event);
            });
        };
    }

    // For results without a generation (update check, connection test): only the
    // owner's existence is tested.
    template <typename Event>
    std::function<void (const Event&)> whileAlive (AnalysisJobTokenPtr token, std::function<void (const Event&)> handler)
    {
        return [token, handler] (const Event& event)
        {
            juce::MessageManager::callAsync ([token, handler, event]
            {
                if (token != nullptr && token->isAlive())
                    handler (event);
            });
        };
    }
}
