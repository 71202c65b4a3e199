/*
 * Keeps the editable pad records and moves whole-grid snapshots between an undo and a redo stack.
 * An edit arrives through commitPadSettings, which overwrites one record and then notifies the
 * panel. Undo, redo and the resets change the grid first and then reselect the pad, so that the
 * panel reloads its controls from the new records. Control values may be newer than the grid, so
 * both paths that put a snapshot on a stack commit first. pushUndoSnapshot has to run before the
 * edit it is meant to undo.
 */
#include "extractor/PadStore.h"
#include <cmath>

namespace
{
int clampVersion (int v)
{
    return juce::jlimit (0, PadTable::numVersions - 1, v);
}

// The controls differ from the record beyond what a slider's rounding can explain.
bool differs (const SampleEditParams& a, const SampleEditParams& b)
{
    // Both arrays must list the fields in the same order, since they are compared by index. A
    // field left out here would still be stored, but changing it alone would not fire onEdited.
    const double da[] = { a.start,   a.length,  a.gain,  a.pan,  a.delay, a.attack, a.hold, a.decay,
                          a.sustain, a.release, a.pitch, a.fine, a.drive, a.punch,  a.tone, a.width };
    const double db[] = { b.start,   b.length,  b.gain,  b.pan,  b.delay, b.attack, b.hold, b.decay,
                          b.sustain, b.release, b.pitch, b.fine, b.drive, b.punch,  b.tone, b.width };
    for (size_t i = 0; i < std::size (da); ++i)
        if (std::abs (da[i] - db[i]) > 1.0e-6)
            return true;

    const float fa[] = { a.eqLowFreq, a.eqLowGain, a.eqMidFreq, a.eqMidGain, a.eqHighFreq, a.eqHighGain };
    const float fb[] = { b.eqLowFreq, b.eqLowGain, b.eqMidFreq, b.eqMidGain, b.eqHighFreq, b.eqHighGain };
    for (size_t i = 0; i < std::size (fa); ++i)
        if (std::abs ((double) fa[i] - (double) fb[i]) > 1.0e-4)
            return true;

    return a.reverse != b.reverse || a.normalize != b.normalize;
}
}

PadStore::PadStore()
    : padSettings (defaultPadSettingsGrid())
{
}

SampleEditParams PadStore::record (int pad, int version) const
{
    if (! PadTable::isValidPad (pad) || ! PadTable::isValidVersion (version))
        return {};
    return padSettings[(size_t) pad][(size_t) version];
}

void PadStore::selectPad (int pad, int version)
{
    selectedPad = PadTable::isValidPad (pad) ? pad : -1;
    activeVersion = clampVersion (version);
    if (selectedPad >= 0 && onPadSelected)
        onPadSelected (selectedPad, activeVersion);
}

void PadStore::setActiveVersion (int version)
{
    activeVersion = clampVersion (version);
}

void PadStore::restore (const PadSettingsGrid& grid, int pad, int version)
{
    padSettings = grid;
    selectedPad = PadTable::isValidPad (pad) ? pad : -1;
    activeVersion = clampVersion (version);
    undoStack.clear();
    redoStack.clear();
    updateUndoRedoButtons();
}

void PadStore::commitPadSettings (int version)
{
    // Tested before readControls is called, so controls that are halfway through loading a record
    // are not read back into the store.
    if (isUpdatingControls || ! hasSelectedPad() || ! readControls)
        return;
    commitPadSettings (readControls(), version);
}

void PadStore::commitPadSettings (const SampleEditParams& controls, int version)
{
    if (isUpdatingControls || ! hasSelectedPad())
        return;

    // -1 is tested before clamping, because clampVersion would turn it into 0. With version 2
    // active, -1 commits to version 2, while -5 commits to 0 and 9 to 3.
    const int v = version == -1 ? clampVersion (activeVersion) : clampVersion (version);
    auto& stored = padSettings[(size_t) selectedPad][(size_t) v];
    // Compared before the old record is overwritten. A difference within the tolerance is still
    // stored and still fires onPadSettingsChanged, but does not count as an edit.
    const bool changed = differs (stored, controls);
    stored = controls;

    if (onPadSettingsChanged)
        onPadSettingsChanged (selectedPad, v);
    if (changed && onEdited)
        onEdited();
}

PadEditSnapshot PadStore::snapshot() const
{
    PadEditSnapshot s;
    s.pads = padSettings;
    s.selectedPad = getSelectedPad();
    return s;
}

void PadStore::pushBounded (std::vector<PadEditSnapshot>& stack, PadEditSnapshot s)
{
    // With 200 entries the erase count is 200 - 200 + 1 = 1, which leaves 199 and makes room for
    // the push.
    if ((int) stack.size() >= maxUndoSteps)
        stack.erase (stack.begin(), stack.begin() + (std::ptrdiff_t) (stack.size() - (size_t) maxUndoSteps + 1));
    stack.push_back (std::move (s));
}

void PadStore::pushUndoSnapshot()
{
    commitPadSettings (-1);
    pushBounded (undoStack, snapshot());
    // A new edit departs from the undone states, so they can no longer be redone.
    redoStack.clear();
    updateUndoRedoButtons();
}

void PadStore::applySnapshot (const PadEditSnapshot& s)
{
    padSettings = s.pads;
    // A snapshot taken with no pad selected restores "no pad", without loading controls.
    selectPad (s.selectedPad, activeVersion);
}

void PadStore::exchange (std::vector<PadEditSnapshot>& from, std::vector<PadEditSnapshot>& to)
{
    if (from.empty())
        return;

    // Must come before applySnapshot replaces the grid, so that the opposite step can bring back
    // the latest control values.
    commitPadSettings (-1);
    pushBounded (to, snapshot());
    // Moved into a local because pop_back destroys the stack's element before the snapshot is
    // applied.
    const auto restored = std::move (from.back());
    from.pop_back();
    applySnapshot (restored);

    if (onPadSettingsChanged)
        onPadSettingsChanged (-1, 0);
    if (onEdited)
        onEdited();
    if (previewCurrentSample)
        previewCurrentSample (true);
    updateUndoRedoButtons();
}

void PadStore::undo()
{
    exchange (undoStack, redoStack);
}
void PadStore::redo()
{
    exchange (redoStack, undoStack);
}

void PadStore::updateUndoRedoButtons()
{
    if (onUndoRedoStateChanged)
        onUndoRedoStateChanged (canUndo(), canRedo());
}

void PadStore::resetAllPads (bool undoable)
{
    if (undoable)
    {
        pushUndoSnapshot();
    }
    else
    {
        undoStack.clear();
        redoStack.clear();
        updateUndoRedoButtons();
    }

    padSettings = defaultPadSettingsGrid();

    if (onPadsReset)
        onPadsReset();
    // Loads the defaults into the controls; otherwise the next commit would write the old control
    // values back over them.
    if (hasSelectedPad())
        selectPad (selectedPad, activeVersion);
    if (onPadSettingsChanged)
        onPadSettingsChanged (-1, 0);
    if (undoable && previewCurrentSample)
        previewCurrentSample (false);
}

void PadStore::resetSelectedPad()
{
    if (! hasSelectedPad())
        return;

    pushUndoSnapshot();
    const int pad = selectedPad;
    const int v = clampVersion (activeVersion);
    padSettings[(size_t) pad][(size_t) v] = defaultPadSettings (pad);
    selectPad (pad, v);

    if (onPadSettingsChanged)
        onPadSettingsChanged (pad, v);
    if (onEdited)
        onEdited();
    if (previewCurrentSample)
        previewCurrentSample (true);
}
