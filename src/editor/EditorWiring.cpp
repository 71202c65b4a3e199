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
    // A finished analysis adds a track, and a saved tempo changes a row: the tables re-read
    // the library (the index keeps the scan quick).
    onAnalysisTrackAdded = [this] { refreshLibrary (false); };
    onLibraryBpmSaved = [this] (const juce::File&, double) { refreshLibrary (false); };

    juce::Component::SafePointer<TessikAudioProcessorEditor> weak (this);

    //==========================================================================
    // Prompts and the sample-rate notice.
    SessionCommands::Callbacks commandCallbacks;
    commandCallbacks.getState = [this] {
        return SessionState{ screenToInt (model.getScreen()), model.hasUnsavedEdits, model.track.projectFolder };
    };
    commandCallbacks.save = [this] { return saveSong != nullptr && saveSong(); };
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

    // A new device rate: the standalone's device window closes, so the notice is seen.
    if (onSampleRateChanged == nullptr)
        onSampleRateChanged = [this] (double previousRate, double newRate)
        {
            if (auto* host = EditorDeviceActions::hostOf (*this))
                host->closeAudioSettings();
            overlays->showSampleRateChange (previousRate, newRate);
        };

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
        if (weak != nullptr && weak->startAnalysisButton.onClick != nullptr)
            weak->startAnalysisButton.onClick();
    };
    // The native alert first, with the code on its own line; however it is closed, the error
    // overlay then shows the same error with its support and retry buttons.
    if (showAnalysisError == nullptr)
        showAnalysisError =
            [this, weak] (const juce::String& code, const juce::String& title, const juce::String& message)
        {
            MessageBoxRequest request;
            request.icon = MessageBoxRequest::Icon::warning;
            request.title = "ZORVEL - Analysis Error";
            request.message = title + "\n" + message + "\nError Code: " + code;
            request.buttons = { "OK" };
            services.dialogs.show (request,
                                   [weak, code, title, message] (int)
                                   {
                                       if (weak != nullptr)
                                           weak->overlays->showError (title, message, code);
                                   });
        };

    // The development preview of the error dialogs (only with ZORVEL_PREVIEW_ERROR=1).
    if (AnalysisDialogPreview::isRequestedByEnvironment())
        error.onClosed = AnalysisDialogPreview::start (
            [weak] (const juce::String& code, const juce::String& title, const juce::String& message)
            {
                if (weak != nullptr && weak->showAnalysisError != nullptr)
                    weak->showAnalysisError (code, title, message);
            },
            [weak] { return weak != nullptr; });

    overlays->flyout.onChanged = [this] { repaint(); };
    overlays->flyout.onUpdateClicked = [this] { overlays->offerUpdate (storedUpdateInfo); };
    overlays->about.onCheckForUpdates = [this]
    {
        if (requestUpdateCheck)
            requestUpdateCheck (false);
    };

    //==========================================================================
    // Settings: each stored value reaches the editor through its callback.
    auto& settings = overlays->settings;
    settings.getServerUrl = [this] { return service.baseUrl; };
    settings.onSparklesChanged = [this] (bool on)
    {
        model.fileNameSparkles = on;
        titleLook.sparklesEnabled = on;
        titleLabel.repaint();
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

    // The editor's slider and the settings' slider are two views of one level.
    auto& level = settings.metronomeSlider;
    metronomeSlider.setRange (level.getRange(), level.getInterval());
    metronomeSlider.getValueObject().referTo (level.getValueObject());

    //==========================================================================
    // Menu bar.
    menuButtons[0].onClick = [this] { showFileMenu(); };
    menuButtons[1].onClick = [this] { openSettingsPage(); };
    menuButtons[2].onClick = [this] { showLibraryMenu(); };
    menuButtons[3].onClick = [this] { showHelpMenu(); };
    menuButtons[4].onClick = [this] { openAboutPage(); };

    onFlyoutDismissPress = [this] (const juce::MouseEvent& e)
    {
        const auto pos = e.getEventRelativeTo (this).getPosition();
        const bool onEditor = e.eventComponent == this;
        const bool onBell = onEditor && surface.painter.getHits().bell.contains (pos.toFloat());

        // The bell toggles the news flyout; a press anywhere else closes it.
        if (onBell && ! overlays->isAnyOverlayVisible())
        {
            overlays->toggleFlyout();
            return;
        }
        if (overlays->flyout.isVisible() && ! onBell && ! overlays->flyout.getBounds().contains (pos))
            overlays->closeFlyouts();

        if (libraryBrowser == nullptr)
            return;
        if (onEditor && handleLibraryTrashPress (pos))
            return;
        libraryBrowser->handleMousePress (e);
    };

    //==========================================================================
    // Library: the browser's tables in the editor's two table slots.
    libraryBrowser = std::make_unique<LibraryBrowser> (
        services,
        LibraryPreviewController::Player{ [this] (const juce::File& f) { audioProcessor.playPreviewFile (f); },
                                          [this] { audioProcessor.stopPreview(); },
                                          [this] { return audioProcessor.isPreviewPlaying(); } });
    fullMixesTable.addAndMakeVisible (libraryBrowser->view.fullMixesTable);
    isolatedDrumsTable.addAndMakeVisible (libraryBrowser->view.isolatedDrumsTable);
    libraryBrowser->onOpen = [weak] (const juce::File& folder)
    {
        if (weak != nullptr)
            weak->openLibraryTrack (folder);
    };
    libraryBrowser->onRefreshLibrary = [weak]
    {
        if (weak != nullptr)
            weak->refreshLibrary (false);
    };

    LibraryMenuActions::Callbacks libraryCallbacks;
    libraryCallbacks.libraryRoot = [] { return LibraryLocation::getLibraryFolder(); };
    libraryCallbacks.ensureLibraryFolders = [] { return LibraryLocation::ensureLibraryFolders(); };
    libraryCallbacks.refreshLibrary = [weak] (bool full)
    {
        if (weak != nullptr)
            weak->refreshLibrary (full);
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
                weak->libraryRootChanged ("Library Folder Updated",
                                          "ZORVEL Library location has been set to:\n" + root.getFullPathName());
            });
    };
    libraryCallbacks.resetLibraryFolder = [weak]
    {
        LibraryLocation::resetLibraryFolder();
        const auto root = LibraryLocation::ensureLibraryFolders();
        if (weak != nullptr)
            weak->libraryRootChanged ("Default Folder Restored",
                                      "ZORVEL Library reset to default path:\n" + root.getFullPathName());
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
    // The real tempo box fills its slot; the slot's label keeps the text the handlers read.
    for (auto id : { juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId })
        tempoBox.setColour (id, juce::Colours::transparentBlack);
    tempoBox.onTextChange = [this] { applyEditedBpm(); };
    tempoBoxWidget.value = tempoBoxValue();
    tempoBoxWidget.onValueChange = [this]
    { tempoBox.setText (FlStyleBpmBox::textFor (tempoBoxWidget.value), juce::sendNotificationSync); };
    tempoBoxWidget.onRightClick = [this] { showTempoTapper (tempoBox); };
    tempoBox.addAndMakeVisible (tempoBoxWidget);

    // The media buttons in the transport slots and the summary page's pattern play slot: a
    // click runs the slot's handler.
    juce::TextButton* mediaSlots[] = { &playButton, &stopButton, &loopButton, &metronomeButton, &patternPlayButton };
    const int mediaTypes[] = { 0, 1, 4, 3, 0 };
    for (size_t i = 0; i < mediaButtons.size(); ++i)
    {
        auto* slot = mediaSlots[i];
        for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                         juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
            slot->setColour (id, juce::Colours::transparentBlack);
        slot->setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
        auto& media = mediaButtons[i];
        media = std::make_unique<MediaButton> (mediaTypes[i]);
        media->setLookAndFeel (&mediaButtonLook);
        media->setTooltip (slot->getTooltip());
        media->onClick = [slot]
        {
            if (slot->onClick)
                slot->onClick();
        };
        slot->addAndMakeVisible (*media);
    }
    mediaButtons[3]->onRightClick = [this] { showTempoTapper (metronomeButton); };

    matchButton.onClick = [this] { matchPressed(); };
    dynamicGridButton.onClick = [this] { dynamicGridToggled(); };
    resetGridButton.onClick = [this] { resetGridPressed(); };
    bpmDebugButton.onClick = [this] { bpmDebugToggled(); };
    resetAllButton.onClick = [this]
    {
        if (resetAllPads)
            resetAllPads();
    };
    reanalyzeButton.onClick = [this]
    {
        if (confirmReanalyzeSamples)
            confirmReanalyzeSamples();
    };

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
    // Drop, mode and start screens.
    browseFilesButton.onClick = [this] { openAudioFileChooser(); };

    // The keyboard's and the chosen file's ways into the session commands.
    surface.resetSession = [this] { resetSession(); };
    surface.revealLibrary = [this] { services.revealer.reveal (LibraryLocation::ensureLibraryFolders()); };
    surface.refreshLibrary = [this] { refreshLibrary (false); };

    //==========================================================================
    // AI SUMMARY page.
    timeSignatureBox.onChange = [this]
    {
        if (applyPatternLength)
            applyPatternLength();
        updateControlsForState();
    };
    for (int i = 0; i < 2; ++i)
        barPageButtons[(size_t) i].onClick = [this, i]
        {
            activePlayButton = &patternPlayButton;
            if (summaryPage != i)
                summaryPage = i;
            markUnsavedEdits();
            repaint();
        };
    prevPatternButton.onClick = [this]
    {
        activePlayButton = &patternPlayButton;
        if (stepPattern)
            stepPattern (-1);
        markUnsavedEdits();
    };
    nextPatternButton.onClick = [this]
    {
        activePlayButton = &patternPlayButton;
        if (stepPattern)
            stepPattern (1);
        markUnsavedEdits();
    };
    patternPlayButton.onClick = [this]
    {
        if (togglePatternPlayback)
            togglePatternPlayback();
    };
    jumpToEditorButton.onClick = [this]
    {
        tabButtons[1].triggerClick();
        subTabButtons[0].triggerClick();
        if (openPatternInDrumEditor)
            openPatternInDrumEditor();
        repaint();
    };
    patternDownloadButton.onClick = [this] { exportActions->exportFrequentPatterns(); };
    summaryUndoButton.onClick = [this]
    {
        activePlayButton = &patternPlayButton;
        if (summaryUndo)
            summaryUndo();
    };
    summaryRedoButton.onClick = [this]
    {
        activePlayButton = &patternPlayButton;
        if (summaryRedo)
            summaryRedo();
    };
    for (int i = 0; i < 9; ++i)
        summaryInstrumentButtons[(size_t) i].onClick = [this, i] { summaryInstrumentClicked (i); };

    // Best Samples panel.
    jumpToExtractorButton.onClick = [this]
    {
        tabButtons[2].triggerClick();
        repaint();
    };
    patternDragStart.onDragStart = [this] (const juce::MouseEvent& e)
    { exportActions->dragFrequentPattern (e.mods.isShiftDown()); };
    patternDragButton.addMouseListener (&patternDragStart, false);
    samplesDragStart.onDragStart = [this] (const juce::MouseEvent&) { dragBestSamplesOut (samplesDragButton); };
    samplesDragButton.addMouseListener (&samplesDragStart, false);
    samplesDownloadButton.onClick = [this]
    {
        if (exportBestSamples)
            exportBestSamples();
    };
    sampleUndoButton.onClick = [this]
    {
        if (sampleUndo)
            sampleUndo();
    };
    sampleRedoButton.onClick = [this]
    {
        if (sampleRedo)
            sampleRedo();
    };
    for (int i = 0; i < 4; ++i)
        versionButtons[(size_t) i].onClick = [this, i]
        {
            if (selectSampleVersion)
                selectSampleVersion (i);
        };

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
    tempoBoxWidget.setBounds (tempoBox.getLocalBounds());
    for (auto& media : mediaButtons)
        if (media != nullptr)
            if (auto* slot = media->getParentComponent())
                media->setBounds (slot->getLocalBounds());
    if (libraryBrowser != nullptr)
    {
        libraryBrowser->view.fullMixesTable.setBounds (fullMixesTable.getLocalBounds());
        libraryBrowser->view.isolatedDrumsTable.setBounds (isolatedDrumsTable.getLocalBounds());
    }
}

