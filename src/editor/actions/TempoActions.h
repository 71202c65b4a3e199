#pragma once

// What follows a new beat grid of the song (a typed, tapped or matched tempo, the grid mode,
// "RESET GRID", a dragged bar line): the drum editor's ruler, bar ranges, snapping and MIDI
// exports.
class TempoActions
{
public:
    virtual ~TempoActions() = default;
    virtual void beatGridRebuilt() = 0;
    // A bar line of the AI SUMMARY waveform was dragged so that the grabbed beat now lies at
    // pivot: the grid takes the shift modulo whole bars.
    virtual void gridDragged (double pivot) = 0;

    // The tempo controls of the transport row.
    virtual void tempoEdited() = 0;   // the tempo box took a new value of its own
    virtual void matchPressed() = 0;
    virtual void dynamicGridToggled (bool on) = 0;
    virtual void resetGridPressed() = 0;
};
