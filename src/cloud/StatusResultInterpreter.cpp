#include "StatusResultInterpreter.h"
#include "core/SafeJson.h"

namespace StatusResultInterpreter
{
StatusDecision interpret (const StatusPollResult& result, int& pollFailures, int failureLimit)
{
    StatusDecision decision;

    const auto failedPoll = [&]
    {
        ++pollFailures;
        if (pollFailures >= failureLimit)
        {
            decision.action = StatusDecision::Action::report;
            decision.error = AnalysisErrors::pollFailure (result.status);
        }
        return decision;
    };

    if (result.status != 200 || result.body.isEmpty())
        return failedPoll();

    // An answer that is not a status object (an error page of a proxy, a body cut short)
    // tells nothing about the analysis: it counts as a failed poll, so a service that only
    // answers such pages ends the analysis after the failure limit instead of the time limit.
    const auto answer = SafeJson::parse (result.body);
    if (answer.getDynamicObject() == nullptr)
        return failedPoll();

    pollFailures = 0;

    decision.progress = (float) (double) answer["progress"];
    decision.statusText = answer["message"].isVoid() ? juce::String() : answer["message"].toString();

    if (decision.progress < 0.0f)
    {
        decision.action = StatusDecision::Action::report;
        decision.error = AnalysisErrors::serviceFailure (decision.statusText);
        return decision;
    }

    if (result.done && ! result.extracted)
    {
        decision.action = StatusDecision::Action::report;
        decision.error = AnalysisError{ result.errorCode, AnalysisErrors::downloadTitle(), result.errorMessage };
        return decision;
    }

    decision.action = decision.progress >= 1.0f && result.extracted ? StatusDecision::Action::loadResult
                                                                    : StatusDecision::Action::showProgress;
    return decision;
}

bool pollingTimedOut (juce::int64 pollStartMs, juce::int64 nowMs, juce::int64 limitMs)
{
    return pollStartMs > 0 && nowMs - pollStartMs > limitMs;
}

juce::String songTitle (const juce::File& trackFolder, const juce::String& serviceName)
{
    if (trackFolder != juce::File() && trackFolder.exists())
    {
        const auto songFolder = trackFolder.getParentDirectory().getFileName();
        if (songFolder.isNotEmpty())
            return songFolder;
    }

    if (serviceName.indexOfChar ('_') == 8 && serviceName.substring (0, 8).containsOnly ("0123456789abcdefABCDEF"))
        return serviceName.substring (9);
    return serviceName;
}
}
