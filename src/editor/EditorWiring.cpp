// The callbacks of the editor's own controls, the overlays and the library tables. The
// editor's members capture the editor directly (they die with it); everything that can
// run after the editor is gone (dialog answers, deferred actions) holds a weak reference.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/actions/EditorDeviceActions.h"
#include "editor/services/StandaloneAudioHost.h"
#include "core/MessagePoster.h"
#include "core/InstrumentTable.h"
#include "editor/commands/AnalysisDialogPreview.h"
#include "editor/commands/WebPages.h"
#include "core/LibraryLocation.h"

void TessikAudioProcessorEditor::wireEditorCallbacks()
{
    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);

    //==========================================================================
    // Prompts and the sample-rate notice.
    SessionCommands::Callbacks commandCallbacks;
    commandCallbacks.getState = [this] {
        return SessionState{ screenToInt (model.getScreen()), model.hasUnsavedEdits, model.track.projectFolder };
    };
    commandCallbacks.save = [this] { return saveSong(); };
    commandCallbacks.clearUnsavedEdits = [this] { model.hasUnsavedEdits = false; };
    commandCallbacks.resetAllChanges = [this] { resetAllChanges(); };
    sessionCommands = std::make_unique<SessionCommands> (services.dialogs, std::move (commandCallbacks));

    overlays = std::make_unique<OverlayHost> (services);
    addChildComponent (*overlays);
    overlays->setVisible (true);
    overlays->setAlwaysOnTop (true);

    sampleRateFlow = std::make_unique<SampleRateNoticeFlow> (
        *sessionCommands,
        [weak]
        {
            if (weak != nullptr)
                weak->overlays->showSampleRateChange (weak->audioProcessor.getPreviousSampleRate(),
                                                      weak->audioProcessor.getNewSampleRate());
        },
        [weak]
        {
            if (weak != nullptr)
                weak->audioProcessor.acceptSampleRateChange();
        },
        [weak]
        {
            if (weak != nullptr)
                weak->resetSession();
        });

    auto& rate = overlays->sampleRateChange;
    rate.onClose = [weak]
    {
        if (weak != nullptr)
            weak->audioProcessor.acceptSampleRateChange();
    };
    rate.onKeepOpen = [weak]
    {
        if (weak != nullptr)
            weak->sampleRateFlow->keepOpenChosen();
    };
    rate.onCloseSession = [weak]
    {
        if (weak != nullptr)
            weak->sampleRateFlow->closeSessionChosen();
    };

    //==========================================================================
    // The analysis error, the update offer and the news flyout.
    auto& error = overlays->analysisError;
    error.onContactSupport = [this] (const juce::String& code) { services.urls.open (WebPages::support (code)); };
    error.onRetry = [weak]
    {
        if (weak != nullptr)
            weak->navigationActions.startAnalysis();
    };
    // The development preview of the error dialogs (only with ZORVEL_PREVIEW_ERROR=1).
    if (AnalysisDialogPreview::isRequestedByEnvironment())
        error.onClosed = AnalysisDialogPreview::start (
            [weak] (const juce::String& code, const juce::String& title, const juce::String& message)
            {
                if (weak != nullptr)
                    weak->showAnalysisError (code, title, message);
            },
            [weak] { return weak != nullptr; });

    overlays->flyout.onChanged = [this] { repaint(); };
    overlays->flyout.onUpdateClicked = [this] { overlays->offerUpdate (storedUpdateInfo); };
    overlays->about.onCheckForUpdates = [this] { requestUpdateCheck (false); };

    //==========================================================================
    // Settings: each stored value reaches the editor through its callback.
    auto& settings = overlays->settings;
    settings.getServerUrl = [this] { return service.baseUrl; };
    settings.onSparklesChanged = [this] (bool on)
    {
        model.fileNameSparkles = on;
        headerBar.titleLook().sparklesEnabled = on;
        headerBar.titleLabel().repaint();
    };
    settings.onStarfieldChanged = [this] (bool) { repaint(); };
    settings.onTooltipsChanged = [this] (bool on)
    { tooltipWindow.setMillisecondsBeforeTipAppears (on ? 400 : 9999999); };
    settings.onMetronomeLevelChanged = [this] (float level) { audioProcessor.setMetronomeVolume (level); };
    settings.onGridModeChanged = [this] (bool dynamic)
    {
        setDynamicGridMode (dynamic, true);
        markUnsavedEdits();
    };
    settings.onWindowSizeChanged = [this] (int w, int h) { applyWindowSize (w, h); };
    settings.onOpenAudioSettings = [this] { deviceActions->openAudioSettings(); };

    // The transport's slider and the settings' slider are two views of one level.
    auto& level = settings.metronomeSlider;
    transportBar->metronomeSlider().setRange (level.getRange(), level.getInterval());
    transportBar->metronomeSlider().getValueObject().referTo (level.getValueObject());

    //==========================================================================
    // Library menu.
    LibraryMenuActions::Callbacks libraryCallbacks;
    libraryCallbacks.libraryRoot = [] { return LibraryLocation::getLibraryFolder(); };
    libraryCallbacks.ensureLibraryFolders = [] { return LibraryLocation::ensureLibraryFolders(); };
    libraryCallbacks.refreshLibrary = [weak] (bool full)
    {
        if (weak != nullptr)
            weak->libraryActions.refreshLibrary (full);
    };
    // A new library root: the tables list it, the clicks come from its Metronome folder, and a
    // box says where the library now is.
    libraryCallbacks.chooseLibraryFolder = [weak]
    {
        if (weak == nullptr)
            return;
        weak->services.choosers.chooseFolder (
            "Choose Custom ZORVEL Library Folder...", LibraryLocation::getLibraryFolder(),
            [weak] (const juce::File& chosen)
            {
                if (weak == nullptr || ! chosen.isDirectory())
                    return;
                const auto root = LibraryLocation::setLibraryFolder (chosen);
                if (root == juce::File())
                    return;
                weak->libraryActions.libraryRootChanged (
                    "Library Folder Updated", "ZORVEL Library location has been set to:\n" + root.getFullPathName());
            });
    };
    libraryCallbacks.resetLibraryFolder = [weak]
    {
        LibraryLocation::resetLibraryFolder();
        const auto root = LibraryLocation::ensureLibraryFolders();
        if (weak != nullptr)
            weak->libraryActions.libraryRootChanged (
                "Default Folder Restored", "ZORVEL Library reset to default path:\n" + root.getFullPathName());
    };
    libraryCallbacks.chooseCustomClickFile = [weak] (bool high)
    {
        if (weak != nullptr)
            weak->chooseCustomClickFile (high);
    };
    libraryCallbacks.libraryPathFileExists = [] { return LibraryLocation::getLibraryPathFile().existsAsFile(); };
    libraryMenuActions =
        std::make_unique<LibraryMenuActions> (services.dialogs, services.revealer, std::move (libraryCallbacks));

    //==========================================================================
    // Results header and tempo.

    TempoTapperLauncher::Callbacks tapper;
    tapper.onBpm = [weak] (double bpm)
    {
        if (weak != nullptr)
            weak->tappedTempo (bpm);
    };
    tapper.onMuteToggled = [weak] (bool muted)
    {
        if (weak == nullptr)
            return;
        weak->setMetronomeOn (! muted);
    };
    tapper.onTap = [weak]
    {
        if (weak != nullptr)
            weak->audioProcessor.triggerAuditionClick();
    };
    tapper.nowMs = [&clock = services.clock] { return clock.nowMs(); };
    tempoTapper = std::make_unique<TempoTapperLauncher> (std::move (tapper));

    //==========================================================================
    // AI SUMMARY page.

    //==========================================================================
    // Settings file last: the stored values reach the editor through the callbacks above.
    settings.loadSettings();

    // The first library listing starts from the message loop: the scan's bookkeeping
    // belongs to the message thread, which need not be the thread that builds the editor.
    MessagePoster::postTo (weak, [] (TessikAudioProcessorEditor& editor) { editor.refreshLibrary (false); });
    layoutWiredChildren();
}

