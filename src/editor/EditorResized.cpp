// Applying the layout to the children.
#include "editor/TessikAudioProcessorEditor.h"

EditorLayoutInput TessikAudioProcessorEditor::layoutInput() const
{
    return { getWidth(), getHeight(), screenToInt (model.getScreen()), tabToInt (model.getTab()),
             subTabToInt (model.getSubTab()) };
}

void TessikAudioProcessorEditor::resized()
{
    layout = computeLayout (layoutInput());
    const auto& l = layout;

    for (size_t i = 0; i < menuButtons.size(); ++i)
        menuButtons[i].setBounds (l.menuButtons[i]);

    fullMixesTable.setBounds (l.fullMixesTable);
    isolatedDrumsTable.setBounds (l.isolatedDrumsTable);

    headerTitleLabel.setBounds (l.headerTitleLabel);
    titleLabel.setBounds (l.titleLabel);
    for (size_t i = 0; i < 3; ++i)
        tabButtons[i].setBounds (l.tabButtons[i]);

    playButton.setBounds (l.playButton);
    stopButton.setBounds (l.stopButton);
    loopButton.setBounds (l.loopButton);
    bpmCaptionLabel.setBounds (l.bpmCaption);
    tempoBox.setBounds (l.tempoBox);
    metronomeButton.setBounds (l.metronomeButton);
    timeCaption.setBounds (l.timeCaption);
    timeDisplay.setBounds (l.timeDisplay);
    outCaption.setBounds (l.outCaption);
    outputMeter.setBounds (l.outputMeter);
    cpuCaption.setBounds (l.cpuCaption);
    cpuDisplay.setBounds (l.cpuDisplay);
    dynamicAverageLabel.setBounds (l.dynamicAverageLabel);
    matchButton.setBounds (l.matchButton);
    metronomeSlider.setBounds (l.metronomeSlider);
    bpmDebugButton.setBounds (l.bpmDebugButton);
    resetGridButton.setBounds (l.resetGridButton);
    dynamicGridButton.setBounds (l.dynamicGridButton);
    resetAllButton.setBounds (l.resetAllButton);
    reanalyzeButton.setBounds (l.reanalyzeButton);

    browseFilesButton.setBounds (l.browseFilesButton);
    fullMixCardButton.setBounds (l.fullMixCardButton);
    drumsOnlyCardButton.setBounds (l.drumsOnlyCardButton);
    startAnalysisButton.setBounds (l.startAnalysisButton);
    overviewBar.setBounds (l.overviewBar);

    for (size_t i = 0; i < 4; ++i)
    {
        stemButtons[i].setBounds (l.stemButtons[i]);
        stemGainFaders[i].setBounds (l.stemGainFaders[i]);
        stemPanFaders[i].setBounds (l.stemPanFaders[i]);
        stemMeters[i].setBounds (l.stemMeters[i]);
    }

    patternDragButton.setBounds (l.patternDragButton);
    patternDownloadButton.setBounds (l.patternDownloadButton);
    jumpToEditorButton.setBounds (l.jumpToEditorButton);
    summaryUndoButton.setBounds (l.summaryUndoButton);
    summaryRedoButton.setBounds (l.summaryRedoButton);
    patternsTitleLabel.setBounds (l.patternsTitleLabel);
    patternPlayButton.setBounds (l.patternPlayButton);
    midiModeButton.setBounds (l.midiModeButton);
    audioModeButton.setBounds (l.audioModeButton);
    timeSignatureBox.setBounds (l.timeSignatureBox);
    prevPatternButton.setBounds (l.prevPatternButton);
    patternInfoLabel.setBounds (l.patternInfoLabel);
    nextPatternButton.setBounds (l.nextPatternButton);
    for (size_t i = 0; i < 2; ++i)
        barPageButtons[i].setBounds (l.barPageButtons[i]);
    for (size_t i = 0; i < 9; ++i)
        summaryInstrumentButtons[i].setBounds (l.summaryInstrumentButtons[i]);

    samplesDragButton.setBounds (l.samplesDragButton);
    samplesDownloadButton.setBounds (l.samplesDownloadButton);
    jumpToExtractorButton.setBounds (l.jumpToExtractorButton);
    sampleUndoButton.setBounds (l.sampleUndoButton);
    sampleRedoButton.setBounds (l.sampleRedoButton);
    samplesTitleLabel.setBounds (l.samplesTitleLabel);
    for (size_t i = 0; i < 4; ++i)
        versionButtons[i].setBounds (l.versionButtons[i]);
    versionsCaption.setBounds (l.versionsCaption);
    instrumentCaption.setBounds (l.instrumentCaption);
    instrumentDisplay.setBounds (l.instrumentDisplay);
    lengthCaption.setBounds (l.lengthCaption);
    lengthDisplay.setBounds (l.lengthDisplay);

    for (size_t i = 0; i < 2; ++i)
        subTabButtons[i].setBounds (l.subTabButtons[i]);
    drumEditor.setBounds (l.drumEditor);

    sampleExtractor.setBounds (l.sampleExtractor);
    layoutTrackRoad();
    extractorAiBuilderButton.setBounds (l.extractorAiBuilderButton);
    extractorEditorExportButton.setBounds (l.extractorEditorExportButton);

    // The window's own layout rules: the header title is painted as the wordmark instead.
    headerTitleLabel.setVisible (false);
    infoLabel.setBounds ({});
    layoutWiredChildren();
    layoutDrumWorkspace();
}
