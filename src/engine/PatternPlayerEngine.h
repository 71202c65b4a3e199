#pragma once

#include "core/PatternGrid.h"

// What the pattern pages need of the audio engine's pattern player: the grid it plays, its
// length in steps, start and stop, and where it is. The processor provides it; panels and
// tests use this view instead. Message thread only.
class PatternPlayerEngine
{
public:
    virtual ~PatternPlayerEngine() = default;

    virtual void setPattern (const PatternGrid& grid) = 0;
    virtual void setPatternLength (int steps) = 0;
    virtual int getPatternLength() const noexcept = 0;
    virtual void setPatternPlaying (bool on) = 0;
    virtual bool isPatternPlaying() const noexcept = 0;
    // The step being played, with its fraction (0 .. length).
    virtual double getPatternPosition() const noexcept = 0;
};
