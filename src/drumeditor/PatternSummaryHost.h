#pragma once

#include "core/PatternGrid.h"
#include <juce_core/juce_core.h>

// What the "AI SUMMARY" pattern model needs from the program around it: the engine's pattern
// player and song transport, the editor and the drum editor. The model calls every function
// whenever its behaviour needs it, so each host answers all of them.
class PatternSummaryHost
{
public:
    virtual ~PatternSummaryHost() = default;

    virtual void setPattern (const PatternGrid& grid) = 0;   // the engine's pattern rows
    virtual void renderRowSamples() = 0;                     // the rows' samples to the engine
    virtual void setPatternPlaying (bool on) = 0;
    virtual void setPatternLength (int steps) = 0;
    virtual int currentPatternStep() = 0;
    virtual void setPlaying (bool on) = 0;   // the song transport
    virtual void setLoopRegion (bool enabled, double start, double end) = 0;
    virtual void seek (double seconds) = 0;
    virtual double position() = 0;
    virtual void setPlaybackRegion (double start, double end) = 0;   // the editor's region
    virtual void setPatternLoopShown (bool shown) = 0;               // the editor's loop flag and transport button
    virtual void markUnsaved() = 0;
    virtual void showWarning (const juce::String& title, const juce::String& text) = 0;
    virtual void computeArchetypePatterns (int bars) = 0;   // the drum editor's mining
    virtual bool isSampleAvailable (const juce::String& instrument) = 0;
    virtual void changed() = 0;   // repaint the page
};
