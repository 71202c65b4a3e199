/*
 * Runs a PadStore through its callbacks, with a fake panel on the other end, and checks commits,
 * undo, redo, resets and session restore. The store pulls values through readControls when it
 * commits, and hands a record back through onPadSelected, which copies it into the fake's
 * controls. A test therefore selects a pad first, since selecting overwrites the controls, then
 * changes a control, commits, and reads record() or the counters. A snapshot has to be pushed
 * before the commit that it should undo.
 */
#include "extractor/PadStore.h"
#include <gtest/gtest.h>

namespace
{
// A stand-in for the panel: its controls, and a log of what the store asked of it.
struct FakePanel
{
    PadStore store;
    SampleEditParams controls;
    std::vector<std::pair<int, int>> changed;
    int edited = 0, resets = 0, plays = 0, silentPreviews = 0, loads = 0;
    bool canUndo = false, canRedo = false;

    // The lambdas capture this, so a FakePanel must stay where it was built: in a copy, the
    // callbacks would still read and write the first object.
    FakePanel()
    {
        store.readControls = [this] { return controls; };
        // The fake's controls take on stored values only here, so a test that finds them equal to
        // a restored record knows that the store fired this callback.
        store.onPadSelected = [this] (int pad, int version)
        {
            ++loads;
            controls = store.record (pad, version);
        };
        store.previewCurrentSample = [this] (bool play) { play ? ++plays : ++silentPreviews; };
        store.onPadSettingsChanged = [this] (int pad, int version) { changed.emplace_back (pad, version); };
        store.onEdited = [this] { ++edited; };
        store.onPadsReset = [this] { ++resets; };
        store.onUndoRedoStateChanged = [this] (bool u, bool r)
        {
            canUndo = u;
            canRedo = r;
        };
    }

    // One slider drag: snapshot at the start, value written on change.
    void dragGain (double gain)
    {
        // The snapshot holds the gain before the drag. Pushed after the commit, it would hold the
        // new gain and undo would change nothing.
        store.pushUndoSnapshot();
        controls.gain = gain;
        store.commitPadSettings (-1);
    }
};
}

TEST (PadStoreCommit, WritesTheSelectedPadsActiveVersion)
{
    FakePanel panel;
    panel.store.selectPad (12, 2);
    panel.controls.hold = 77;
    panel.store.commitPadSettings (-1);
    EXPECT_EQ (panel.store.record (12, 2).hold, 77);
    // 180 is the hold default of pad 12, so version 0 was left alone by the write to version 2.
    EXPECT_EQ (panel.store.record (12, 0).hold, 180);
    EXPECT_EQ (panel.edited, 1);
    ASSERT_FALSE (panel.changed.empty());
    EXPECT_EQ (panel.changed.back(), std::make_pair (12, 2));

    // Other versions clamp to 0..3; a commit without change still reports the pad, but no edit.
    panel.store.commitPadSettings (9);
    EXPECT_EQ (panel.store.record (12, 3).hold, 77);
    panel.store.commitPadSettings (3);
    // The commit to 9 landed in version 3, whose hold was still 180, and was the second edit. The
    // commit to 3 then finds 77 already there, so the count stays at 2.
    EXPECT_EQ (panel.edited, 2);
    EXPECT_EQ (panel.changed.back(), std::make_pair (12, 3));
}

TEST (PadStoreCommit, ChangeThresholds)
{
    struct Row
    {
        const char* what;
        std::function<void (SampleEditParams&)> edit;
        bool counts;
    };
    // Sliders and EQ fields have different tolerances, and the rows sit on both sides of each.
    // Near 1000 neighbouring floats are about 6.1e-5 apart, so adding 5e-5f does move eqMidFreq to
    // the next float, and that step must still not count as an edit.
    const Row rows[] = {
        { "slider by 1e-7", [] (SampleEditParams& c) { c.gain += 1e-7; }, false },
        { "slider by 1e-5", [] (SampleEditParams& c) { c.gain += 1e-5; }, true },
        { "EQ by 5e-5", [] (SampleEditParams& c) { c.eqMidFreq += 5e-5f; }, false },
        { "EQ by 0.01", [] (SampleEditParams& c) { c.eqMidGain += 0.01f; }, true },
        { "toggle", [] (SampleEditParams& c) { c.reverse = ! c.reverse; }, true },
    };
    for (const auto& r : rows)
    {
        FakePanel panel;
        panel.store.selectPad (3, 0);
        r.edit (panel.controls);
        panel.store.commitPadSettings (-1);
        EXPECT_EQ (panel.edited, r.counts ? 1 : 0) << r.what;
    }
}

