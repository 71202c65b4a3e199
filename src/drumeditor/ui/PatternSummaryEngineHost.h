#pragma once

#include "drumeditor/PatternSummaryHost.h"
#include "engine/PatternPlayerEngine.h"
#include "engine/TransportEngine.h"

// A summary page's host with its engine half done: the pattern rows, the pattern player and
// the song transport go to the engines the deriving class names. The editor's and the drum
// editor's half stays the deriving class's. Everything runs on the message thread.
class PatternSummaryEngineHost : public PatternSummaryHost
{
public:
    void setPattern (const PatternGrid& grid) override;
    void setPatternPlaying (bool on) override;
    void setPatternLength (int steps) override;
    int currentPatternStep() override;   // the player's whole step
    void setPlaying (bool on) override;
    void setLoopRegion (bool enabled, double start, double end) override;
    void seek (double seconds) override;
    double position() override;

protected:
    virtual PatternPlayerEngine& patternPlayer() = 0;
    virtual TransportEngine& songTransport() = 0;
};
