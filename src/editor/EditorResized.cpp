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

    if (trackOpeningIndicator != nullptr)
        trackOpeningIndicator->setBounds (getLocalBounds());
    if (transportBar != nullptr)   // resized runs once before the children exist
        transportBar->place (l);
    resetAllButton.setBounds (l.resetAllButton);
    reanalyzeButton.setBounds (l.reanalyzeButton);

    overviewBar.setBounds (l.overviewBar);

    if (stemStrip != nullptr)
        stemStrip->place (l);

    patternDragButton.setBounds (l.patternDragButton);
    patternDownloadButton.setBounds (l.patternDownloadButton);
    jumpToEditorButton.setBounds (l.jumpToEditorButton);
    summaryUndoButton.setBounds (l.summaryUndoButton);
    summaryRedoButton.setBounds (l.summaryRedoButton);
    patternsTitleLabel.setBounds (l.patternsTitleLabel);
    patternPlayButton.setBounds (l.patternPlayButton);
    midiModeButton.setBounds (l.midiModeButton);
    audioModeButton.setBounds (l.audioModeButton);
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

    layoutTrackRoad();
    extractorAiBuilderButton.setBounds (l.extractorAiBuilderButton);
    extractorEditorExportButton.setBounds (l.extractorEditorExportButton);

    // The window's own layout rules: the header title is painted as the wordmark instead.
    headerBar.headerTitleLabel().setVisible (false);
    layoutWiredChildren();
    layoutDrumWorkspace();
}