void TessikAudioProcessorEditor::wiredTimerTick()
{
    syncSlotWidgets();
    // The settings' audio line follows the device while the page is open.
    if (overlays != nullptr && overlays->isVisible (OverlayId::settings) && ++settingsAudioTicks >= 30)
    {
        settingsAudioTicks = 0;
        updateSettingsAudioInfo();
    }
    if (libraryBrowser != nullptr)
        libraryBrowser->timerTick();
}

//==============================================================================
void TessikAudioProcessorEditor::refreshLibrary (bool fullRescan)
{
    if (libraryBrowser != nullptr)
        libraryBrowser->refreshLibrary (LibraryLocation::ensureLibraryFolders(), fullRescan);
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
            if (weak != nullptr && weak->loadAnalysisFolder != nullptr)
                weak->loadAnalysisFolder (trackFolder);
        });
}

void TessikAudioProcessorEditor::summaryInstrumentClicked (int index)
{
    // The buttons stand in the page's order (available rows first): button k is the row at
    // place k. The model mutes or unmutes the row, or warns when it has no sample.
    const int row = patternSummary.summaryButtonOrder()[(size_t) juce::jlimit (0, 8, index)];
    auto& button = summaryInstrumentButtons[(size_t) juce::jlimit (0, 8, index)];
    if (patternSummary.isSummaryInstrumentAvailable (row))
        activePlayButton = &patternPlayButton;
    patternSummary.instrumentClicked (row, button.getToggleState());
    refreshSummaryPage();   // the button shows the row's mute as the model keeps it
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

void TessikAudioProcessorEditor::syncSlotWidgets()
{
    if (tempoBoxWidget.inlineEditor == nullptr)
    {
        const auto value = tempoBoxValue();
        if (tempoBoxWidget.value != value)
        {
            tempoBoxWidget.value = value;
            tempoBoxWidget.repaint();
        }
    }
    for (auto& media : mediaButtons)
    {
        if (media == nullptr)
            continue;
        auto* slot = dynamic_cast<juce::Button*> (media->getParentComponent());
        if (slot == nullptr)
            continue;
        const bool lit = slot->getToggleState();
        if (media->lit != lit)
        {
            media->lit = lit;
            media->repaint();
        }
        if (media->isEnabled() != slot->isEnabled())
            media->setEnabled (slot->isEnabled());
    }
}

//==============================================================================
std::array<juce::Rectangle<int>, 2> TessikAudioProcessorEditor::libraryTrashAreas (juce::Rectangle<int> panel)
{
    if (panel.getWidth() <= 0 || panel.getHeight() <= 0)
        return {};
    const int c = panel.getWidth() / 2;
    return { juce::Rectangle<int> (panel.getX() + c - 28, panel.getY() + 17, 16, 16),
             juce::Rectangle<int> (panel.getRight() - 28, panel.getY() + 17, 16, 16) };
}

bool TessikAudioProcessorEditor::handleLibraryTrashPress (juce::Point<int> position)
{
    if (model.getScreen() == EditorScreen::results || libraryBrowser == nullptr || overlays->isAnyOverlayVisible())
        return false;
    const auto areas = libraryTrashAreas (layout.libraryPanel);
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i].contains (position))
        {
            libraryBrowser->deleteSelectedTrack (i == 0);
            return true;
        }
    return false;
}

void TessikAudioProcessorEditor::dragBestSamplesOut (juce::Component& source)
{
    if (dragBestSamples == nullptr)
        return;
    const auto folder = dragBestSamples();
    if (folder.exists())
        services.drag.dragFiles ({ folder.getFullPathName() }, &source, {});
}
