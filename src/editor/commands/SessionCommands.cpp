/*
 * Asks the user before a session is left, the app quits or all changes are reset. Each request
 * reads the state once, acts or returns at once if no question is needed, and otherwise sets its
 * pending flag, posts a call that opens the dialog, and finishes in the dialog's answer. The flag
 * is cleared there, before any callback runs. Posted calls and answers hold a weak reference,
 * since this object may be deleted while they wait; everything else they need is captured by
 * value.
 */
#include "editor/commands/SessionCommands.h"
#include "core/MessagePoster.h"
#include <juce_events/juce_events.h>

SessionCommands::SessionCommands (DialogService& d, Callbacks c, Poster p)
    : dialogs (d)
    , callbacks (std::move (c))
    , poster (std::move (p))
{
    // A caller can pass its own poster, for instance to run the calls under its own control; an
    // empty one falls back to the message queue.
    if (! poster)
        poster = [] (std::function<void()> call) { MessagePoster::post (std::move (call)); };
}

SessionCommands::~SessionCommands() = default;

MessageBoxRequest SessionCommands::leaveWithUnsavedRequest()
{
    return { MessageBoxRequest::Icon::warning,
             "Unsaved Changes",
             "You have unsaved changes in the current session. Do you want to save before leaving?",
             { "Save", "Don't Save", "Cancel" } };
}

MessageBoxRequest SessionCommands::leaveRequest()
{
    return { MessageBoxRequest::Icon::warning,
             "Leave Current Session?",
             "Are you sure you want to leave the current track?",
             { "Continue", "Cancel" } };
}

MessageBoxRequest SessionCommands::quitRequest()
{
    return { MessageBoxRequest::Icon::warning,
             "Unsaved Changes",
             "You have unsaved changes in the current song. Do you want to save before quitting?",
             { "Save", "Don't Save", "Cancel" } };
}

MessageBoxRequest SessionCommands::resetAllRequest()
{
    return { MessageBoxRequest::Icon::warning,
             "Reset All Changes?",
             "This will discard all changes (BPM, Grid, Mixer, Best Patterns, Editor MIDI & Thresholds, and Sample "
             "Extractor tweaks) and restore the original analysis. Continue?",
             { "Reset", "Cancel" } };
}

void SessionCommands::runAfterUnsavedCheck (std::function<void()> action, std::function<void()> onCancelled)
{
    // Without a getState callback the default state applies, whose view is not the results view,
    // so the action runs without a question.
    const auto state = callbacks.getState ? callbacks.getState() : SessionState{};
    if (state.viewState != 4)
    {
        if (action)
            action();
        return;
    }
    // The dropped request gets neither its action nor its onCancelled called, so a caller must not
    // wait for one of them.
    if (leavePending)
        return;   // one leave prompt at a time; the second request is dropped

    // Set before posting, so a second request that arrives between the post and the dialog is
    // dropped as well.
    leavePending = true;
    juce::WeakReference<SessionCommands> weak (this);
    // The value is fixed at the request and used for both the choice of dialog and the reading of
    // its answer. They must agree, because button 1 is "Cancel" in one dialog and "Don't Save" in
    // the other.
    const bool unsaved = state.hasUnsavedEdits;
    poster (
        [weak, unsaved, action = std::move (action), onCancelled = std::move (onCancelled)]
        {
            if (auto* self = weak.get())
                self->showLeavePrompt (unsaved, action, onCancelled);
        });
}

void SessionCommands::showLeavePrompt (bool unsaved, std::function<void()> action, std::function<void()> onCancelled)
{
    juce::WeakReference<SessionCommands> weak (this);
    dialogs.show (unsaved ? leaveWithUnsavedRequest() : leaveRequest(),
                  [weak, unsaved, action, onCancelled] (int answer)
                  {
                      auto* self = weak.get();
                      if (self == nullptr)
                          return;
                      // Cleared before the callbacks, because they may start another leave
                      // request. SampleRateNoticeFlow shows its notice again from onCancelled, and
                      // its Close Session must be able to ask once more.
                      self->leavePending = false;

                      const auto cancelled = [&onCancelled]
                      {
                          if (onCancelled)
                              onCancelled();
                      };
                      // Two buttons here: 0 continues, and any other answer keeps the session.
                      if (! unsaved)
                      {
                          if (answer == 0)
                          {
                              if (action)
                                  action();
                          }
                          else
                              cancelled();
                          return;
                      }
                      if (answer == 0)
                      {
                          // A failed save keeps the session as it is.
                          if (self->callbacks.save && self->callbacks.save())
                          {
                              if (action)
                                  action();
                          }
                          else
                          {
                              cancelled();
                          }
                      }
                      else if (answer == 1)
                      {
                          // The edits are given up before the action runs. From here on the code
                          // uses the captured action and not self, so the action may take the
                          // session apart.
                          if (self->callbacks.clearUnsavedEdits)
                              self->callbacks.clearUnsavedEdits();
                          if (action)
                              action();
                      }
                      else
                      {
                          // Button 2 and any other answer count as Cancel, so nothing is lost
                          // without a clear choice.
                          cancelled();
                      }
                  });
}

