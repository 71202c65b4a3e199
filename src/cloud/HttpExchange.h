#pragma once

#include <juce_core/juce_core.h>

class CloudJobGroup;

// One HTTP request of the cloud client.
struct HttpRequest
{
    juce::String method = "GET";
    juce::String address;   // sent exactly as given (pre-signed addresses stay intact)
    juce::String headers;   // extra header lines, each ending in "\r\n"
    juce::MemoryBlock body;
    bool sendBody = false;
    int timeoutMs = 10000;            // connection and stall limit
    int deadlineMs = 15000;           // the whole request, reading included
    juce::File saveTo;                // when set, the answer body goes into this file
    CloudJobGroup* group = nullptr;   // nullptr = the process-wide group
};

struct HttpResponse
{
    bool opened = false;           // a stream opened (an HTTP answer arrived)
    int status = 0;                // 0 = no HTTP answer
    juce::String body;             // when not saved to a file
    bool refusedAddress = false;   // the address breaks the address policy; nothing was sent
    bool deadlinePassed = false;
    bool saveFailed = false;   // saveTo could not be opened
    juce::int64 bytesRead = 0;
};

// Performs the request on the calling thread. Never throws; failures are in the response.
HttpResponse performHttpRequest (const HttpRequest& request);
