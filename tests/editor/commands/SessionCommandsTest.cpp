/*
 * Checks the prompts that guard leaving, quitting and resetting a session. A request reads the
 * session state and then either runs its action at once, does nothing, or posts a call that opens
 * a message box whose answer decides. Session connects a real SessionCommands to fake dialogs, a
 * post queue and counting callbacks, so a test controls each stage in turn: request,
 * posts.runAll(), answer. Answers are button indexes. If the controller is destroyed on the way,
 * leaving is dropped but quitting goes ahead.
 */
#include "editor/commands/SampleRateNoticeFlow.h"
#include "editor/commands/SessionCommands.h"
#include "support/FakeEditorServices.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// Collects posted calls so that a test runs them when it wants (the prompt never opens
// inside the request).
struct PostQueue
{
    std::vector<std::function<void()>> calls;
    // The returned function keeps a pointer to this queue, so the queue must outlive it and stay
    // in place.
    SessionCommands::Poster poster()
    {
        return [this] (std::function<void()> c) { calls.push_back (std::move (c)); };
    }
    void runAll()
    {
        // The list is moved out before it is run, because a call that posts another would
        // otherwise grow the vector during the loop and invalidate its iterators. Calls posted
        // meanwhile wait for the next runAll().
        auto now = std::move (calls);
        calls.clear();
        for (auto& c : now)
            c();
    }
};

// The callbacks capture `this`, so a Session must stay where it was built. `commands` is declared
// last and is therefore destroyed first, while the fakes and the queue it uses still exist.
struct Session
{
    FakeEditorServices fakes;
    PostQueue posts;
    SessionState state;
    // Read when the save runs, so a test can still change it after construction.
    bool saveSucceeds = true;
    int saves = 0, clears = 0, resets = 0;
    std::unique_ptr<SessionCommands> commands;

    Session()
    {
        // The results view, the one in which the prompts apply; tests for other views overwrite
        // it.
        state.viewState = 4;
        SessionCommands::Callbacks c;
        c.getState = [this] { return state; };
        c.save = [this]
        {
            ++saves;
            // A failed save leaves the edits marked as unsaved, which the answer table checks
            // through unsavedAfter.
            if (saveSucceeds)
                state.hasUnsavedEdits = false;
            return saveSucceeds;
        };
        c.clearUnsavedEdits = [this]
        {
            ++clears;
            state.hasUnsavedEdits = false;
        };
        c.resetAllChanges = [this] { ++resets; };
        commands = std::make_unique<SessionCommands> (fakes.dialogs, c, posts.poster());
    }
};
}

TEST (LeaveSessionPrompt, OutsideTheResultsViewTheActionRunsAtOnce)
{
    for (int view : { 0, 1, 2, 3 })
    {
        Session s;
        s.state.viewState = view;
        // Unsaved edits are set on purpose: outside the results view even they raise no question.
        s.state.hasUnsavedEdits = true;
        int ran = 0;
        s.commands->runAfterUnsavedCheck ([&] { ++ran; });
        EXPECT_EQ (ran, 1) << view;
        EXPECT_TRUE (s.posts.calls.empty());
        EXPECT_TRUE (s.fakes.dialogs.shown.empty());
    }
}

