/*
 * Swaps a recording fake in for the shared notifier, sends one message through it and checks that
 * the fake answered and no alert window opened.
 */
#include "extractor/ExtractorNotifier.h"
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::AlertWindow* openAlertWindow()
{
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* w = dynamic_cast<juce::AlertWindow*> (juce::Desktop::getInstance().getComponent (i)))
            return w;
    return nullptr;
}
}

TEST (ExtractorNotifier, InstalledNotifierReplacesTheAlertWindows)
{
    struct Fake : ExtractorNotifier
    {
        // Points to a list outside the fake, which is gone by the time the list is read.
        std::vector<MessageBoxRequest>* shown;
        explicit Fake (std::vector<MessageBoxRequest>* s) : shown (s) {}
        void show (const MessageBoxRequest& r, Answer a) override { shown->push_back (r); if (a) a (0); }
    };
    std::vector<MessageBoxRequest> shown;
    auto previous = ExtractorNotifier::setInstance (std::make_unique<Fake> (&shown));
    int answer = -1;
    ExtractorNotifier::get().show ({ MessageBoxRequest::Icon::information, "No Changes Detected", "m", { "OK" } },
                                   [&] (int i) { answer = i; });
    // Restored before the assertions, since a failing ASSERT leaves the test early and would keep
    // the fake installed with a dangling pointer.
    ExtractorNotifier::setInstance (std::move (previous));
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "No Changes Detected");
    EXPECT_EQ (answer, 0);
    EXPECT_EQ (openAlertWindow(), nullptr);
}
