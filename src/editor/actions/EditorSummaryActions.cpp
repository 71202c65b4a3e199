/*
 * Carries out the summary page's clicks on the pattern model, the processor's two players and the
 * sample extractor. Pattern actions usually first make the preview button the space bar's target,
 * then change the model, then refresh or repaint the page. The MIDI preview and the song share one
 * preview button, and each mode stops the other player before its own may start. Sample actions go
 * to the extractor's objects or the exporter, and are dropped when those do not exist.
 */
#include "editor/actions/EditorSummaryActions.h"
#include "editor/TessikAudioProcessorEditor.h"

void EditorSummaryActions::patternPlayIsActive()
{
    // The space bar now plays the pattern preview.
    editor.activePlayButton = &editor.summaryView->patternPlayButton();
}

//==============================================================================
void EditorSummaryActions::stepPattern (int delta)
{
    auto& e = editor;
    patternPlayIsActive();
    // Only the sign counts: -1 and -5 both go back one pattern, while 0 goes forward like +1.
    if (delta < 0)
        e.patternSummary.previousPattern();
    else
        e.patternSummary.nextPattern();
    e.refreshSummaryPage();
    e.markUnsavedEdits();
}

void EditorSummaryActions::togglePatternPlayback()
{
    auto& e = editor;
    patternPlayIsActive();
    e.patternSummary.togglePatternPlayback();
    e.refreshSummaryPage();
}

void EditorSummaryActions::setPatternMode (bool midi)
{
    // The model learns the mode before the preview restarts, so the two agree from the first sound
    // on.
    editor.patternSummary.setMidiMode (midi);
    if (midi)
        previewAsMidi();
    else
        previewAsAudio();
    editor.refreshSummaryPage();
}

void EditorSummaryActions::previewAsMidi()
{
    auto& e = editor;
    auto& patternPlay = e.summaryView->patternPlayButton();
    patternPlayIsActive();
    // The song stops before the pattern player starts, otherwise both would sound at once.
    e.audioProcessor.setPlaying (false);
    e.transportBar->playButton().setToggleState (false, juce::dontSendNotification);
    // The button tells whether a preview was running, so changing the mode keeps a running preview
    // going and a silent one silent.
    if (patternPlay.getToggleState())
    {
        // The grid has to reach the processor before playback starts, or the player would begin
        // with whatever grid it held before.
        e.patternSummary.sendSummaryGridToProcessor();
        e.audioProcessor.setPatternPlaying (true);
    }
    else
    {
        e.audioProcessor.setPatternPlaying (false);
    }
    e.summaryView->midiModeButton().repaint();
    e.summaryView->audioModeButton().repaint();
}

void EditorSummaryActions::previewAsAudio()
{
    auto& e = editor;
    auto& patternPlay = e.summaryView->patternPlayButton();
    patternPlayIsActive();
    // The pattern player is silenced in both cases, whether or not the song takes over.
    e.audioProcessor.setPatternPlaying (false);
    if (patternPlay.getToggleState())
    {
        // The song itself loops over the pattern's bar.
        e.transportBar->playButton().setToggleState (true, juce::dontSendNotification);
        patternPlay.setToggleState (true, juce::dontSendNotification);
        e.transportBar->loopButton().setToggleState (true, juce::dontSendNotification);
        const auto pattern = currentPatternRange();
        // Without a usable bar the view, the loop region and the position are left alone, and the
        // song plays from where it stands.
        if (! pattern.isEmpty())
        {
            // For a bar from 8.0 to 10.0 seconds, the view, the trim and the loop all become 8.0
            // to 10.0 and the song jumps to 8.0.
            e.getModel().timeline.visibleStart = e.getModel().timeline.trimStart = pattern.getStart();
            e.getModel().timeline.visibleEnd = e.getModel().timeline.trimEnd = pattern.getEnd();
            e.audioProcessor.setLoopRegion (true, pattern.getStart(), pattern.getEnd());
            e.audioProcessor.seek (pattern.getStart());
        }
        // Started last, so the first audio already comes from inside the new loop region.
        e.audioProcessor.setPlaying (true);
    }
    else
    {
        e.audioProcessor.setPlaying (false);
    }
    patternPlay.repaint();
    e.repaint();
}

