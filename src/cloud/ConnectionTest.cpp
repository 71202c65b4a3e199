/*
 * Asks the service for /status once and counts only an opened answer with status 200 as reachable.
 */
#include "ConnectionTest.h"
#include "HttpExchange.h"

namespace ConnectionTest
{
bool isReachable (const juce::String& address, const ServiceTimeouts& timeouts)
{
    auto base = address.trim();
    if (base.isEmpty())
        return false;
    // "host//" becomes "host", so the joined path has one slash.
    while (base.endsWithChar ('/'))
        base = base.dropLastCharacters (1);

    HttpRequest request;
    request.address = base + "/status";
    request.timeoutMs = timeouts.connectionTestMs;
    request.deadlineMs = timeouts.connectionTestMs + timeouts.deadlineMarginMs;
    const auto answer = performHttpRequest (request);
    return answer.opened && answer.status == 200;
}
}
