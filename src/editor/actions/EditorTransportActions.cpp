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
    // The settings page shows the same level on its own slider.
    editor.audioProcessor.setMetronomeVolume ((float) level);
    if (editor.overlays != nullptr)
        editor.overlays->settings.metronomeSlider.setValue (level, juce::dontSendNotification);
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
    editor.summaryActions->applyPatternLength();
    editor.updateControlsForState();
}

void EditorTransportActions::stemMixChanged()
{
    editor.stemMixerChanged();
}
