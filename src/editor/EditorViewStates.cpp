// updateControlsForState: visibility, enablement and toggle states of every control,
// recomputed from the screen in one place.
#include "editor/TessikAudioProcessorEditor.h"
#include "lookandfeel/Palette.h"
#include "extractor/ui/SampleExtractorComponent.h"

void TessikAudioProcessorEditor::applyButtonColour (juce::Button& button, juce::Colour colour)
{
    button.setColour (juce::TextButton::buttonColourId, colour);
    button.setColour (juce::TextButton::textColourOffId,
                      button.isEnabled() ? juce::Colours::white : juce::Colour (0xff555555));
    button.setColour (juce::TextButton::buttonOnColourId, colour.brighter (0.2f));
}

ControlStateInput TessikAudioProcessorEditor::controlStateInput() const
{
    ControlStateInput in;
    in.viewState = screenToInt (model.getScreen());
    in.activeTab = tabToInt (model.getTab());
    in.activeSubTab = subTabToInt (model.getSubTab());
    in.drumsOnly = model.track.selectedAudioType == "DRUMS_ONLY";
    in.timeSignatureId = timeSignatureBox.getSelectedId();
    int active = 0;
    for (int i = 0; i < 4; ++i)
        if (versionButtons[(size_t) i].getToggleState())
            active = i;
    in.activeVersion = activeVersion != nullptr ? juce::jlimit (0, 3, activeVersion()) : active;
    in.availableVersions = versionCount != nullptr ? juce::jlimit (0, 4, versionCount (model.summaryInstrument)) : 4;
    return in;
}

void TessikAudioProcessorEditor::markUnsavedEdits()
{
    if (model.getScreen() == EditorScreen::results && ! model.isApplyingState)
        model.hasUnsavedEdits = true;
}

void TessikAudioProcessorEditor::updateControlsForState()
{
    resized();
    lastControlInput = controlStateInput();
    applyControlStates (EditorControlStates::compute (lastControlInput));

    if (model.getScreen() == EditorScreen::fileLoaded)
        titleLabel.setText (model.track.loadedFile.getFileName(), juce::dontSendNotification);

    // The tick runs at 60 Hz on every screen; while analysing it stays as the launch set it.
    if (model.getScreen() != EditorScreen::analysing)
        startTimerHz (60);

    resized();
    repaint();
}

