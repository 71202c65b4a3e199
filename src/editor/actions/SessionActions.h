#pragma once

// What the panels do when the session is cleared or its edits are thrown away. The editor's
// own state is cleared by its session commands; these put the lanes, the drum editor, the
// extractor and the summary page back.
class SessionActions
{
public:
    virtual ~SessionActions() = default;
    // "New / Clear Session": every panel forgets the track.
    virtual void clearPanelsForNewSession() = 0;
    // "Reset All Changes": lane controls, the drum editor, the extractor's thresholds and
    // pads back to their defaults, each value also in the engine.
    virtual void resetPanelsToDefaults() = 0;
};
