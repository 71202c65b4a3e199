#pragma once

// What follows a new beat grid of the song (a typed, tapped or matched tempo, the grid mode,
// "RESET GRID"): the drum editor's ruler, bar ranges, snapping and MIDI exports.
class TempoActions
{
public:
    virtual ~TempoActions() = default;
    virtual void beatGridRebuilt() = 0;
};