TEST (PadStoreCommit, NothingWithoutAPadOrWhileControlsUpdate)
{
    // Pads run from 0 to 15, so these are one below, one above and far above the range. Each
    // leaves the store with no selection and loads no record.
    for (int pad : { -1, 16, 1000 })
    {
        FakePanel panel;
        panel.store.selectPad (pad, 0);
        EXPECT_FALSE (panel.store.hasSelectedPad());
        EXPECT_EQ (panel.loads, 0);
        panel.controls.gain = 5;
        panel.store.commitPadSettings (-1);
        panel.store.resetSelectedPad();
        EXPECT_EQ (panel.store.settings(), defaultPadSettingsGrid()) << pad;
        EXPECT_TRUE (panel.changed.empty());
        // A reset without a pad must not push a snapshot either, or the user could undo a step
        // that changed nothing.
        EXPECT_FALSE (panel.canUndo);
    }

    FakePanel panel;
    panel.store.selectPad (5, 0);
    // While this flag is set a commit is ignored, so the gain of 5 in the controls does not reach
    // the record.
    panel.store.isUpdatingControls = true;
    panel.controls.gain = 5;
    panel.store.commitPadSettings (-1);
    EXPECT_EQ (panel.store.record (5, 0).gain, 0);
}

TEST (PadStoreUndo, UndoRedoSequence)
{
    FakePanel panel;
    panel.store.selectPad (0, 0);

    struct Step
    {
        const char* action;
        double expectedGain;
        bool canUndo, canRedo;
    };
    // The steps share one panel, so each starts from the state the last one left. Every drag
    // pushes the gain before it: after three edits the undo history holds 0, 1 and 2. Two undos
    // and a redo lead back to 2, and "edit 4" pushes that 2, which is why the later undos give 2,
    // 1 and 0 and never 3.
    const Step steps[] = {
        { "edit 1", 1, true, false }, { "edit 2", 2, true, false },
        { "edit 3", 3, true, false }, { "undo", 2, true, true },   // the state before the third edit
        { "undo", 1, true, true },    { "redo", 2, true, true },
        { "edit 4", 4, true, false },   // a new edit empties the redo history
        { "redo", 4, true, false },     // nothing to redo
        { "undo", 2, true, true },    { "undo", 1, true, true },
        { "undo", 0, false, true },   { "undo", 0, false, true },   // empty stack: nothing
        { "redo", 1, true, true },
    };
    for (const auto& s : steps)
    {
        const juce::String action (s.action);
        if (action.startsWith ("edit"))
            panel.dragGain (action.getTrailingIntValue());
        else if (action == "undo")
            panel.store.undo();
        else
            panel.store.redo();

        EXPECT_EQ (panel.store.record (0, 0).gain, s.expectedGain) << action;
        EXPECT_EQ (panel.controls.gain, s.expectedGain) << action << " (controls reloaded)";
        EXPECT_EQ (panel.canUndo, s.canUndo) << action;
        EXPECT_EQ (panel.canRedo, s.canRedo) << action;
    }
}

TEST (PadStoreUndo, UndoReselectsTheSnapshotsPadAndReportsAllPads)
{
    FakePanel panel;
    panel.store.selectPad (4, 1);
    panel.dragGain (3);
    panel.store.selectPad (9, 1);
    panel.dragGain (-2);
    // Cleared here so that the checks below see only what the two undos cause.
    panel.plays = 0;
    panel.changed.clear();

    panel.store.undo();
    EXPECT_EQ (panel.store.getSelectedPad(), 9);
    panel.store.undo();
    // A snapshot carries the pad that was selected when it was taken. The first undo uses the one
    // from pad 9, the second the one from pad 4, so the selection moves back with the data.
    EXPECT_EQ (panel.store.getSelectedPad(), 4);
    EXPECT_EQ (panel.store.getActiveVersion(), 1);
    EXPECT_EQ (panel.store.record (4, 1).gain, 0);
    // Pad -1 with version 0 tells the listener that any pad may have changed, as an undo replaces
    // the whole grid.
    EXPECT_EQ (panel.changed.back(), std::make_pair (-1, 0));
    EXPECT_EQ (panel.plays, 2);
}

