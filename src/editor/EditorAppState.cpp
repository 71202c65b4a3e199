// The user's edits of the loaded track: gathered from the editor and its panels into one
// record for the analysis file and the session text, and applied back from either.
#include "editor/TessikAudioProcessorEditor.h"
#include "engine/ScopedApplyingState.h"
#include "engine/UserEditsSave.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "extractor/ui/SampleExtractorController.h"
#include "library/LibraryBpmWriter.h"

// Starts from a copy of model.userEdits, so what no control here supplies is carried over. The
// lanes' hits arrive that way: commitLaneHitsToAnalysis() writes them into model.userEdits after
// each drum edit.
UserEdits TessikAudioProcessorEditor::gatherUserEdits() const
{
    auto e = model.userEdits;

    // The tempo is what the box shows (typed, tapped or matched), with the grid built from it.
    e.tempoBoxValue = tempoBoxValue();
    e.detectedBpm = e.tempoBoxValue;
    // A grid tempo of zero or less means none has been set, so the box's value stands in: 0 with
    // 120 in the box is stored as 120.
    e.baseGridBpm = model.beatGrid.baseGridBpm > 0.0 ? model.beatGrid.baseGridBpm : e.tempoBoxValue;
    e.matchedBpmState = model.beatGrid.matchedBpmState;
    e.gridShift = model.analysis.gridShift;
    e.gridOffset = model.analysis.gridOffset;
    e.pivotTime = model.analysis.pivotTime;
    e.primaryAnchor = model.analysis.primaryAnchor;
    e.dynamicMode = model.beatGrid.dynamicMode;
    e.secondaryAnchors = model.analysis.secondaryAnchors;

    e.trimStart = model.timeline.trimStart;
    e.trimEnd = model.timeline.trimEnd;
    e.metronomeOn = isMetronomeOn();
    e.metronomeVol = transportBar->metronomeSlider().getValue();
    for (size_t i = 0; i < (size_t) kNumStems; ++i)
    {
        e.stemToggles[i] = stemStrip->stemButton ((int) i).getToggleState();
        e.stemVols[i] = stemStrip->gainKnob ((int) i).getValue();
        e.stemPans[i] = stemStrip->panKnob ((int) i).getValue();
    }

    // Without the extractor panel the pads, version and thresholds keep the values copied from
    // model.userEdits.
    if (extractorPanel != nullptr)
    {
        const auto& store = extractorPanel->padStore();
        e.pads = store.settings();
        e.selectedPad = store.getSelectedPad();
        e.activeVersion = store.getActiveVersion();
        for (size_t ch = 0; ch < (size_t) kNumDrumChannels; ++ch)
        {
            e.thresholds[ch] = extractorPanel->channelThresholds[ch];
            e.lastAnalyzedThresholds[ch] = extractorPanel->lastAnalyzedThresholds[ch];
        }
    }
    return e;
}

