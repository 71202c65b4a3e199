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

    headerBar.place (l);
    welcomePage.place (l);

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

    drumEditor.setBounds (l.drumEditor);

    sampleExtractor.setBounds (l.sampleExtractor);
    layoutTrackRoad();
    extractorAiBuilderButton.setBounds (l.extractorAiBuilderButton);
    extractorEditorExportButton.setBounds (l.extractorEditorExportButton);

    // The window's own layout rules: the header title is painted as the wordmark instead.
    headerBar.headerTitleLabel().setVisible (false);
    layoutWiredChildren();
    layoutDrumWorkspace();
}
