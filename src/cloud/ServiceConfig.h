#pragma once

#include <juce_core/juce_core.h>
#include "HttpExchange.h"

// Time limits of the analysis road. The defaults are the product's; tests shorten them.
struct ServiceTimeouts
{
    int ticketMs = 10000;
    int uploadMs = 600000;
    int processMs = 60000;
    int statusMs = 15000;
    int downloadMs = 60000;
    int updateCheckMs = 4000;
    int connectionTestMs = 8000;

    // Besides the stall limits, no request may run longer than its time-out plus this
    // margin in all (connecting, sending and reading included).
    int deadlineMarginMs = 5000;

    // Polling: one poll about every pollIntervalMs; the analysis fails after
    // pollLimitMs since polling began or after pollFailureLimit failed polls in a row.
    int pollIntervalMs = 1000;
    juce::int64 pollLimitMs = 600000;
    int pollFailureLimit = 5;
};

// Where the analysis service lives and how the program proves who it is.
struct ServiceConfig
{
    juce::String baseUrl;   // no trailing "/"
    juce::String token;     // bearer token; empty = none
    ServiceTimeouts timeouts;

    // The build's default address, or ZORVEL_SERVICE_URL from the environment when set.
    static juce::String defaultBaseUrl();

    // The token from the setting when it is not blank, else from the environment
    // variable ZORVEL_SERVICE_TOKEN; never built into the program.
    static juce::String resolveToken (const juce::String& settingValue);

    static ServiceConfig make (const juce::String& baseUrl, const juce::String& settingToken = {});

    // "Authorization: Bearer ..." header line, empty without a token.
    juce::String authorisationHeader() const;

    // A JSON POST to one of the service's own endpoints (path begins with "/"), carrying
    // the token, with the given time-out and the overall deadline after it.
    HttpRequest jsonPost (const juce::String& path, const juce::String& json, int timeoutMs) const;
};