TEST (PadStoreUndo, SnapshotWithoutAPadRestoresNoPad)
{
    FakePanel panel;
    panel.store.pushUndoSnapshot();   // taken with no pad selected
    panel.store.selectPad (14, 0);
    panel.dragGain (5);
    // This undo restores pad 14 with gain 0. The next one reaches the snapshot that was taken
    // before any pad was selected.
    panel.store.undo();
    panel.store.undo();
    EXPECT_FALSE (panel.store.hasSelectedPad());
    EXPECT_EQ (panel.store.getSelectedPad(), -1);

    // The controls left from pad 14 are not written anywhere.
    panel.controls.gain = 9;
    panel.store.commitPadSettings (-1);
    EXPECT_EQ (panel.store.settings(), defaultPadSettingsGrid());

    // Redo brings pad 14 back.
    panel.store.redo();
    // The commit without a pad left the redo history alone. The first redo gives pad 14 with gain
    // 0, and this one gives gain 5.
    panel.store.redo();
    EXPECT_EQ (panel.store.getSelectedPad(), 14);
    EXPECT_EQ (panel.store.record (14, 0).gain, 5);
}

TEST (PadStoreUndo, HistoryIsBounded)
{
    FakePanel panel;
    panel.store.selectPad (12, 0);
    for (int i = 1; i <= PadStore::maxUndoSteps + 50; ++i)
        panel.dragGain (i);
    EXPECT_EQ (panel.store.undoDepth(), (size_t) PadStore::maxUndoSteps);

    while (panel.store.canUndo())
        panel.store.undo();
    // The oldest 50 steps were dropped: the earliest state left is the one before edit 51.
    EXPECT_EQ (panel.store.record (12, 0).gain, 50);
    // Each undo moves one state to the redo history, which has room for all of them.
    EXPECT_EQ (panel.store.redoDepth(), (size_t) PadStore::maxUndoSteps);
}

TEST (PadStoreReset, AllPads)
{
    struct Row
    {
        bool undoable;
        bool canUndoAfter;
        int silentPreviews;
    };
    // Both rows start with a drag in the undo history. The undoable reset adds a step to it and
    // asks for a silent preview; the other one empties it, so even the earlier drag can't be
    // undone.
    for (const auto& r : { Row{ true, true, 1 }, Row{ false, false, 0 } })
    {
        FakePanel panel;
        panel.store.selectPad (1, 2);
        panel.dragGain (7);
        panel.store.undo();
        panel.dragGain (8);
        panel.controls.gain = 8;
        panel.loads = 0;

        panel.store.resetAllPads (r.undoable);
        EXPECT_EQ (panel.store.settings(), defaultPadSettingsGrid());
        EXPECT_EQ (panel.resets, 1);
        EXPECT_EQ (panel.loads, 1);   // the selected pad is reloaded
        EXPECT_EQ (panel.controls, defaultPadSettings (1));
        EXPECT_EQ (panel.changed.back(), std::make_pair (-1, 0));
        EXPECT_EQ (panel.canUndo, r.canUndoAfter) << r.undoable;
        EXPECT_FALSE (panel.canRedo);
        EXPECT_EQ (panel.silentPreviews, r.silentPreviews);

        if (r.undoable)
        {
            panel.store.undo();
            EXPECT_EQ (panel.store.record (1, 2).gain, 8);
        }
    }
}

TEST (PadStoreReset, SinglePadActiveVersionOnly)
{
    FakePanel panel;
    panel.store.selectPad (0, 1);
    panel.dragGain (4);
    // Copies gain 4 into version 2 while version 1 stays active, so the reset that follows has a
    // neighbour it must not touch.
    panel.store.commitPadSettings (2);
    panel.store.resetSelectedPad();
    EXPECT_EQ (panel.store.record (0, 1), defaultPadSettings (0));
    EXPECT_EQ (panel.store.record (0, 2).gain, 4);
    EXPECT_EQ (panel.changed.back(), std::make_pair (0, 1));
    panel.store.undo();
    // The reset pushed its own snapshot. Without it, this undo would use the one from the drag and
    // give gain 0.
    EXPECT_EQ (panel.store.record (0, 1).gain, 4);
}

TEST (PadStoreRestore, SessionReplacesStoreAndHistory)
{
    FakePanel panel;
    panel.store.selectPad (3, 0);
    panel.dragGain (2);
    auto grid = defaultPadSettingsGrid();
    grid[6][3].pitch = -5;
    panel.store.restore (grid, 99, 7);
    EXPECT_EQ (panel.store.record (6, 3).pitch, -5);
    // Pad 99 is out of range and becomes no selection, whereas version 7 is clamped to 3.
    EXPECT_EQ (panel.store.getSelectedPad(), -1);
    EXPECT_EQ (panel.store.getActiveVersion(), 3);
    EXPECT_FALSE (panel.canUndo);
    EXPECT_EQ (panel.store.record (-1, 0), SampleEditParams());
    // Reading does not clamp the version as a commit does: a clamp to 3 would return the record
    // with pitch -5 instead of plain defaults.
    EXPECT_EQ (panel.store.record (6, 4), SampleEditParams());
}