SettingsValues TessikAudioProcessorEditor::currentSettings() const
{
    return overlays != nullptr ? overlays->settings.getValues() : SettingsValues{};
}

bool TessikAudioProcessorEditor::isStarfieldShown() const
{
    return currentSettings().starfieldAnim;
}

int TessikAudioProcessorEditor::exportBitsPerSample() const
{
    return SettingsFile::bitsPerSampleForId (currentSettings().exportBitDepthId);
}

bool TessikAudioProcessorEditor::isDynamicGridTheDefault() const
{
    return SettingsFile::isDynamicGrid (currentSettings().gridMode);
}

void TessikAudioProcessorEditor::layoutWiredChildren()
{
    if (overlays != nullptr)
    {
        overlays->setBounds (getLocalBounds());
        overlays->toFront (false);
    }
}

void TessikAudioProcessorEditor::wiredTimerTick()
{
    // The settings' audio line follows the device while the page is open.
    if (overlays != nullptr && overlays->isVisible (OverlayId::settings) && ++settingsAudioTicks >= 30)
    {
        settingsAudioTicks = 0;
        updateSettingsAudioInfo();
    }
    welcomePage.library().timerTick();
}

//==============================================================================
LibraryPreviewController::Player TessikAudioProcessorEditor::libraryPreviewPlayer()
{
    return { [this] (const juce::File& f) { audioProcessor.playPreviewFile (f); },
             [this] { audioProcessor.stopPreview(); }, [this] { return audioProcessor.isPreviewPlaying(); } };
}

