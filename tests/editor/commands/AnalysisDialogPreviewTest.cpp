/*
 * Checks a preview mode that hands three fixed error samples, one per step, to a show callback.
 * start() schedules the first step through a delay function and returns the function that moves on
 * to the next sample; another callback tells whether the receiver still exists. The delay is
 * captured and run by hand except in the last test, which waits for the real timer.
 */
#include "editor/commands/AnalysisDialogPreview.h"
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

TEST (ErrorPreview, OnlyTheValueOneStartsIt)
{
    // The match is exact, with no trimming and no number parsing, so "01" and " 1" are refused.
    const std::pair<const char*, bool> table[]{ { "1", true },   { "", false },  { "true", false },
                                                { "01", false }, { "0", false }, { " 1", false } };
    for (auto [value, on] : table)
        EXPECT_EQ (AnalysisDialogPreview::isRequested (value), on) << value;

    // The environment belongs to the whole process: the variable is removed first so an outside
    // value cannot interfere, and again at the end so later tests do not inherit it.
    unsetenv ("ZORVEL_PREVIEW_ERROR");
    EXPECT_FALSE (AnalysisDialogPreview::isRequestedByEnvironment());
    setenv ("ZORVEL_PREVIEW_ERROR", "1", 1);
    EXPECT_TRUE (AnalysisDialogPreview::isRequestedByEnvironment());
    setenv ("ZORVEL_PREVIEW_ERROR", "true", 1);
    EXPECT_FALSE (AnalysisDialogPreview::isRequestedByEnvironment());
    unsetenv ("ZORVEL_PREVIEW_ERROR");
}

TEST (ErrorPreview, ThreeSamplesThenNothing)
{
    std::vector<std::pair<int, std::function<void()>>> scheduled;
    juce::StringArray shown;
    auto next = AnalysisDialogPreview::start (
        [&] (const juce::String& code, const juce::String& title, const juce::String& message)
        { shown.add (code + "|" + title + "|" + message); },
        [] { return true; },
        [&] (int ms, std::function<void()> call) {
            scheduled.push_back ({ ms, std::move (call) });
        });

    ASSERT_EQ (scheduled.size(), 1u);
    EXPECT_EQ (scheduled[0].first, 600);
    EXPECT_TRUE (shown.isEmpty());
    // The delayed call shows the first sample and two next() calls the others; the last two calls
    // add nothing.
    scheduled[0].second();
    next();
    next();
    next();
    next();
    EXPECT_EQ (
        shown,
        juce::StringArray (
            { "ZORVEL-503-BUSY|Servers are currently busy|All GPU analysis slots are busy. Please try again shortly.",
              "ZORVEL-408-TIMEOUT|Analysis timed out|The server took too long to respond. Please try again.",
              "ZORVEL-502-UPLOAD|Audio upload failed|Could not upload the audio file to storage." }));
}

TEST (ErrorPreview, NothingOnceTheEditorIsGone)
{
    bool alive = true;
    std::function<void()> first;
    int shown = 0;
    auto next = AnalysisDialogPreview::start ([&] (auto&&...) { ++shown; }, [&] { return alive; },
                                              [&] (int, std::function<void()> call) { first = std::move (call); });
    // The receiver goes away between start() and the delayed call, so both ways of advancing must
    // ask again.
    alive = false;
    first();
    next();
    EXPECT_EQ (shown, 0);
}

TEST (ErrorPreview, RealTimerShowsTheFirstSampleAfterTheDelay)
{
    int shown = 0;
    AnalysisDialogPreview::start ([&] (auto&&...) { ++shown; }, [] { return true; });
    // The argument is a duration, not a point in time: 300 ms falls short of the 600 ms delay, and
    // the second wait brings the total to about 900 ms.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (shown, 0);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (600);
    EXPECT_EQ (shown, 1);
}
