#pragma once

#include <juce_core/juce_core.h>

// The tempo controls' state and the value rules of their handlers (tempo box, "Match",
// dynamic toggle, "RESET GRID", tapped tempo). Each handler changes the state and says
// what the editor does next; drawing, the rebuild and the processor calls stay with the
// editor.
struct TempoControls
{
    static constexpr double kMinBoxBpm = 30.0;
    static constexpr double kMaxBoxBpm = 240.0;

    double tempoBox = 120.0;    // always kMinBoxBpm..kMaxBoxBpm
    double baseGridBpm = 0.0;   // 0 or less: the grid uses the tempo box
    double originalBpm = 0.0;   // what "RESET GRID" returns to
    bool dynamicMode = false;
    bool matchedBpmState = false;
    double gridOffset = 0.0;
    double gridShift = 0.0;
    double pivotTime = -1.0;
    double primaryAnchor = -1.0;
    juce::Array<double> secondaryAnchors;

    // The tempo box's range; NaN becomes 120.
    static double clampToBox (double bpm) noexcept;

    // The "Match" button's text.
    juce::String matchButtonText() const { return matchedBpmState ? "Matched" : "Match"; }

    // The tempo box was edited (its value already in tempoBox). Unless the edit came from
    // "Match" (syncing), the match is cleared, the grid takes the box's tempo and a dynamic
    // grid is switched off. Returns whether the edit counts as a user edit (mark unsaved).
    // The editor then always rebuilds and passes the box value on.
    bool tempoBoxEdited (bool syncing);

    // "Match": only in dynamic mode, with a positive average, when not yet matched.
    // Returns whether it applied; the editor then writes tempoBox (already set here) while
    // syncing, runs the tempo box handler and marks the edit.
    bool match (double dynamicAverageBpm);

    // The dynamic grid switched on or off. Switching off clears the match and, when
    // baseGridBpm is positive, puts it into tempoBox; returns the tempo for the
    // processor then, else 0.
    double setDynamicMode (bool on);

    // "RESET GRID": only when originalBpm is positive; back to the analysed tempo and
    // anchor. Returns whether it applied (the editor then sets the processor's tempo to
    // tempoBox, marks the edit and rebuilds).
    bool resetGrid();

    // A tempo from the tapper: clears the match and sets tempoBox; the editor then runs
    // the tempo box handler.
    void tappedTempo (double bpm);

    // A measure clicked in the tempo debug window: the playhead goes to the click, within
    // the track; when it leaves the visible range, the range keeps its width and starts a
    // quarter of the width before the playhead (not before 0 s, not ending past the track).
    struct ViewJump
    {
        double playhead = 0.0;
        double viewStart = 0.0;
        double viewEnd = 0.0;
    };
    static ViewJump measureClicked (double clickTime, double trackLength, double viewStart, double viewEnd);
};