void TessikAudioProcessorEditor::applyControlStates (const EditorControlStates& t)
{
    using C = EditorControl;

    auto apply = [&t] (juce::Component& c, C id)
    {
        const auto& s = t[id];
        c.setVisible (s.visible);
        c.setEnabled (s.enabled);
        if (s.toggle >= 0)
            if (auto* b = dynamic_cast<juce::Button*> (&c))
                if (b->getToggleState() != (s.toggle == 1))
                {
                    b->setToggleState (s.toggle == 1, juce::dontSendNotification);
                    b->repaint();
                }
        if (c.getAlpha() != s.alpha
            && (dynamic_cast<VolumeMeter*> (&c) != nullptr || dynamic_cast<HorizontalMeter*> (&c) != nullptr))
            c.setAlpha (s.alpha);
    };

    const C menus[] = { C::menuFile, C::menuSettings, C::menuLibrary, C::menuHelp, C::menuAbout };
    for (size_t i = 0; i < 5; ++i)
        apply (menuButtons[i], menus[i]);

    apply (headerTitleLabel, C::headerTitleLabel);
    apply (titleLabel, C::titleLabel);
    apply (infoLabel, C::infoLabel);
    apply (modePromptLabel, C::modePromptLabel);

    // The card buttons keep their invisible faces; only whether they take clicks changes.
    apply (browseFilesButton, C::browseFiles);
    apply (fullMixCardButton, C::fullMixCard);
    apply (drumsOnlyCardButton, C::drumsOnlyCard);
    apply (startAnalysisButton, C::startAnalysis);
    apply (fullMixesTable, C::libraryTables);
    apply (isolatedDrumsTable, C::libraryTables);

    apply (playButton, C::play);
    apply (stopButton, C::stop);
    apply (loopButton, C::loop);
    apply (metronomeButton, C::metronome);
    apply (metronomeSlider, C::metronomeSlider);
    apply (tempoBox, C::tempoBox);
    apply (bpmCaptionLabel, C::bpmCaption);
    apply (timeDisplay, C::timeDisplay);
    apply (timeCaption, C::timeCaption);
    apply (outCaption, C::outCaption);
    apply (outputMeter, C::outputMeter);
    apply (cpuCaption, C::cpuCaption);
    apply (cpuDisplay, C::cpuDisplay);

    apply (dynamicGridButton, C::dynamicGrid);
    if (dynamicGridButton.getToggleState() != dynamicMode)
        dynamicGridButton.setToggleState (dynamicMode, juce::dontSendNotification);
    apply (resetGridButton, C::resetGrid);
    apply (bpmDebugButton, C::bpmDebug);
    apply (matchButton, C::match);
    apply (dynamicAverageLabel, C::dynamicAverage);
    apply (resetAllButton, C::resetAll);
    apply (reanalyzeButton, C::reanalyze);

    // Tempo-state colours of the dynamic-average read-out and the Match button (both hidden
    // for now, kept in step for when they are shown): green once matched, red while not.
    dynamicAverageLabel.setColour (juce::Label::backgroundColourId, Palette::panel);
    if (dynamicMode && dynamicAverageBpm > 0.0)
    {
        const auto colour = matchedBpmState ? juce::Colour (0xff4caf50) : Palette::muteRed;
        dynamicAverageLabel.setColour (juce::Label::outlineColourId, colour);
        dynamicAverageLabel.setColour (juce::Label::textColourId, juce::Colours::white);
        matchButton.setEnabled (true);
        applyButtonColour (matchButton, colour);
    }
    else
    {
        dynamicAverageLabel.setColour (juce::Label::outlineColourId, juce::Colour (0xff1f2833));
        dynamicAverageLabel.setColour (juce::Label::textColourId, juce::Colour (0xff808080));
        matchButton.setEnabled (false);
        matchButton.setButtonText ("Match");
        applyButtonColour (matchButton, juce::Colour (0xff1f2833));
    }

    apply (tabButtons[0], C::tab0);
    apply (tabButtons[1], C::tab1);
    apply (tabButtons[2], C::tab2);
    apply (subTabButtons[0], C::subTab0);
    apply (subTabButtons[1], C::subTab1);

    apply (patternsTitleLabel, C::patternsTitle);
    apply (samplesTitleLabel, C::samplesTitle);
    apply (patternPlayButton, C::patternPlay);
    apply (midiModeButton, C::midiMode);
    apply (audioModeButton, C::audioMode);
    apply (prevPatternButton, C::prevPattern);
    apply (nextPatternButton, C::nextPattern);
    apply (patternInfoLabel, C::patternInfo);
    apply (jumpToEditorButton, C::jumpToEditor);
    apply (patternDownloadButton, C::patternDownload);
    apply (patternDragButton, C::patternDrag);
    apply (summaryUndoButton, C::summaryUndo);
    apply (summaryRedoButton, C::summaryRedo);
    apply (jumpToExtractorButton, C::jumpToExtractor);
    apply (samplesDownloadButton, C::samplesDownload);
    apply (samplesDragButton, C::samplesDrag);
    apply (sampleUndoButton, C::sampleUndo);
    apply (sampleRedoButton, C::sampleRedo);
    apply (timeSignatureBox, C::timeSignature);
    apply (barPageButtons[0], C::barPage1);
    apply (barPageButtons[1], C::barPage2);
    apply (instrumentCaption, C::instrumentCaption);
    apply (instrumentDisplay, C::instrumentDisplay);
    apply (lengthCaption, C::lengthCaption);
    apply (lengthDisplay, C::lengthDisplay);
    apply (versionsCaption, C::versionsCaption);

    const C versions[] = { C::version1, C::version2, C::version3, C::version4 };
    const auto in = lastControlInput;
    for (int i = 0; i < 4; ++i)
    {
        auto& b = versionButtons[(size_t) i];
        const bool available = i < in.availableVersions;
        if (t[C::summaryInstruments].visible)   // only on the summary page
        {
            b.setClickingTogglesState (available);
            b.setRadioGroupId (available ? 300 : 0, juce::dontSendNotification);
            b.getProperties().set ("unavailable", ! available);
            b.setTooltip (available ? juce::String() : juce::String ("Version not available for this sample"));
        }
        apply (b, versions[(size_t) i]);
    }
    for (auto& b : summaryInstrumentButtons)
        apply (b, C::summaryInstruments);

    const C strips[] = { C::stemStrip0, C::stemStrip1, C::stemStrip2, C::stemStrip3 };
    for (size_t i = 0; i < 4; ++i)
    {
        apply (stemButtons[i], strips[i]);
        apply (stemGainFaders[i], strips[i]);
        apply (stemPanFaders[i], strips[i]);
        apply (stemMeters[i], strips[i]);
        stemMeters[i].setEnabled (true);   // a dimmed meter still shows its (silent) level
    }

    apply (overviewBar, C::overviewBar);
    apply (drumEditor, C::drumEditor);
    apply (sampleExtractor, C::sampleExtractor);
    apply (extractorAiBuilderButton, C::extractorModeButtons);
    apply (extractorEditorExportButton, C::extractorModeButtons);
    applyExtractorForm (t.extractorCompact, t[C::extractorModeButtons].visible);
}

void TessikAudioProcessorEditor::applyExtractorForm (bool compact, bool onExtractorTab)
{
    // The summary page's Best Samples box holds the panel's compact form (pads, sample view
    // and edit controls); its own tab shows the full panel.
    if (extractorPanel == nullptr)
        return;
    auto& panel = *extractorPanel;
    panel.setEmbeddedMode (compact);
    if (onExtractorTab)
    {
        panel.aiBuilderButton.setVisible (true);
        panel.editorExportButton.setVisible (true);
        panel.refreshPanelLayout();
    }
    else
    {
        panel.instrumentLabel.setVisible (false);
        panel.instrumentCombo.setVisible (false);
    }
}
