// The drum editor in its slot, its lanes bound to the engine, and the lanes filled from the
// loaded track's analysis.
#include "editor/TessikAudioProcessorEditor.h"
#include "drumeditor/ui/DrumEditorEngineBinding.h"

void TessikAudioProcessorEditor::wireDrumEditor()
{
    drumEditorPanel = std::make_unique<DrumEditorComponent>();
    DrumEditorEngineBinding::bindLanes (*drumEditorPanel, audioProcessor);
    drumEditorPanel->onChange = [this] { markUnsavedEdits(); };
    // The lanes' history is also the sample extractor's timeline history.
    drumEditorPanel->onUndoRedoStateChanged = [this] (bool canUndo, bool canRedo)
    {
        if (extractorPanel != nullptr)
        {
            extractorPanel->timelineUndoButton.setEnabled (canUndo);
            extractorPanel->timelineRedoButton.setEnabled (canRedo);
        }
    };
    drumEditorSetPlayhead = [this] (double seconds)
    {
        if (drumEditorPanel != nullptr)
            drumEditorPanel->setPlayhead (seconds);
    };
    drumEditor.addAndMakeVisible (*drumEditorPanel);
}

void TessikAudioProcessorEditor::unwireDrumEditor()
{
    drumEditorSetPlayhead = nullptr;
    if (drumEditorPanel != nullptr)
    {
        detachLookAndFeels (*drumEditorPanel);
        drumEditor.removeChildComponent (drumEditorPanel.get());
        drumEditorPanel.reset();
    }
}

void TessikAudioProcessorEditor::fillDrumEditorLanes()
{
    if (drumEditorPanel == nullptr)
        return;
    auto& panel = *drumEditorPanel;

    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        const auto channel = InstrumentTable::channelAt (ch);
        auto& lane = panel.laneForChannel (channel);

        // Gates of a fresh track: Hi-Hats a little more open and finer snapped, the shaker muted.
        lane.model.threshold = channel == DrumChannel::HiHats ? 0.04f : 0.05f;
        lane.model.snapId = channel == DrumChannel::HiHats ? 3 : 6;
        lane.muteButton.setToggleState (channel == DrumChannel::Shaker, juce::dontSendNotification);
        lane.soloButton.setToggleState (false, juce::dontSendNotification);

        lane.setWaveformSource (juce::isPositiveAndBelow (ch, (int) drumThumbnails.size()) ? drumThumbnails[(size_t) ch].get() : nullptr);
        lane.repaint();
    }
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
        panel.laneForChannel (InstrumentTable::channelAt (ch)).setHits (analysis.channelPeaks[(size_t) ch]);
    for (int ch = 0; ch < kNumDrumChannels; ++ch)
        panel.laneForChannel (InstrumentTable::channelAt (ch)).setOnsetEnvelope (analysis.channelOnsets[(size_t) ch]);

    DrumEditorEngineBinding::pushLaneMuteSoloToProcessor (panel, audioProcessor);
    panel.setTempoInfo (analysis.detectedBpm, trackLength(), analysis.gridOffset, &beatTimes);
    panel.setProjectName (projectFolder.getParentDirectory().getFileName());
    panel.updateUndoRedoButtons();
    panel.repaintLanes();
}
