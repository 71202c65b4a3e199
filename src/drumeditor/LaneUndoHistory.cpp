/*
 * Keeps two stacks of lane snapshots and moves states between them: each step back or forward
 * stores the current state on the opposite stack before handing out the saved one.
 */
#include "drumeditor/LaneUndoHistory.h"

void LaneUndoHistory::append (std::vector<LaneSnapshot>& stack, const LaneSnapshot& s)
{
    stack.push_back (s);
    if ((int) stack.size() > maxEntries)
        stack.erase (stack.begin(), stack.begin() + ((int) stack.size() - maxEntries));
}

bool LaneUndoHistory::push (const LaneSnapshot& snapshot)
{
    if (! undoStack.empty() && undoStack.back() == snapshot)
        return false;
    append (undoStack, snapshot);
    redoStack.clear();
    return true;
}

bool LaneUndoHistory::undo (const LaneSnapshot& current, LaneSnapshot& out)
{
    if (undoStack.empty())
        return false;
    // Storing current before writing out lets both arguments be the same object.
    append (redoStack, current);
    out = std::move (undoStack.back());
    undoStack.pop_back();
    return true;
}

bool LaneUndoHistory::redo (const LaneSnapshot& current, LaneSnapshot& out)
{
    if (redoStack.empty())
        return false;
    // Uses append, not push, because push would clear the redo stack that is read next.
    append (undoStack, current);
    out = std::move (redoStack.back());
    redoStack.pop_back();
    return true;
}

void LaneUndoHistory::clear()
{
    undoStack.clear();
    redoStack.clear();
}
