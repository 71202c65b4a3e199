#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// A development aid: with ZORVEL_PREVIEW_ERROR=1 the editor walks through three sample
// failures of the analysis road, each shown as a real one. The first comes 600 ms after
// start; each further one when the error overlay is closed with "Close".
class AnalysisDialogPreview
{
public:
    struct Sample
    {
        const char* code;
        const char* title;
        const char* message;
    };
    static const std::vector<Sample>& samples();

    // Only the exact value "1" starts the preview.
    static bool isRequested (const juce::String& environmentValue);
    static bool isRequestedByEnvironment();

    using ShowError =
        std::function<void (const juce::String& code, const juce::String& title, const juce::String& message)>;
    using Scheduler = std::function<void (int delayMs, std::function<void()> call)>;

    // Starts the chain: schedules the first sample. showError is called only while alive()
    // says the editor still exists. The default scheduler is the message thread's timer.
    // The returned continuation is what the error overlay's "Close" calls.
    static std::function<void()> start (ShowError showError, std::function<bool()> alive, Scheduler scheduler = {});
};
