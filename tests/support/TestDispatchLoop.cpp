// The program library is built without modal loops (a plug-in must never block its host's
// event loop), so the framework's timed dispatch loop is not compiled into it. Test programs
// are built with JUCE_MODAL_LOOPS_PERMITTED and wait for posted messages with
// MessageManager::runDispatchLoopUntil; this is that function, with the framework's body.
#include <juce_events/juce_events.h>

#if JUCE_MODAL_LOOPS_PERMITTED && JUCE_LINUX
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);

bool MessageManager::runDispatchLoopUntil (int millisecondsToRunFor)
{
    jassert (isThisTheMessageThread());

    const auto endTime = Time::currentTimeMillis() + millisecondsToRunFor;

    while (quitMessageReceived.get() == 0)
    {
        JUCE_TRY
        {
            if (! dispatchNextMessageOnSystemQueue (millisecondsToRunFor >= 0))
                Thread::sleep (1);
        }
        JUCE_CATCH_EXCEPTION

        if (millisecondsToRunFor >= 0 && Time::currentTimeMillis() >= endTime)
            break;
    }

    return quitMessageReceived.get() == 0;
}
}
#endif
