#pragma once

namespace juce
{
class Component;
}

// What the transport bar and the stem strips ask of the editor: the main transport, the
// metronome, the stem mix and the tempo tools that open from the transport row.
class TransportActions
{
public:
    virtual ~TransportActions() = default;

    virtual void playPressed() = 0;   // play or pause
    virtual void stopPressed() = 0;   // back to the start of the selection or the loop
    virtual void loopPressed() = 0;
    virtual void metronomePressed() = 0;
    virtual void metronomeLevelChanged (double level) = 0;
    // A right press on the metronome button or the tempo box: the tap-tempo call-out by it.
    virtual void tempoTapperRequested (juce::Component& anchor) = 0;
    // "BPM DEBUG": the measure-by-measure window opens (true) or closes (false).
    virtual void bpmDebugToggled (bool open) = 0;
    // The pattern length ("4/4" one bar, "8/4" two bars) of the summary page.
    virtual void timeSignatureChanged() = 0;
    // A stem strip's toggle, GAIN or PAN changed.
    virtual void stemMixChanged() = 0;
};