TEST (LeaveSessionPrompt, EachAnswerWithUnsavedEdits)
{
    struct Case
    {
        int answer;
        bool saveOk;
        int ran, cancelled, saves, clears;
        bool unsavedAfter;
    };
    const Case cases[]{
        { 0, true, 1, 0, 1, 0, false },   // Save, saved: the action runs
        { 0, false, 0, 1, 1, 0, true },   // Save failed: the session stays
        { 1, true, 1, 0, 0, 1, false },   // Don't Save
        { 2, true, 0, 1, 0, 0, true },    // Cancel
        { -1, true, 0, 1, 0, 0, true },   // closed without a button
    };
    for (const auto& c : cases)
    {
        Session s;
        s.state.hasUnsavedEdits = true;
        s.saveSucceeds = c.saveOk;
        int ran = 0, cancelled = 0;
        s.commands->runAfterUnsavedCheck ([&] { ++ran; }, [&] { ++cancelled; });
        EXPECT_TRUE (s.fakes.dialogs.shown.empty()) << "the prompt opens from the posted call";
        // A queued answer is given as soon as the box opens, so the outcome is complete when
        // runAll() returns. Without one the box stays open until answerPending() is called.
        s.fakes.dialogs.queueAnswer (c.answer);
        s.posts.runAll();

        ASSERT_EQ (s.fakes.dialogs.shown.size(), 1u);
        const auto& box = s.fakes.dialogs.shown[0];
        EXPECT_EQ (box.title, "Unsaved Changes");
        EXPECT_EQ (box.buttons, juce::StringArray ({ "Save", "Don't Save", "Cancel" }));
        EXPECT_EQ (box.icon, MessageBoxRequest::Icon::warning);
        EXPECT_EQ (ran, c.ran) << c.answer;
        EXPECT_EQ (cancelled, c.cancelled) << c.answer;
        EXPECT_EQ (s.saves, c.saves) << c.answer;
        EXPECT_EQ (s.clears, c.clears) << c.answer;
        EXPECT_EQ (s.state.hasUnsavedEdits, c.unsavedAfter) << c.answer;
        // The flag must be cleared on every outcome, cancel and failed save included, or later
        // requests would be ignored as duplicates.
        EXPECT_FALSE (s.commands->isLeavePromptOpen());
    }
}

TEST (LeaveSessionPrompt, WithoutEditsContinueOrCancel)
{
    // With nothing to save there are two buttons, so index 1 now means Cancel and not Don't Save.
    // No cancel callback is passed, so declining has to work without one.
    for (auto [answer, expectRan] : { std::pair{ 0, 1 }, { 1, 0 }, { -1, 0 } })
    {
        Session s;
        int ran = 0;
        s.commands->runAfterUnsavedCheck ([&] { ++ran; });
        s.fakes.dialogs.queueAnswer (answer);
        s.posts.runAll();
        ASSERT_EQ (s.fakes.dialogs.shown.size(), 1u);
        EXPECT_EQ (s.fakes.dialogs.shown[0].title, "Leave Current Session?");
        EXPECT_EQ (s.fakes.dialogs.shown[0].message, "Are you sure you want to leave the current track?");
        EXPECT_EQ (s.fakes.dialogs.shown[0].buttons, juce::StringArray ({ "Continue", "Cancel" }));
        EXPECT_EQ (ran, expectRan);
        EXPECT_EQ (s.saves, 0);
    }
}

