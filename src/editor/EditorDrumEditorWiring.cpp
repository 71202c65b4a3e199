// The drum editor in its slot, its lanes bound to the engine, and the lanes filled from the
// loaded track's analysis.
#include "editor/TessikAudioProcessorEditor.h"
#include "drumeditor/ui/DrumEditorEngineBinding.h"

void TessikAudioProcessorEditor::wireDrumEditor()
{
    // The drum editor is the editor's own member, bound once by wireDrumWorkspace.
}

void TessikAudioProcessorEditor::unwireDrumEditor() {}

void TessikAudioProcessorEditor::fillDrumEditorLanes()
{
    auto& panel = drumEditor;

    for (int ch = 0; ch < kNumDrumChannels; ++ch)
    {
        const auto channel = InstrumentTable::channelAt (ch);
        auto& lane = panel.laneForChannel (channel);

        // Gates of a fresh track: Hi-Hats a little more open and finer snapped, the shaker muted.
        lane.model.threshold = channel == DrumChannel::HiHats ? 0.04f : 0.05f;
        lane.model.snapId = channel == DrumChannel::HiHats ? 3 : 6;
        lane.muteButton.setToggleState (channel == DrumChannel::Shaker, juce::dontSendNotification);
        lane.soloButton.setToggleState (false, juce::dontSendNotification);

        lane.setWaveformSource (
            juce::isPositiveAndBelow (ch, (int) drumThumbnails.size()) ? drumThumbnails[(size_t) ch].get() : nullptr);
        lane.repaint();
    }
    DrumEditorEngineBinding::pushLaneMuteSolo (panel, audioProcessor);
    loadDrumEditorFromAnalysis();
}
