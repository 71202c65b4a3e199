/*
 * Shows a fixed list of sample errors one after another: the scheduler triggers the first, and
 * each call of the returned function shows the next until the list is used up.
 */
#include "editor/commands/AnalysisDialogPreview.h"
#include <juce_events/juce_events.h>
#include <cstdlib>

const std::vector<AnalysisDialogPreview::Sample>& AnalysisDialogPreview::samples()
{
    static const std::vector<Sample> list{
        { "ZORVEL-503-BUSY", "Servers are currently busy",
          "All GPU analysis slots are busy. Please try again shortly." },
        { "ZORVEL-408-TIMEOUT", "Analysis timed out", "The server took too long to respond. Please try again." },
        { "ZORVEL-502-UPLOAD", "Audio upload failed", "Could not upload the audio file to storage." }
    };
    return list;
}

bool AnalysisDialogPreview::isRequested (const juce::String& value)
{
    return value == "1";
}

bool AnalysisDialogPreview::isRequestedByEnvironment()
{
    const char* value = std::getenv ("ZORVEL_PREVIEW_ERROR");
    // An unset variable becomes an empty string, which does not start the preview.
    return isRequested (value != nullptr ? juce::String (value) : juce::String());
}

std::function<void()> AnalysisDialogPreview::start (ShowError showError, std::function<bool()> alive,
                                                    Scheduler scheduler)
{
    if (! scheduler)
        scheduler = [] (int ms, std::function<void()> call) { juce::Timer::callAfterDelay (ms, std::move (call)); };

    // The counter is shared because the scheduler and the returned function hold separate copies
    // of the lambda; a plain captured int would make both start at the first sample.
    auto step = std::make_shared<int> (1);
    auto run = [step, showError, alive]
    {
        // A missing alive check counts as a closed editor, so nothing is shown.
        if (! alive || ! alive())
            return;
        const int s = (*step)++;
        if (s >= 1 && s <= (int) samples().size())
        {
            const auto& sample = samples()[(size_t) (s - 1)];
            if (showError)
                showError (sample.code, sample.title, sample.message);
        }
    };
    scheduler (600, run);
    return [step, run]
    {
        // With three samples the step goes from 1 to 4; at 4 further calls do nothing.
        if (*step <= (int) samples().size())
            run();
    };
}