TEST (LeaveSessionPrompt, TheButtonsAreThoseAtTheTimeOfTheRequest)
{
    Session s;
    // The choice of box is made here, while there are no edits; the change on the next line comes
    // too late to affect it.
    s.commands->runAfterUnsavedCheck ([] {});
    s.state.hasUnsavedEdits = true;   // an edit while the request is on its way
    s.posts.runAll();
    ASSERT_EQ (s.fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (s.fakes.dialogs.shown[0].title, "Leave Current Session?");
}

TEST (LeaveSessionPrompt, ASecondRequestWhileOneIsOpenDoesNothing)
{
    Session s;
    s.state.hasUnsavedEdits = true;
    int first = 0, second = 0;
    // This request blocks the others in both of its stages, while its call is still posted and
    // while its box is open.
    s.commands->runAfterUnsavedCheck ([&] { ++first; });
    s.commands->runAfterUnsavedCheck ([&] { ++second; });   // still posted
    s.posts.runAll();
    s.commands->runAfterUnsavedCheck ([&] { ++second; });   // box open
    s.posts.runAll();
    EXPECT_EQ (s.fakes.dialogs.shown.size(), 1u);
    EXPECT_TRUE (s.commands->isLeavePromptOpen());

    // Index 1 is Don't Save, so the first action runs. The refused requests were not kept for
    // later, and `second` stays 0.
    ASSERT_TRUE (s.fakes.dialogs.answerPending (1));
    EXPECT_EQ (first, 1);
    EXPECT_EQ (second, 0);

    // Answered: the next request asks again.
    s.state.hasUnsavedEdits = false;
    s.commands->runAfterUnsavedCheck ([&] { ++second; });
    s.fakes.dialogs.queueAnswer (0);
    s.posts.runAll();
    EXPECT_EQ (s.fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ (second, 1);
}

TEST (LeaveSessionPrompt, NothingHappensOnceTheControllerIsGone)
{
    Session s;
    int ran = 0;
    s.commands->runAfterUnsavedCheck ([&] { ++ran; });
    // Destroyed while the call is still posted: the call must notice this and open no box.
    s.commands.reset();
    s.posts.runAll();
    EXPECT_TRUE (s.fakes.dialogs.shown.empty());

    Session t;
    t.commands->runAfterUnsavedCheck ([&] { ++ran; });
    t.posts.runAll();
    // Destroyed while the box is open: even the answer Continue then no longer runs the action.
    t.commands.reset();
    ASSERT_TRUE (t.fakes.dialogs.answerPending (0));
    EXPECT_EQ (ran, 0);
}

TEST (QuitPrompt, EachAnswer)
{
    struct Case
    {
        int answer;
        bool saveOk;
        int confirmed, cancelled;
    };
    // Same meaning of the answers as when leaving. Save with a failing save counts as a cancelled
    // quit, so the edits are not lost.
    const Case cases[]{
        { 0, true, 1, 0 }, { 0, false, 0, 1 }, { 1, true, 1, 0 }, { 2, true, 0, 1 }, { -1, true, 0, 1 }
    };
    for (const auto& c : cases)
    {
        Session s;
        s.state.hasUnsavedEdits = true;
        s.saveSucceeds = c.saveOk;
        int confirmed = 0, cancelled = 0;
        s.commands->confirmQuit ([&] { ++confirmed; }, [&] { ++cancelled; });
        s.fakes.dialogs.queueAnswer (c.answer);
        s.posts.runAll();
        ASSERT_EQ (s.fakes.dialogs.shown.size(), 1u);
        EXPECT_EQ (s.fakes.dialogs.shown[0].message,
                   "You have unsaved changes in the current song. Do you want to save before quitting?");
        EXPECT_EQ (confirmed, c.confirmed) << c.answer << c.saveOk;
        EXPECT_EQ (cancelled, c.cancelled) << c.answer << c.saveOk;
    }
}

TEST (QuitPrompt, WithoutEditsOrOutsideResultsQuitsAtOnce)
{
    // Unlike leaving, quitting from the results view without edits asks nothing. In the second
    // pair edits exist, but view 2 is not the results view.
    for (auto [view, unsaved] : { std::pair{ 4, false }, { 2, true }, { 0, false } })
    {
        Session s;
        s.state.viewState = view;
        s.state.hasUnsavedEdits = unsaved;
        int confirmed = 0, cancelled = 0;
        s.commands->confirmQuit ([&] { ++confirmed; }, [&] { ++cancelled; });
        EXPECT_EQ (confirmed, 1);
        EXPECT_EQ (cancelled, 0);
        EXPECT_TRUE (s.posts.calls.empty());
    }
}

TEST (QuitPrompt, ASecondQuitWhileThePromptIsOpenIsCancelled)
{
    Session s;
    s.state.hasUnsavedEdits = true;
    int confirmed = 0, cancelled = 0, secondCancelled = 0;
    s.commands->confirmQuit ([&] { ++confirmed; }, [&] { ++cancelled; });
    s.posts.runAll();
    // The second request gets its own cancel callback, so its caller is not left waiting, and it
    // opens no further box. The first request keeps its callbacks and is still decided by the
    // answer to the open box.
    s.commands->confirmQuit ([&] { ++confirmed; }, [&] { ++secondCancelled; });
    s.posts.runAll();
    EXPECT_EQ (s.fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (secondCancelled, 1);
    ASSERT_TRUE (s.fakes.dialogs.answerPending (1));
    EXPECT_EQ (confirmed, 1);
    EXPECT_EQ (cancelled, 0);
}

TEST (QuitPrompt, QuitsWhenTheEditorIsGone)
{
    Session s;
    s.state.hasUnsavedEdits = true;
    int confirmed = 0;
    s.commands->confirmQuit ([&] { ++confirmed; }, [] {});
    s.posts.runAll();
    s.commands.reset();
    // Index 2 is Cancel, yet the quit is confirmed: once the controller is gone the answer no
    // longer counts, and the application must not be kept from closing.
    ASSERT_TRUE (s.fakes.dialogs.answerPending (2));
    EXPECT_EQ (confirmed, 1);

    Session t;
    t.state.hasUnsavedEdits = true;
    t.commands->confirmQuit ([&] { ++confirmed; }, [] {});
    // Here the controller goes before the box could open; the posted call itself then confirms,
    // which brings the total to 2.
    t.commands.reset();
    t.posts.runAll();
    EXPECT_EQ (confirmed, 2);
}

TEST (ResetAllPrompt, OnlyInResultsWithAFolderAndOnlyOnReset)
{
    TestSandbox sandbox;
    {
        Session s;
        s.state.projectFolder = sandbox.root();
        // The folder is valid, so the view alone stops the request.
        s.state.viewState = 2;
        s.commands->requestResetAllChanges();
        s.posts.runAll();
        EXPECT_TRUE (s.fakes.dialogs.shown.empty());
    }
    {
        Session s;
        // The view is right this time, but the folder does not exist on disk.
        s.state.projectFolder = sandbox.file ("missing");
        s.commands->requestResetAllChanges();
        s.posts.runAll();
        EXPECT_TRUE (s.fakes.dialogs.shown.empty());
    }
    // Only index 0, Reset, runs the callback; Cancel and a box closed without a choice leave the
    // session as it is.
    for (auto [answer, resets] : { std::pair{ 0, 1 }, { 1, 0 }, { -1, 0 } })
    {
        Session s;
        s.state.projectFolder = sandbox.root();
        s.commands->requestResetAllChanges();
        s.fakes.dialogs.queueAnswer (answer);
        s.posts.runAll();
        ASSERT_EQ (s.fakes.dialogs.shown.size(), 1u);
        EXPECT_EQ (s.fakes.dialogs.shown[0].title, "Reset All Changes?");
        EXPECT_EQ (s.fakes.dialogs.shown[0].buttons, juce::StringArray ({ "Reset", "Cancel" }));
        EXPECT_EQ (s.resets, resets);
    }
}

TEST (SampleRateNotice, CloseSessionThenCancelShowsTheNoticeAgain)
{
    Session s;
    s.state.hasUnsavedEdits = true;
    int notices = 0, accepted = 0, resets = 0;
    // The callbacks are, in order: show the notice, accept the new rate, reset the session.
    SampleRateNoticeFlow flow (
        *s.commands, [&] { ++notices; }, [&] { ++accepted; }, [&] { ++resets; });

    flow.closeSessionChosen();
    // Closing the session goes through the leave prompt. When that is cancelled the rate question
    // is still open, so the notice returns and nothing is accepted or reset.
    s.fakes.dialogs.queueAnswer (2);   // Cancel
    s.posts.runAll();
    EXPECT_EQ (notices, 1);
    EXPECT_EQ (accepted, 0);
    EXPECT_EQ (resets, 0);

    // Keeping the session open accepts the new rate without going through the leave prompt.
    flow.keepOpenChosen();
    EXPECT_EQ (accepted, 1);
}

TEST (SampleRateNotice, CloseSessionResetsAndAcceptsTheNewRate)
{
    // Saving and discarding end alike: one reset, one acceptance and no repeated notice.
    for (int answer : { 0, 1 })   // Save, Don't Save
    {
        Session s;
        s.state.hasUnsavedEdits = true;
        int notices = 0, accepted = 0, resets = 0;
        SampleRateNoticeFlow flow (
            *s.commands, [&] { ++notices; }, [&] { ++accepted; }, [&] { ++resets; });
        flow.closeSessionChosen();
        s.fakes.dialogs.queueAnswer (answer);
        s.posts.runAll();
        EXPECT_EQ (resets, 1);
        EXPECT_EQ (accepted, 1);
        EXPECT_EQ (notices, 0);
    }

    // Outside the results view there is no prompt, so reset and acceptance have both happened when
    // closeSessionChosen() returns, without running any posted call.
    Session idle;
    idle.state.viewState = 1;
    int accepted = 0, resets = 0;
    SampleRateNoticeFlow flow (
        *idle.commands, [] {}, [&] { ++accepted; }, [&] { ++resets; });
    flow.closeSessionChosen();
    EXPECT_EQ (resets, 1);
    EXPECT_EQ (accepted, 1);
}
