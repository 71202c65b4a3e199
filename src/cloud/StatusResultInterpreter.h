#pragma once

#include "AnalysisError.h"
#include "StatusPollJob.h"
#include <optional>

// The message-thread decision on one status poll: show progress, report an error,
// load the result, or wait for the next poll. The editor's handler and the headless
// road both follow it.
struct StatusDecision
{
    enum class Action
    {
        keepPolling,    // nothing to report yet (a failed poll below the failure limit)
        showProgress,   // progress and statusText are set
        report,         // error is set; the analysis ends
        loadResult      // the track folder is ready; progress and statusText are set
    };

    Action action = Action::keepPolling;
    float progress = 0.0f;
    juce::String statusText;
    std::optional<AnalysisError> error;
};

namespace StatusResultInterpreter
{
// pollFailures counts failed polls in a row and is updated here; failureLimit is
// the number of failures that ends the analysis (5 in the product). A poll failed when
// it got no answer, a status other than 200, or a body that is not a JSON object.
StatusDecision interpret (const StatusPollResult& result, int& pollFailures, int failureLimit);

// More than limitMs since polling started (startMs 0 = not started).
bool pollingTimedOut (juce::int64 pollStartMs, juce::int64 nowMs, juce::int64 limitMs);

// The song title after a result: the song folder's name, else the service's name
// without an eight-digit hexadecimal prefix and its "_".
juce::String songTitle (const juce::File& trackFolder, const juce::String& serviceName);
}
