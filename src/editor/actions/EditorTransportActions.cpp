/*
 * Forwards the transport row and stem strip events to the editor, except for the metronome level,
 * which goes directly to the processor, and the time signature, which takes its pattern length
 * from the summary actions.
 */
#include "editor/actions/EditorTransportActions.h"
#include "editor/TessikAudioProcessorEditor.h"

void EditorTransportActions::playPressed()
{
    editor.playPressed();
}

void EditorTransportActions::stopPressed()
{
    editor.stopPressed();
}

void EditorTransportActions::loopPressed()
{
    editor.loopPressed();
}

void EditorTransportActions::metronomePressed()
{
    editor.metronomePressed();
}

void EditorTransportActions::metronomeLevelChanged (double level)
{
    // The settings page's slider shares this slider's value, so it shows the level already.
    editor.audioProcessor.setMetronomeVolume ((float) level);
}

void EditorTransportActions::tempoTapperRequested (juce::Component& anchor)
{
    editor.showTempoTapper (anchor);
}

void EditorTransportActions::bpmDebugToggled (bool open)
{
    editor.bpmDebugToggled (open);
}

void EditorTransportActions::timeSignatureChanged()
{
    // The summary actions must exist by now. The pattern length is applied first, so the controls
    // are updated for the new length.
    editor.summaryActions->applyPatternLength();
    editor.updateControlsForState();
}

void EditorTransportActions::stemMixChanged()
{
    editor.stemMixerChanged();
}
