#pragma once

#include "AnalysisError.h"
#include "AnalysisSession.h"
#include "AnalysisUploadJob.h"
#include "StatusPollJob.h"
#include <optional>

// The analysis road without a window: selection check, upload job, status polling
// until the result is in the library. Used by the command-line tool and by tests;
// the editor runs the same steps from its messages and timer.
class AnalysisRoad
{
public:
    // The same inputs as the session the road drives.
    using Inputs = AnalysisSession::Inputs;

    struct Outcome
    {
        std::optional<AnalysisError> error;   // empty on success
        juce::File trackFolder;
        juce::String songName;           // as the results view shows it
        juce::StringArray statusTexts;   // in the order they appeared
        juce::Array<float> progress;     // progress values reported by the service
    };

    // What the editor does with each upload event: a status text, an error, or the
    // start of polling (processing accepted).
    struct UploadReaction
    {
        juce::String statusText;
        std::optional<AnalysisError> error;
        bool startPolling = false;
    };
    static UploadReaction reactTo (const UploadJobEvent& event);

    explicit AnalysisRoad (Inputs inputs);

    // Runs the whole road on the calling thread. `clockMs` gives wall-clock
    // milliseconds (replaceable so the time limit can be exercised).
    Outcome run (std::function<juce::int64()> clockMs = {});

private:
    Inputs inputs;
};
