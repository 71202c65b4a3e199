#pragma once

#include "core/LaneSnapshot.h"
#include <vector>

// The drum editor's undo and redo stacks of lane snapshots. Each stack keeps the latest
// maxEntries snapshots; older ones are forgotten.
class LaneUndoHistory
{
public:
    static constexpr int maxEntries = 200;

    // Appends the snapshot unless it equals the top entry; a new entry clears the redo
    // stack. Returns true when the snapshot was appended.
    bool push (const LaneSnapshot& snapshot);
    // Moves one step back: current goes onto the redo stack and the restored snapshot is
    // written to out. False (nothing changes) when the undo stack is empty.
    bool undo (const LaneSnapshot& current, LaneSnapshot& out);
    bool redo (const LaneSnapshot& current, LaneSnapshot& out);
    void clear();

    bool canUndo() const noexcept { return ! undoStack.empty(); }
    bool canRedo() const noexcept { return ! redoStack.empty(); }
    int undoCount() const noexcept { return (int) undoStack.size(); }
    int redoCount() const noexcept { return (int) redoStack.size(); }

private:
    static void append (std::vector<LaneSnapshot>& stack, const LaneSnapshot& s);
    std::vector<LaneSnapshot> undoStack, redoStack;
};
