#pragma once

#include "editor/services/DialogService.h"
#include <functional>

// What the session prompts read from the editor at the moment of a request.
struct SessionState
{
    int viewState = 0;   // 4 = results view
    bool hasUnsavedEdits = false;
    juce::File projectFolder;
};

// The prompts that guard leaving a session, quitting and discarding all changes. Every
// prompt is opened from a posted call, never inside the handler that asked, and goes
// through the dialog service; answers are 0-based button indices. A prompt of a kind that
// is already open (or posted) is not opened a second time. Posted calls and answers do
// nothing once the controller (with its editor) is gone, except the quit, which goes ahead.
class SessionCommands
{
public:
    struct Callbacks
    {
        std::function<SessionState()> getState;
        std::function<bool()> save;   // true when the edits were saved
        std::function<void()> clearUnsavedEdits;
        std::function<void()> resetAllChanges;
    };

    // Runs a call later on the message thread; the default posts it to the message queue.
    using Poster = std::function<void (std::function<void()>)>;

    SessionCommands (DialogService& dialogs, Callbacks callbacks, Poster poster = {});
    ~SessionCommands();

    // In the results view asks first (posted); elsewhere runs the action at once.
    // onCancelled (may be empty) runs when the user keeps the session.
    void runAfterUnsavedCheck (std::function<void()> action, std::function<void()> onCancelled = {});

    // Without unsaved edits in the results view, onConfirm at once; otherwise asks. Exactly
    // one of the two callbacks runs; a quit asked for while the prompt is open is cancelled.
    void confirmQuit (std::function<void()> onConfirm, std::function<void()> onCancel);

    // Only in the results view with an existing track folder.
    void requestResetAllChanges();

    bool isLeavePromptOpen() const noexcept { return leavePending; }
    bool isQuitPromptOpen() const noexcept { return quitPending; }
    bool isResetPromptOpen() const noexcept { return resetPending; }

    static MessageBoxRequest leaveWithUnsavedRequest();
    static MessageBoxRequest leaveRequest();
    static MessageBoxRequest quitRequest();
    static MessageBoxRequest resetAllRequest();

private:
    void showLeavePrompt (bool unsaved, std::function<void()> action, std::function<void()> onCancelled);
    void showQuitPrompt (std::function<void()> onConfirm, std::function<void()> onCancel);
    void showResetAllPrompt();

    DialogService& dialogs;
    Callbacks callbacks;
    Poster poster;
    bool leavePending = false, quitPending = false, resetPending = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SessionCommands)
    JUCE_DECLARE_NON_COPYABLE (SessionCommands)
};