void SessionCommands::confirmQuit (std::function<void()> onConfirm, std::function<void()> onCancel)
{
    const auto state = callbacks.getState ? callbacks.getState() : SessionState{};
    // Quitting asks only about unsaved edits; unlike leaving, a results view without edits closes
    // with no question.
    if (state.viewState != 4 || ! state.hasUnsavedEdits)
    {
        if (onConfirm)
            onConfirm();
        return;
    }
    if (quitPending)
    {
        // The open prompt answers the quit; this request is turned down so that its
        // caller still hears exactly one answer.
        if (onCancel)
            onCancel();
        return;
    }

    // The quit has its own flag, so an open leave or reset prompt does not turn it down.
    quitPending = true;
    juce::WeakReference<SessionCommands> weak (this);
    poster (
        [weak, onConfirm = std::move (onConfirm), onCancel = std::move (onCancel)]
        {
            // If this object is gone before the posted call runs, there is no session left to ask
            // about, and the confirmation lets the quit finish instead of hanging.
            if (auto* self = weak.get())
                self->showQuitPrompt (onConfirm, onCancel);
            else if (onConfirm)
                onConfirm();
        });
}

void SessionCommands::showQuitPrompt (std::function<void()> onConfirm, std::function<void()> onCancel)
{
    juce::WeakReference<SessionCommands> weak (this);
    dialogs.show (quitRequest(),
                  [weak, onConfirm, onCancel] (int answer)
                  {
                      auto* self = weak.get();
                      // The same rule while the dialog is open: whatever the answer, the quit goes
                      // ahead once the controller is gone.
                      if (self == nullptr)
                      {
                          if (onConfirm)
                              onConfirm();
                          return;
                      }
                      self->quitPending = false;
                      if (answer == 0)
                      {
                          // A missing save callback counts as a failed save, and a failed save
                          // cancels the quit, so the edits stay in the open session.
                          const bool saved = self->callbacks.save && self->callbacks.save();
                          if (saved)
                          {
                              if (onConfirm)
                                  onConfirm();
                          }
                          else if (onCancel)
                              onCancel();
                      }
                      else if (answer == 1)
                      {
                          // "Don't Save" clears the edits first, then confirms.
                          if (self->callbacks.clearUnsavedEdits)
                              self->callbacks.clearUnsavedEdits();
                          if (onConfirm)
                              onConfirm();
                      }
                      else if (onCancel)
                      {
                          onCancel();
                      }
                  });
}

void SessionCommands::requestResetAllChanges()
{
    const auto state = callbacks.getState ? callbacks.getState() : SessionState{};
    // A request that doesn't qualify is dropped silently, as is a second one while the first is
    // posted or open.
    if (state.viewState != 4 || ! state.projectFolder.isDirectory() || resetPending)
        return;

    resetPending = true;
    juce::WeakReference<SessionCommands> weak (this);
    poster (
        [weak]
        {
            if (auto* self = weak.get())
                self->showResetAllPrompt();
        });
}

void SessionCommands::showResetAllPrompt()
{
    juce::WeakReference<SessionCommands> weak (this);
    dialogs.show (resetAllRequest(),
                  [weak] (int answer)
                  {
                      // Unlike the quit, a reset has nothing to do without its session, so the
                      // answer is ignored.
                      auto* self = weak.get();
                      if (self == nullptr)
                          return;
                      // Cleared for either answer, so a cancelled reset can be asked for again.
                      self->resetPending = false;
                      if (answer == 0 && self->callbacks.resetAllChanges)
                          self->callbacks.resetAllChanges();
                  });
}