// Lays saved edits over the present state, then spreads the result to the model, the controls and
// the audio processor. If nothing could be applied it returns before touching any of them.
void TessikAudioProcessorEditor::applyUserEditsObject (const juce::var& editsObject, bool applyCustomSamples)
{
    juce::ignoreUnused (applyCustomSamples);
    const ScopedApplyingState applying (model.isApplyingState);

    // The JSON is read into a record already filled with the current values, so a field that the
    // reader leaves alone is written back below as it was.
    auto state = gatherUserEdits();
    UserEditsContext context;
    if (extractorPanel != nullptr)
        context.isPadAvailable = [this] (int pad) { return extractorPanel->isPadAvailable (pad); };
    const auto applied = applyUserEditsJson (editsObject, state, context);
    if (! applied.applied)
        return;

    // Tempo and grid.
    model.analysis.detectedBpm = state.detectedBpm;
    model.analysis.baseGridBpm = state.baseGridBpm;
    model.analysis.gridShift = state.gridShift;
    model.analysis.gridOffset = state.gridOffset;
    model.analysis.pivotTime = state.pivotTime;
    model.analysis.primaryAnchor = state.primaryAnchor;
    model.analysis.secondaryAnchors = state.secondaryAnchors;
    // The analysis and the beat grid each hold this flag and the base tempo, so both copies are
    // set together; gatherUserEdits() reads the beat grid's.
    model.analysis.matchedBpmState = model.beatGrid.matchedBpmState = state.matchedBpmState;
    transportBar->matchButton().setButtonText (model.beatGrid.matchedBpmState ? "Matched" : "Match");
    model.beatGrid.dynamicMode = state.dynamicMode;
    transportBar->dynamicGridButton().setToggleState (model.beatGrid.dynamicMode, juce::dontSendNotification);
    model.beatGrid.baseGridBpm = model.analysis.baseGridBpm;
    // The box takes 30 to 240 only, so a stored 300 shows as 240.
    transportBar->setTempo (juce::jlimit (30.0, 240.0, state.tempoBoxValue));
    audioProcessor.setBpm (model.analysis.detectedBpm);

    // Selection, metronome and the stem mixer.
    if (applied.trimRestored && state.trimEnd > state.trimStart)
    {
        model.timeline.trimStart = state.trimStart;
        model.timeline.trimEnd = state.trimEnd;
        model.trimRestoredFromSession = true;
    }
    setMetronomeOn (state.metronomeOn);
    // The slider is set silently, so its listeners do not run and the processor has to be told the
    // volume by the next call.
    transportBar->metronomeSlider().setValue (state.metronomeVol, juce::dontSendNotification);
    audioProcessor.setMetronomeVolume ((float) state.metronomeVol);
    for (size_t i = 0; i < (size_t) kNumStems; ++i)
    {
        stemStrip->stemButton ((int) i).setToggleState (state.stemToggles[i], juce::dontSendNotification);
        stemStrip->gainKnob ((int) i).setValue (state.stemVols[i], juce::dontSendNotification);
        stemStrip->panKnob ((int) i).setValue (state.stemPans[i], juce::dontSendNotification);
    }
    // The buttons and knobs above were also set without notification; this one call hands the
    // whole mixer to the processor once all stems are in place.
    pushStemMixerToProcessor();

    // The sample extractor's pads and thresholds.
    if (extractorPanel != nullptr && applied.sampleExtractorApplied)
    {
        for (size_t ch = 0; ch < (size_t) kNumDrumChannels; ++ch)
        {
            extractorPanel->channelThresholds[ch] = (float) state.thresholds[ch];
            extractorPanel->lastAnalyzedThresholds[ch] = (float) state.lastAnalyzedThresholds[ch];
        }
        extractorPanel->padStore().restore (state.pads, state.selectedPad, state.activeVersion);
    }

    // The lanes' saved hits and controls, put back without marking the session edited.
    if (applied.hadUserEdits)
        restoreDrumEditorLanes (state);

    // Comes last because restoreDrumEditorLanes() commits the lanes into model.userEdits on its
    // way. The applied record then replaces that, and the next gatherUserEdits() builds on it.
    model.userEdits = state;
}

bool TessikAudioProcessorEditor::saveSong()
{
    return saveUserEdits();
}

// Returns true only when the file was written, and only then clears the unsaved mark, so after a
// failure the edits still count as unsaved.
bool TessikAudioProcessorEditor::saveUserEdits()
{
    const auto edits = gatherUserEdits();
    const auto result =
        saveEditsToAnalysisFile (model.track.projectFolder, buildUserEditsJson (edits), edits.tempoBoxValue);
    if (result.saved)
    {
        model.hasUnsavedEdits = false;
        updateControlsForState();
        // The table's tempo column shows the value the file now holds.
        refreshLibrary (false);
        return true;
    }

    // A failure without a title is reported by the return value alone, with no dialog.
    if (result.failureTitle.isNotEmpty())
    {
        MessageBoxRequest request;
        request.icon = MessageBoxRequest::Icon::warning;
        request.title = result.failureTitle;
        request.message = result.failureMessage;
        request.buttons = { "OK" };
        services.dialogs.show (request, [] (int) {});
    }
    return false;
}
