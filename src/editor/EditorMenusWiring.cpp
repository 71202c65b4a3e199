// The File, Help and Library menus of the menu bar, and the session commands behind them:
// leaving a session behind the unsaved-changes check, clearing it, and "Reset All Changes".
#include "editor/TessikAudioProcessorEditor.h"
#include "core/AppFolders.h"
#include "cloud/PrivateTempFolders.h"
#include "editor/commands/ResetAllDefaults.h"
#include "editor/commands/UserEditsReset.h"
#include "editor/commands/WebPages.h"
#include "engine/ScopedApplyingState.h"
#include "core/LibraryLocation.h"
#include "library/RecentTracks.h"
#include "library/ui/LibraryMenu.h"

namespace
{
// The menus' actions, carried out on the editor. Every action that leaves the current
// session goes through the unsaved-changes check.
struct EditorMenuHandler : FileMenuHandler, HelpMenuHandler
{
    explicit EditorMenuHandler (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    // Runs fn on the editor once the unsaved-changes check lets the action go ahead. The handler
    // itself is a local of handleFileMenuResult and may be gone by then, so the callback must not
    // capture this; fn gets the editor as its argument instead.
    template<typename Fn>
    void afterCheck (Fn fn)
    {
        // The editor can be closed while the check waits for an answer. The pointer then reads
        // null and the action is dropped.
        juce::Component::SafePointer<TessikAudioProcessorEditor> weak (&editor);
        editor.runAfterUnsavedCheck (
            [weak, fn]
            {
                if (weak != nullptr)
                    fn (*weak);
            });
    }

    void newSession() override
    {
        afterCheck ([] (TessikAudioProcessorEditor& e) { e.resetSession(); });
    }
    void importAudioFile() override
    {
        afterCheck ([] (TessikAudioProcessorEditor& e) { e.openAudioFileChooser(); });
    }
    void save() override { editor.saveSong(); }
    void revealTrackFolder() override
    {
        // Before a track has a folder on disk, or once that folder is gone, the library folder is
        // shown instead, so the command still opens something.
        editor.getServices().revealer.reveal (editor.getModel().track.projectFolder.isDirectory()
                                                  ? editor.getModel().track.projectFolder
                                                  : LibraryLocation::ensureLibraryFolders());
    }
    void resetAllChanges() override { editor.getSessionCommands().requestResetAllChanges(); }
    void exportStemMix() override
    {
        // The exporter may be null, in which case both stem exports do nothing. The flag is their
        // only difference: false for the stem mix, true for the drum stems.
        if (editor.getSampleExporter() != nullptr)
            editor.getSampleExporter()->exportStems (false);
    }
    void exportDrumStems() override
    {
        if (editor.getSampleExporter() != nullptr)
            editor.getSampleExporter()->exportStems (true);
    }
    // Clicks the page's own button, so the menu and the button share one export path. JUCE
    // delivers triggerClick through the message queue, so the export has not started when this
    // returns.
    void exportDrumKit() override { editor.getSummaryPage().samplesDownloadButton().triggerClick(); }
    void exportDrumMidi() override { editor.exportAllChannelsMidi (false, false); }
    void exportPatternMidi() override { editor.getSummaryPage().patternDownloadButton().triggerClick(); }
    void quit() override
    {
        // The application's quit asks the editor's quit prompt.
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    }
    void openRecentTrack (const juce::File& folder) override
    {
        // The folder is captured by value because the recent list it came from can be replaced
        // before the check is answered.
        afterCheck ([folder] (TessikAudioProcessorEditor& e) { e.openTrackFolder (folder); });
    }

    void showQuickStart() override { editor.getOverlays().show (OverlayId::quickStart); }
    void openUserManual() override { editor.getServices().urls.open (WebPages::howToUse()); }
    void openVideoTutorials() override { editor.getServices().urls.open (WebPages::tutorials()); }
    void showWhatsNew() override { editor.getOverlays().show (OverlayId::whatsNew); }
    // False means not silent: the user asked, so a failed check or an up-to-date version also gets
    // a message.
    void checkForUpdates() override { editor.requestUpdateCheck (false); }
    void openSupport() override { editor.getServices().urls.open (WebPages::support()); }
    void copyDiagnostics() override { editor.copyDiagnosticsToClipboard(); }
    void openAppDataFolder() override { editor.getServices().revealer.reveal (AppFolders::applicationData()); }

    TessikAudioProcessorEditor& editor;
};
}

// Builds a fresh snapshot on each call and changes nothing in the editor. Callers that show the
// menu use takeFileMenuState instead, which also records the recent tracks.
FileMenuState TessikAudioProcessorEditor::fileMenuState() const
{
    FileMenuState s;
    s.viewState = screenToInt (model.getScreen());
    // This only tests that a path is set, while the project folder on the next line must exist on
    // disk at this moment.
    s.hasLoadedFile = model.track.loadedFile != juce::File();
    s.projectFolderExists = model.track.projectFolder.isDirectory();
    // One loaded stem is enough. Once the flag is true, the || skips the remaining queries; the
    // drum loop works the same way.
    for (int i = 0; i < TessikAudioProcessor::numStems; ++i)
        s.hasStemFiles = s.hasStemFiles || audioProcessor.isStemLoaded (i);
    for (int i = 0; i < TessikAudioProcessor::numChannels; ++i)
        s.hasDrumFiles = s.hasDrumFiles || audioProcessor.isDrumChannelLoaded (i);
    s.isStandalone = services.isStandalone;
    const auto& library = welcomePage.library();
    s.recentTracks = RecentTracks::getRecentTracks (RecentTracks::getRecentFile(), library.view.fullMixesModel.rows,
                                                    library.view.isolatedDrumsModel.rows);
    return s;
}

FileMenuState TessikAudioProcessorEditor::takeFileMenuState()
{
    auto state = fileMenuState();
    // The menu answers later with just an id, which handleFileMenuResult looks up in this list. It
    // must be the list the user saw: if A, B were shown and a fresh read gave X, A, B, choosing
    // the second row would open A instead of B.
    shownRecentTracks = state.recentTracks;
    return state;
}

void TessikAudioProcessorEditor::showFileMenu (juce::Component& anchor)
{
    overlays->closeFlyouts();
    const auto state = takeFileMenuState();
    // The menu is asynchronous and this method returns while it is still open, so the callback has
    // to cope with an editor that has been deleted meanwhile.
    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
    EditorMenus::showAsync (EditorMenus::fileMenu (state), anchor, *this, &menuLook,
                            [weak] (int id)
                            {
                                if (weak != nullptr)
                                    weak->handleFileMenuResult (id);
                            });
}

void TessikAudioProcessorEditor::handleFileMenuResult (int id)
{
    // The handler lives only for this call. Actions that finish later must carry their own weak
    // pointer, as afterCheck does.
    EditorMenuHandler handler (*this);
    EditorMenus::dispatchFile (id, shownRecentTracks, handler);
}

void TessikAudioProcessorEditor::handleHelpMenuResult (int id)
{
    EditorMenuHandler handler (*this);
    EditorMenus::dispatchHelp (id, handler);
}

void TessikAudioProcessorEditor::showHelpMenu (juce::Component& anchor)
{
    overlays->closeFlyouts();
    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
    EditorMenus::showAsync (EditorMenus::helpMenu(), anchor, *this, &menuLook,
                            [weak] (int id)
                            {
                                if (weak != nullptr)
                                    weak->handleHelpMenuResult (id);
                            });
}

void TessikAudioProcessorEditor::showLibraryMenu (juce::Component& anchor)
{
    overlays->closeFlyouts();
    LibraryMenu::show (*libraryMenuActions, anchor, &menuLook);
}

//==============================================================================
void TessikAudioProcessorEditor::runAfterUnsavedCheck (std::function<void()> action)
{
    // The session commands decide whether and when the action runs, so it must own what it
    // captures and hold no references to the caller's locals.
    sessionCommands->runAfterUnsavedCheck (std::move (action));
}

// Returns the editor to an empty drop screen. It asks nothing itself and discards edits at once,
// so a user command has to reach it through runAfterUnsavedCheck, as newSession does.
void TessikAudioProcessorEditor::resetSession()
{
    cancelTrackOpen();
    // Declared at method scope so that the applying flag covers every write and notification
    // below, not just the next statement.
    ScopedApplyingState applying (model.isApplyingState);
    // Written straight to the field, like most of the state here, so listeners get no edits
    // change. The refresh calls at the end bring the controls up to date instead.
    model.hasUnsavedEdits = false;
    model.trimRestoredFromSession = false;
    if (regionPreview.active)
        endRegionAudition();
    model.timeline.isScrubbing = false;

    // A recorded upload copy is removed only from the program's own cache folder.
    if (tempUploadFile != juce::File())
    {
        if (PrivateTempFolders::isOwnCacheFile (tempUploadFile))
            tempUploadFile.deleteFile();
        // The record is dropped whether or not the file was deleted, so a later reset does not
        // consider the same path again.
        tempUploadFile = juce::File();
    }

    model.track.activeSongName.clear();
    model.track.projectFolder = juce::File();

    // Preview, transport and pattern playback are all stopped before the engine is reset and the
    // thumbnails are emptied.
    audioProcessor.stopPreview();
    audioProcessor.setPlaying (false);
    audioProcessor.setPatternPlaying (false);
    audioProcessor.clearReferenceAudio();
    audioProcessor.resetEngine();
    for (auto& t : stemThumbnails)
        t->clear();

    activePlayButton = &transportBar->playButton();
    for (auto* b : std::initializer_list<juce::Button*>{ &transportBar->playButton(), &summaryView->patternPlayButton(),
                                                         &transportBar->loopButton() })
    {
        // The processor is already stopped, so the buttons are only brought in line with it. A
        // notification could make their handlers act as if the user had pressed them.
        b->setToggleState (false, juce::dontSendNotification);
        b->repaint();
    }

    model.track.loadedFile = juce::File();
    model.track.trackTitle.clear();
    model.track.trackArtist = "Unknown Artist";
    model.track.trackAlbum.clear();
    headerBar.titleLabel().setText ({}, juce::dontSendNotification);

    // The model's window and trim both collapse to 0 to 0, which stands for no track.
    model.timeline.visibleStart = model.timeline.visibleEnd = model.timeline.trimStart = model.timeline.trimEnd =
        model.timeline.playheadPos = 0.0;
    // The bar gets a ten-second placeholder, 0 to 10, set on it directly. updateOverviewBar would
    // pass it the model's empty window from the line above.
    setOverviewRange (10.0, 0.0, 10.0);

    model.beatGrid.staticBeatTimes.clearQuick();
    model.beatGrid.beatTimes.clearQuick();
    model.analysis = TrackAnalysis();
    model.beatGrid.matchedBpmState = false;

    sessionActions->clearPanelsForNewSession();

    // These two setters notify listeners, so they come after the session data is cleared and a
    // listener reads the empty session. They stay quiet if the screen or tab is already the wanted
    // one, which is why the refresh calls below are unconditional.
    model.setScreen (EditorScreen::drop);
    model.setTab (EditorTab::aiSummary);
    setDynamicGridMode (isDynamicGridTheDefault(), false);
    updateControlsForState();
    repaint();
}

// Order matters here: the edits on disk go first and the folder is loaded last, so the reload
// cannot bring the removed edits back. Without a project folder both disk steps are skipped and
// only the controls and flags are reset.
void TessikAudioProcessorEditor::resetAllChanges()
{
    ScopedApplyingState applying (model.isApplyingState);

    // 1. The user edits on disk (a missing or unreadable file is skipped).
    if (model.track.projectFolder.isDirectory())
        UserEditsReset::removeUserEdits (model.track.projectFolder);

    // 2. Stem mixer.
    for (int i = 0; i < 4; ++i)
    {
        // Set silently: three controls on four stems would otherwise send up to twelve separate
        // changes while the mixer is half reset.
        stemStrip->gainKnob (i).setValue (ResetAllDefaults::stemGainDb, juce::dontSendNotification);
        stemStrip->panKnob (i).setValue (ResetAllDefaults::stemPan, juce::dontSendNotification);
        stemStrip->stemButton (i).setToggleState (ResetAllDefaults::stemOn (i), juce::dontSendNotification);
    }
    // The silent changes above have not reached the processor, so the finished mixer state is
    // handed over here in one go.
    pushStemMixerToProcessor();

    // 3-5. The lanes, the drum editor and the extractor put back their own defaults.
    sessionActions->resetPanelsToDefaults();

    // 6. Transport.
    audioProcessor.setPlaying (false);
    audioProcessor.setPatternPlaying (false);
    for (auto* b : std::initializer_list<juce::Button*>{ &transportBar->playButton(), &summaryView->patternPlayButton(),
                                                         &transportBar->loopButton() })
    {
        b->setToggleState (false, juce::dontSendNotification);
        b->repaint();
    }

    // 7. Summary page.
    transportBar->timeSignatureBox().setSelectedId (ResetAllDefaults::timeSignatureId, juce::dontSendNotification);
    summaryView->resetPatternControls();
    model.summaryPage = 0;
    audioProcessor.setPatternLength (ResetAllDefaults::patternSteps);

    // 8. The analysis restores the rest.
    model.trimRestoredFromSession = false;
    // The flags are set before the load so that it starts with no restored trim, no unsaved edits
    // and a first view still to be chosen.
    model.initialViewPending = true;
    model.hasUnsavedEdits = false;
    if (model.track.projectFolder.isDirectory())
        loadTrackFolder (model.track.projectFolder);
}
