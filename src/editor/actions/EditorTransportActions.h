#pragma once

#include "editor/actions/TransportActions.h"

class TessikAudioProcessorEditor;

// The transport row and the stem strips acting on the editor and its processor.
class EditorTransportActions final : public TransportActions
{
public:
    explicit EditorTransportActions (TessikAudioProcessorEditor& e)
        : editor (e)
    {
    }

    void playPressed() override;
    void stopPressed() override;
    void loopPressed() override;
    void metronomePressed() override;
    void metronomeLevelChanged (double level) override;
    void tempoTapperRequested (juce::Component& anchor) override;
    void bpmDebugToggled (bool open) override;
    void timeSignatureChanged() override;
    void stemMixChanged() override;

private:
    TessikAudioProcessorEditor& editor;
};
