/*
 * Puts the panels back in one of two ways: emptied of the track, or kept with their controls at
 * default values. Control changes are made without notifications, so no listener passes them on;
 * the reset therefore writes each lane's values to the processor itself.
 */
#include "editor/actions/EditorSessionActions.h"
#include "editor/TessikAudioProcessorEditor.h"
#include "drumeditor/ui/DrumEditorEngineBinding.h"

void EditorSessionActions::clearPanelsForNewSession()
{
    auto& d = editor.getDrumEditor();
    // The undo history goes first, so no step can bring back hits of the track being cleared.
    d.history.clear();
    for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
    {
        auto& lane = d.lane (i);
        lane.setHits ({});
        lane.setOnsetEnvelope ({});
        lane.setWaveformSource (nullptr);
    }
    // Tempo 120, length 0, offset 0 and no beat grid: the state of an editor without a song.
    d.setTempoInfo (120.0, 0.0, 0.0, nullptr);
    d.updateUndoRedoButtons();
    d.repaintLanes();
    // The empty pattern list has to arrive before the refresh, or the page would be redrawn with
    // the old patterns.
    editor.getPatternSummary().receiveArchetypePatterns ({});
    editor.refreshSummaryPage();
    if (editor.getExtractorPanel() != nullptr)
        editor.getExtractorPanel()->clearSample();
}

void EditorSessionActions::resetPanelsToDefaults()
{
    // Lanes: the defaults of a fresh track, each value also in the engine.
    const UserEdits defaults;
    auto& d = editor.getDrumEditor();
    for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
    {
        const auto& saved = defaults.lanes[(size_t) i];
        auto& lane = d.lane (i);
        lane.model.threshold = saved.threshold;
        lane.model.smartSnap = true;
        lane.volFader.setValue (saved.vol, juce::dontSendNotification);
        lane.panFader.setValue (saved.pan, juce::dontSendNotification);
        lane.attackKnob.setValue (saved.attack, juce::dontSendNotification);
        lane.releaseKnob.setValue (saved.release, juce::dontSendNotification);
        lane.snapCombo.setSelectedId (saved.snapId, juce::dontSendNotification);
        lane.muteButton.setToggleState (saved.mute, juce::dontSendNotification);
        lane.soloButton.setToggleState (false, juce::dontSendNotification);
        // A lane without an engine channel gives a negative number; its controls are reset but
        // nothing is sent to the processor.
        if (const int ch = DrumEditorEngineBinding::channelOfLane (lane); ch >= 0)
        {
            auto& p = editor.audioProcessor;
            p.setGateThreshold (ch, saved.threshold);
            p.setChannelGain (ch, (float) saved.vol);
            p.setChannelPan (ch, (float) saved.pan);
            p.setGateAttackRelease (ch, (float) saved.attack, (float) saved.release);
        }
    }
    // Sent once after the loop, when the mute and solo buttons of all lanes have their final
    // state.
    editor.pushLaneMuteSoloToProcessor();

    // The drum editor's own controls.
    d.smartSnapButton.setToggleState (true, juce::dontSendNotification);
    d.snapCombo.setSelectedId (6, juce::dontSendNotification);
    d.rangeCombo.setSelectedId (1, juce::dontSendNotification);
    d.startBeat = 0;
    // Range and start beat are both set silently above, so the visible bars change only with this
    // call.
    d.updateRange();
    d.updateUndoRedoButtons();
    d.repaintLanes();

    // The extractor: thresholds of a fresh analysis and every pad back to its default.
    if (auto* panel = editor.getExtractorPanel())
    {
        // 0.2 for the cymbals (Open Hat, Ride, Crash), 0.4 for the others, channel order.
        panel->channelThresholds = { 0.4f, 0.4f, 0.4f, 0.4f, 0.2f, 0.2f, 0.4f, 0.2f, 0.4f };
        // Both sets are made equal, so the thresholds do not differ from those of the last
        // analysis.
        panel->lastAnalyzedThresholds = panel->channelThresholds;
        panel->resetAllPads (false);
    }
}
