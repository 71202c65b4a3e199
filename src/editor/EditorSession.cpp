// The session text in the processor, and the unsaved-changes prompt before quitting.
#include "editor/TessikAudioProcessorEditor.h"
#include "core/AudioFileHelpers.h"
#include "core/MessagePoster.h"
#include "core/RegularFileInputSource.h"
#include "engine/ScopedApplyingState.h"
#include "engine/SessionRestorePlan.h"

// Turns the editor's state into the session text the processor holds, turns that text back into
// editor state, and guards a quit against unsaved edits. Saving gathers keys from the model and
// two controls and adds the user's edits only on the results screen. Restoring parses the text,
// lets a plan pick one path, and loads the folder or file that path needs. The keys reach the
// model only after that load has succeeded, so a failed one does not leave the editor on a screen
// without its data. The quit prompt shares one pair of answers between its callbacks, and running
// one answer discards the other.
SessionKeys TessikAudioProcessorEditor::currentSessionKeys() const
{
    SessionKeys k;
    k.appState = screenToInt (model.getScreen());
    k.activeTab = tabToInt (model.getTab());
    k.activeSubTab = subTabToInt (model.getSubTab());
    k.projectFolder = model.track.projectFolder.getFullPathName();
    k.loadedFilePath = model.track.loadedFile.getFullPathName();
    k.selectedAudioType = model.track.selectedAudioType;
    k.activeSongName = model.track.activeSongName;
    k.hasUnsavedEdits = model.hasUnsavedEdits;
    k.visibleStart = model.timeline.visibleStart;
    k.visibleEnd = model.timeline.visibleEnd;
    k.trimStart = model.timeline.trimStart;
    k.trimEnd = model.timeline.trimEnd;
    k.playheadPos = model.timeline.playheadPos;
    k.repeatOn = loopButton.getToggleState();
    k.metronomeVol = metronomeSlider.getValue();
    k.summaryInstrument = model.summaryInstrument;
    // Paths go in by index and blank ones are not skipped, so a position in the array stays the
    // stem's index; the drum paths below follow the same rule.
    for (int i = 0; i < 4; ++i)
        k.stemPaths.add (model.analysis.stemPaths[i]);
    for (int i = 0; i < 9; ++i)
        k.drumPaths.add (model.analysis.drumPaths[i]);
    return k;
}

// The destructor calls this before it stops the transport, so the controls and the model must
// still be intact here. Off the results screen, or with no collectUserEdits hook set, toJson
// receives an empty var in place of the edits.
void TessikAudioProcessorEditor::saveAppState()
{
    const auto keys = currentSessionKeys();
    const auto edits =
        (model.getScreen() == EditorScreen::results && collectUserEdits != nullptr) ? collectUserEdits() : juce::var();
    audioProcessor.setSessionJson (keys.toJson (edits));
}

// Runs from the timer when the processor reports a pending session. Text that does not parse to a
// JSON object ends it at once with the editor unchanged.
void TessikAudioProcessorEditor::restoreAppState()
{
    const auto text = audioProcessor.takeSessionForRestore();
    const auto root = SessionKeys::parse (text);
    if (root.getDynamicObject() == nullptr)
        return;

    // The guard lives until the method returns, so it also covers the early returns below.
    const ScopedApplyingState applying (model.isApplyingState);
    const auto keys = SessionKeys::fromVar (root, currentSessionKeys());
    // Counted before a path is chosen, so a restore whose file or folder then fails to load counts
    // as well.
    ++appliedRestoreCount;

    SessionRestoreInputs in;
    in.appState = keys.appState;
    in.sessionProjectFolder = keys.projectFolder.isNotEmpty() ? juce::File (keys.projectFolder) : juce::File();
    in.sessionSourceFile = keys.loadedFilePath.isNotEmpty() ? juce::File (keys.loadedFilePath) : juce::File();
    // Either decoded reference audio or stored best samples is enough to count as having audio.
    in.processorHasAudio =
        audioProcessor.getReferenceAudio().getNumSamples() > 0 || audioProcessor.getSampleStore().hasBestSamples();
    in.processorTrackFolder = audioProcessor.getLoadedTrackFolder();
    in.processorSourceFile = model.track.loadedFile;
    const auto plan = planSessionRestore (in);

    // The slider is set without notification, so the processor gets the volume directly. Both
    // happen before the switch because each path restores the volume, even one that stops there or
    // fails to load.
    metronomeSlider.setValue (keys.metronomeVol, juce::dontSendNotification);
    audioProcessor.setMetronomeVolume ((float) keys.metronomeVol);

    switch (plan.path)
    {
        case SessionRestorePath::metronomeOnly: return;

        case SessionRestorePath::coldResults:
            // A missing hook and a failed load are treated alike: the return skips
            // applySessionKeys, so the saved results screen is not shown without its analysis.
            if (loadAnalysisFolder == nullptr || ! loadAnalysisFolder (in.sessionProjectFolder))
                return;
            break;

        case SessionRestorePath::sourceFile:
            // The saved path is opened only as a regular file (a FIFO would block here for
            // ever); the length a header claims is bounded by the reader.
            if (! plan.sourceAlreadyLoaded
                && ! (isRegularFile (in.sessionSourceFile)
                      && audioProcessor.loadAudioFile (in.sessionSourceFile.getFullPathName())))
            {
                MessageBoxRequest request;
                request.icon = MessageBoxRequest::Icon::warning;
                request.title = "Cannot Restore Session";
                request.message =
                    "The session's audio file cannot be opened:\n" + in.sessionSourceFile.getFullPathName();
                request.buttons = { "OK" };
                services.dialogs.show (request, [] (int) {});
                return;
            }
            // The new source reports its length later through changeListenerCallback. By then
            // applySessionKeys has set trimRestoredFromSession, which keeps a saved trim from
            // being replaced by the full length.
            stemThumbnails[0]->setSource (new RegularFileInputSource (in.sessionSourceFile));
            break;

        case SessionRestorePath::warmResults:
            // The processor still holds this folder's audio: the views come back from the
            // file without decoding it again (an editor that shows the folder already keeps its views).
            if (model.track.projectFolder != in.sessionProjectFolder
                && ! loadTrackFolder (in.sessionProjectFolder, true, true))
                return;
            break;
    }

    // Applied after the load, so the session's screen, paths, view and trim are the values that
    // remain.
    applySessionKeys (keys);
    if (plan.path == SessionRestorePath::coldResults || plan.path == SessionRestorePath::warmResults)
    {
        // The session's own edits over the file's, then the session's flag and tab again.
        applyUserEditsObject (root, true);
        // The number 4 is EditorScreen::results. An unsaved flag stored with an earlier screen is
        // dropped, in line with confirmQuit, which asks only on the results screen.
        model.hasUnsavedEdits = keys.appState == 4 && keys.hasUnsavedEdits;
        updateControlsForState();
    }
}

