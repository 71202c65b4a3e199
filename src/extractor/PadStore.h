#pragma once

#include "extractor/PadEditSnapshot.h"
#include <functional>
#include <vector>

// The sixteen pads' edit settings in four versions each, the selected pad and version, and
// the undo and redo history of whole-store snapshots. The panel binds the callbacks: it
// supplies the control values, loads a selected pad into its controls and renders previews.
class PadStore
{
public:
    // Undo keeps at most this many steps; the oldest is dropped first.
    static constexpr int maxUndoSteps = 200;

    PadStore();

    //==========================================================================
    // State
    const PadSettingsGrid& settings() const noexcept { return padSettings; }

    // The record of (pad, version); the record defaults for an invalid pad or version.
    SampleEditParams record (int pad, int version) const;

    // The record of the selected pad and active version, if a pad is selected.
    SampleEditParams currentRecord() const { return record (selectedPad, activeVersion); }

    int getSelectedPad() const noexcept { return PadTable::isValidPad (selectedPad) ? selectedPad : -1; }
    bool hasSelectedPad() const noexcept { return PadTable::isValidPad (selectedPad); }
    int getActiveVersion() const noexcept { return activeVersion; }

    // Selects a pad (anything outside 0..15 selects none) with a version (clamped to 0..3)
    // and tells the panel to load it into its controls.
    void selectPad (int pad, int version);

    // Sets the active version without reloading controls (version cards, clamped to 0..3).
    void setActiveVersion (int version);

    // A saved session: the store, the selected pad and the active version; history cleared.
    void restore (const PadSettingsGrid& grid, int pad, int version);

    bool isUpdatingControls = false;

    //==========================================================================
    // Editing
    // Copies the controls into the selected pad's record of `version` (-1 = the active
    // version; others clamp to 0..3). Nothing while controls are being updated or no pad
    // is selected.
    void commitPadSettings (int version);
    void commitPadSettings (const SampleEditParams& controls, int version);

    void pushUndoSnapshot();
    void undo();
    void redo();
    void updateUndoRedoButtons();
    bool canUndo() const noexcept { return ! undoStack.empty(); }
    bool canRedo() const noexcept { return ! redoStack.empty(); }
    size_t undoDepth() const noexcept { return undoStack.size(); }
    size_t redoDepth() const noexcept { return redoStack.size(); }

    // Every pad and version back to its pad's defaults; undoable or with the history cleared.
    void resetAllPads (bool undoable);

    // The RESET button: the selected pad's active version back to the pad's defaults.
    void resetSelectedPad();

    //==========================================================================
    // Bound by the panel; an unbound callback is skipped.
    std::function<SampleEditParams()> readControls;             // the sixteen sliders, the EQ bands, the toggles
    std::function<void (int pad, int version)> onPadSelected;   // load the record into the controls
    std::function<void (bool play)> previewCurrentSample;
    std::function<void (int pad, int version)> onPadSettingsChanged;   // pad -1: all pads
    std::function<void()> onEdited;
    std::function<void()> onPadsReset;
    std::function<void (bool canUndo, bool canRedo)> onUndoRedoStateChanged;

private:
    PadEditSnapshot snapshot() const;
    void applySnapshot (const PadEditSnapshot& s);
    void exchange (std::vector<PadEditSnapshot>& from, std::vector<PadEditSnapshot>& to);
    static void pushBounded (std::vector<PadEditSnapshot>& stack, PadEditSnapshot s);

    PadSettingsGrid padSettings;
    int selectedPad = -1;
    int activeVersion = 0;
    std::vector<PadEditSnapshot> undoStack, redoStack;
};