void TessikAudioProcessorEditor::handleWindowPress (const juce::MouseEvent& e)
{
    // The bell's own press opens or closes the news flyout; a press anywhere else closes it.
    if (e.eventComponent == &headerBar.bellArea())
        return;
    const auto pos = e.getEventRelativeTo (this).getPosition();
    if (overlays->flyout.isVisible() && ! overlays->flyout.getBounds().contains (pos))
        overlays->closeFlyouts();

    // A trash icon's press keeps the table's selection it deletes.
    if (welcomePage.isTrashArea (e.eventComponent))
        return;
    welcomePage.library().handleMousePress (e);
}

void TessikAudioProcessorEditor::showSampleRateChange (double previousRate, double newRate)
{
    // A new device rate: the standalone's device window closes, so the notice is seen.
    if (auto* host = EditorDeviceActions::hostOf (*this))
        host->closeAudioSettings();
    overlays->showSampleRateChange (previousRate, newRate);
}

void TessikAudioProcessorEditor::showAnalysisError (const juce::String& code, const juce::String& title,
                                                    const juce::String& message)
{
    // The native alert first, with the code on its own line; however it is closed, the error
    // overlay then shows the same error with its support and retry buttons.
    MessageBoxRequest request;
    request.icon = MessageBoxRequest::Icon::warning;
    request.title = "ZORVEL - Analysis Error";
    request.message = title + "\n" + message + "\nError Code: " + code;
    request.buttons = { "OK" };
    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
    services.dialogs.show (request,
                           [weak, code, title, message] (int)
                           {
                               if (weak != nullptr)
                                   weak->overlays->showError (title, message, code);
                           });
}

void TessikAudioProcessorEditor::refreshLibrary (bool fullRescan)
{
    welcomePage.library().refreshLibrary (LibraryLocation::ensureLibraryFolders(), fullRescan);
}

void TessikAudioProcessorEditor::libraryRootChanged (const juce::String& title, const juce::String& message)
{
    refreshLibrary (true);
    audioProcessor.loadClickSounds (0.0);
    MessageBoxRequest request;
    request.icon = MessageBoxRequest::Icon::information;
    request.title = title;
    request.message = message;
    request.buttons = { "OK" };
    services.dialogs.show (request, {});
}

void TessikAudioProcessorEditor::openLibraryTrack (const juce::File& trackFolder)
{
    // Nothing is opened over a running analysis.
    if (model.getScreen() == EditorScreen::analysing)
        return;
    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);
    runAfterUnsavedCheck (
        [weak, trackFolder]
        {
            // Decoded on a worker: the window answers while the track opens.
            if (weak != nullptr)
                weak->openTrackFolder (trackFolder);
        });
}

//==============================================================================
void TessikAudioProcessorEditor::openSettingsPage()
{
    if (model.getScreen() == EditorScreen::analysing)
        return;
    overlays->closeFlyouts();
    updateSettingsAudioInfo();
    overlays->settings.clearStatusTexts();
    overlays->show (OverlayId::settings);
}

void TessikAudioProcessorEditor::openAboutPage()
{
    overlays->closeFlyouts();
    updateAboutInfo();
    overlays->about.showInformationPage();
    overlays->show (OverlayId::about);
}

HostEnvironment TessikAudioProcessorEditor::hostEnvironment() const
{
    return HostEnvironment::of (audioProcessor, services.isStandalone, model.getScreen() == EditorScreen::results);
}

void TessikAudioProcessorEditor::updateSettingsAudioInfo()
{
    // The standalone plays at its device's own rate and buffer, which the processor may not
    // have been told yet.
    auto env = hostEnvironment();
    if (auto* host = EditorDeviceActions::hostOf (*this))
        if (const auto device = host->currentDevice(); device.open)
        {
            if (device.sampleRate > 0.0)
                env.sampleRate = device.sampleRate;
            if (device.bufferSize > 0)
                env.blockSize = device.bufferSize;
        }
    overlays->settings.setAudioEnvironmentText (DiagnosticsText::settingsAudioLine (env));
}

void TessikAudioProcessorEditor::updateAboutInfo()
{
    overlays->about.setEnvironmentLine (DiagnosticsText::aboutHostLine (hostEnvironment()));
}

void TessikAudioProcessorEditor::copyDiagnosticsToClipboard()
{
    DiagnosticsText::copyToClipboard (hostEnvironment(), services.clipboard, services.dialogs);
}

void TessikAudioProcessorEditor::applyWindowSize (int width, int height)
{
    // The plug-in asks its host for the size as chosen; the standalone keeps it on the screen.
    if (! services.isStandalone)
    {
        setSize (width, height);
        return;
    }
    juce::Rectangle<int> userArea;
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        userArea = display->userArea;
    const auto size = DiagnosticsText::clampWindowSize ({ width, height }, userArea, true);
    setSize (size.x, size.y);
}