juce::Range<double> EditorSummaryActions::currentPatternRange() const
{
    const auto* p = editor.patternSummary.currentPattern();
    // The strict comparison also turns a bar of zero length or with swapped ends into an empty
    // range, which callers test with isEmpty().
    return p != nullptr && p->firstBarStart < p->firstBarEnd ? juce::Range<double> (p->firstBarStart, p->firstBarEnd)
                                                             : juce::Range<double>();
}

void EditorSummaryActions::showBarPage (int page)
{
    auto& e = editor;
    patternPlayIsActive();
    e.model.summaryPage = page;
    e.markUnsavedEdits();
    e.repaint();
}

void EditorSummaryActions::applyPatternLength()
{
    // Item 2 means two bars; any other ID, including 0 for no selection, means one.
    editor.patternSummary.applyPatternLength (editor.transportBar->timeSignatureBox().getSelectedId() == 2 ? 2 : 1);
    editor.refreshSummaryPage();
}

void EditorSummaryActions::instrumentClicked (int index, bool on)
{
    // The buttons stand in the page's order (available rows first): button k is the row at
    // place k. The model mutes or unmutes the row, or warns when it has no sample.
    auto& e = editor;
    // The index is held within the nine rows: 12 becomes 8 and -1 becomes 0. What comes out is the
    // model's row number, which can differ from the button's place.
    const int row = e.patternSummary.summaryButtonOrder()[(size_t) juce::jlimit (0, 8, index)];
    // A row without a sample leaves the space bar's target as it was, but the click still goes to
    // the model for its warning.
    if (e.patternSummary.isSummaryInstrumentAvailable (row))
        patternPlayIsActive();
    e.patternSummary.instrumentClicked (row, on);
    e.refreshSummaryPage();   // the button shows the row's mute as the model keeps it
}

void EditorSummaryActions::openPatternInDrumEditor()
{
    // The drum editor opens on the current pattern's bars.
    auto& e = editor;
    // In JUCE triggerClick posts the click instead of running it here, so the tabs change after
    // this method returns, with the range below already set.
    e.headerBar.tabButton (1).triggerClick();
    e.headerBar.subTabButton (0).triggerClick();
    const auto jump = e.patternSummary.editorJump (e.drumEditor.beatGrid);
    // When the pattern has no place on the beat grid, the drum editor opens on the bars it showed
    // before.
    if (jump.valid)
    {
        e.drumEditor.rangeCombo.setSelectedId (jump.rangeId, juce::dontSendNotification);
        e.drumEditor.startBeat = jump.startBeat;
        // The combo is set silently, so this one call applies the new range and start beat
        // together.
        e.drumEditor.updateRange();
    }
    e.repaint();
}

void EditorSummaryActions::summaryUndo()
{
    patternPlayIsActive();
    editor.patternSummary.undoSummaryGrid();
    editor.refreshSummaryPage();
}

void EditorSummaryActions::summaryRedo()
{
    patternPlayIsActive();
    editor.patternSummary.redoSummaryGrid();
    editor.refreshSummaryPage();
}

//==============================================================================
void EditorSummaryActions::openSampleExtractor()
{
    editor.headerBar.tabButton (2).triggerClick();
    editor.repaint();
}

void EditorSummaryActions::selectSampleVersion (int version)
{
    // The controller may not exist yet, and then the request is ignored.
    if (editor.extractorController != nullptr)
        editor.extractorController->selectSampleVersion (version);
}

void EditorSummaryActions::resetAllPads()
{
    if (editor.extractorPanel != nullptr)
        editor.extractorPanel->resetAllPads (true);
}

void EditorSummaryActions::confirmReanalyzeSamples()
{
    if (editor.extractorController != nullptr)
        editor.extractorController->confirmReanalyzeSamples();
}

void EditorSummaryActions::sampleUndo()
{
    if (editor.extractorPanel != nullptr)
        editor.extractorPanel->undo();
}

void EditorSummaryActions::sampleRedo()
{
    if (editor.extractorPanel != nullptr)
        editor.extractorPanel->redo();
}

void EditorSummaryActions::exportBestSamples()
{
    if (editor.sampleExporter != nullptr)
        editor.sampleExporter->exportBestSamples();
}

void EditorSummaryActions::dragBestSamples (juce::Component& source)
{
    if (editor.sampleExporter != nullptr)
        editor.sampleExporter->dragBestSamplesFolder (&source);
}