// Stored numbers are brought into range on the way in: a screen of 7 becomes drop, while a tab of
// 5 is clamped to 2, sampleExtractor. Setters that could call back are told not to notify.
void TessikAudioProcessorEditor::applySessionKeys (const SessionKeys& k)
{
    model.setScreen (screenFromInt (k.appState));
    model.setTab (tabFromInt (k.activeTab));
    model.setSubTab (subTabFromInt (k.activeSubTab));
    model.track.projectFolder = k.projectFolder.isNotEmpty() ? juce::File (k.projectFolder) : juce::File();
    model.track.loadedFile = k.loadedFilePath.isNotEmpty() ? juce::File (k.loadedFilePath) : juce::File();
    model.track.selectedAudioType = k.selectedAudioType;
    model.track.activeSongName = k.activeSongName;
    model.timeline.visibleStart = k.visibleStart;
    model.timeline.visibleEnd = k.visibleEnd;
    model.timeline.trimStart = k.trimStart;
    model.timeline.trimEnd = k.trimEnd;
    // Only a trim with some length counts as restored. A stored 0 to 0 leaves the flag false, and
    // the first waveform message then sets the trim to the whole track.
    model.trimRestoredFromSession = k.trimEnd > k.trimStart;
    model.timeline.playheadPos = k.playheadPos;
    loopButton.setToggleState (k.repeatOn, juce::dontSendNotification);
    if (k.summaryInstrument.isNotEmpty())
        model.summaryInstrument = k.summaryInstrument;
    model.hasUnsavedEdits = k.appState == 4 && k.hasUnsavedEdits;

    // Reads the tab back from the model, so the clamped value decides and not the stored number.
    audioProcessor.setDrumMode (model.getTab() == EditorTab::editorExport);
    updateControlsForState();
}

namespace
{
// Holds both answers of a quit request until exactly one of them has run.
struct QuitAnswers
{
    std::function<void()> confirmed, cancelled;

    // The other answer is cleared before the callback runs, so it cannot follow later or from
    // inside the callback. The callback itself is held in a local, which keeps its captures alive
    // during the call.
    void confirm()
    {
        auto f = std::move (confirmed);
        cancelled = nullptr;
        if (f)
            f();
    }
    void cancel()
    {
        auto f = std::move (cancelled);
        confirmed = nullptr;
        if (f)
            f();
    }
};
}

void TessikAudioProcessorEditor::confirmQuit (std::function<void()> onConfirmed, std::function<void()> onCancelled)
{
    auto answers = std::make_shared<QuitAnswers> (QuitAnswers{ std::move (onConfirmed), std::move (onCancelled) });
    // With nothing to lose, the confirmation runs synchronously, before confirmQuit returns.
    // Otherwise the answer comes later, from the posted message.
    if (model.getScreen() != EditorScreen::results || ! model.hasUnsavedEdits)
    {
        answers->confirm();
        return;
    }

    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
    MessagePoster::post (
        [weak, answers]
        {
            // An editor closed in the meantime has no edits left to ask about, so the quit goes on
            // instead of waiting for an answer that would not come.
            if (weak == nullptr)
            {
                answers->confirm();
                return;
            }
            MessageBoxRequest request;
            request.icon = MessageBoxRequest::Icon::warning;
            request.title = "Unsaved Changes";
            request.message = "You have unsaved changes in the current song. Do you want to save before quitting?";
            request.buttons = { "Save", "Don't Save", "Cancel" };
            // The index follows the order of the button list: 0 saves, 1 discards, and any other
            // value cancels.
            weak->services.dialogs.show (request,
                                         [weak, answers] (int index)
                                         {
                                             if (weak == nullptr)
                                             {
                                                 answers->confirm();
                                                 return;
                                             }
                                             if (index == 0)
                                             {
                                                 // A missing save hook counts as a failed save.
                                                 // Failure cancels the quit, so the edits stay in the
                                                 // open editor.
                                                 const bool saved = weak->saveSong != nullptr && weak->saveSong();
                                                 if (saved)
                                                     answers->confirm();
                                                 else
                                                     answers->cancel();
                                             }
                                             else if (index == 1)
                                             {
                                                 // Cleared before the confirmation, so a session
                                                 // saved during the quit does not record unsaved
                                                 // edits.
                                                 weak->model.hasUnsavedEdits = false;
                                                 answers->confirm();
                                             }
                                             else
                                             {
                                                 answers->cancel();
                                             }
                                         });
        });
}
