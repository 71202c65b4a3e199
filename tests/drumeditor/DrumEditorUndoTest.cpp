#include "LaneTestSupport.h"
#include "drumeditor/ui/DrumEditorComponent.h"

using namespace LaneTest;

namespace
{
struct Editor
{
    DrumEditorComponent editor;
    int changes = 0;
    std::vector<std::pair<bool, bool>> undoStates;

    Editor()
    {
        editor.setBounds (0, 0, 1200, 900);
        editor.onChange = [this] { ++changes; };
        editor.onUndoRedoStateChanged = [this] (bool u, bool r) { undoStates.push_back ({ u, r }); };
        editor.setTempoInfo (120.0, 60.0, 0.0, nullptr);
    }

    TrackLaneComponent& kick() { return editor.lane (LaneOrder::Kick); }
};
}

TEST (DrumEditorUndo, UndoAndRedoRestoreEveryLane)
{
    Editor e;
    e.kick().setHits ({ 1.0, 2.0 });
    e.editor.lane (LaneOrder::Snare).setHits ({ 1.5 });
    const auto before = e.editor.snapshot();

    press (e.kick(), 2.01, right());                 // delete a kick hit
    press (e.editor.lane (LaneOrder::Snare), 3.0);   // add a snare hit
    release (e.editor.lane (LaneOrder::Snare), 3.0);
    const auto after = e.editor.snapshot();
    EXPECT_EQ (e.editor.history.undoCount(), 2);
    EXPECT_TRUE (e.editor.undoButton.isEnabled());
    EXPECT_FALSE (e.editor.redoButton.isEnabled());

    const int changesBefore = e.changes;
    e.editor.undo();
    e.editor.undo();
    EXPECT_EQ (e.editor.snapshot(), before);
    EXPECT_EQ (e.changes, changesBefore + 2) << "each undo commits";
    EXPECT_FALSE (e.editor.undoButton.isEnabled());
    EXPECT_TRUE (e.editor.redoButton.isEnabled());
    e.editor.undo();   // empty: nothing
    EXPECT_EQ (e.editor.snapshot(), before);

    EXPECT_TRUE (e.editor.keyPressed (
        juce::KeyPress ('z', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (e.editor.keyPressed (juce::KeyPress ('y', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_EQ (e.editor.snapshot(), after);
    EXPECT_FALSE (e.editor.keyPressed (juce::KeyPress ('z', 0, 0)));
    EXPECT_EQ (e.undoStates.back(), (std::pair<bool, bool>{ true, false }));
}

TEST (DrumEditorUndo, EqualSnapshotsAreNotPushedTwiceAndANewEditDropsRedo)
{
    Editor e;
    e.kick().setHits ({ 1.0 });
    e.editor.pushUndoSnapshot();
    e.editor.pushUndoSnapshot();
    EXPECT_EQ (e.editor.history.undoCount(), 1);

    e.editor.undo();
    EXPECT_TRUE (e.editor.history.canRedo());
    press (e.kick(), 3.0);
    release (e.kick(), 3.0);
    EXPECT_FALSE (e.editor.history.canRedo());
}

TEST (DrumEditorUndo, HistoryKeepsTheLatestTwoHundredSteps)
{
    LaneUndoHistory h;
    for (int i = 0; i < 250; ++i)
    {
        LaneSnapshot s;
        s.lanes[0].add ({ (double) i, true, 0.25 });
        h.push (s);
    }
    EXPECT_EQ (h.undoCount(), LaneUndoHistory::maxEntries);
    LaneSnapshot current, out;
    int undone = 0;
    while (h.undo (current, out))
    {
        current = out;
        ++undone;
    }
    EXPECT_EQ (undone, 200);
    EXPECT_DOUBLE_EQ (current.lanes[0][0].time, 50.0) << "the oldest fifty are forgotten";
    EXPECT_EQ (h.redoCount(), 200);
}

TEST (DrumEditorUndo, ResetRestoresTheAnalysisHitsAsOneUndoableStep)
{
    Editor e;
    e.kick().setHits ({ 1.0, 2.0 });
    press (e.kick(), 1.01, right());
    e.editor.resetEditor();
    ASSERT_EQ (e.kick().model.hits.size(), 2);
    e.editor.undo();
    EXPECT_EQ (e.kick().model.hits.size(), 1);
}

TEST (DrumEditorUndo, NoCommitBeforeATrackIsLoaded)
{
    // The lanes' snap combos announce their defaults asynchronously after construction.
    DrumEditorComponent editor;
    int changes = 0;
    editor.onChange = [&] { ++changes; };
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (changes, 0);
    editor.lane (LaneOrder::Kick).snapCombo.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (changes, 0);

    editor.setTempoInfo (120.0, 30.0, 0.0, nullptr);
    editor.lane (LaneOrder::Kick).snapCombo.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (changes, 1);
}

TEST (DrumEditorRange, NavigationAndFreeRange)
{
    Editor e;
    std::pair<double, double> reported;
    e.editor.onRangeChanged = [&] (double s, double en) { reported = { s, en }; };
    e.editor.updateRange();
    EXPECT_EQ (e.editor.rangeLabel.getText(), "Bars 1.1-3.1 (0:00 - 0:04)");
    EXPECT_FALSE (e.editor.prevButton.isEnabled());
    e.editor.nextButton.onClick();
    EXPECT_EQ (e.editor.startBeat, 8);
    EXPECT_EQ (e.editor.rangeLabel.getText(), "Bars 3.1-5.1 (0:04 - 0:08)");
    EXPECT_EQ (reported, (std::pair<double, double>{ 4.0, 8.0 }));
    EXPECT_DOUBLE_EQ (e.kick().model.viewStart, 4.0);

    e.editor.zoomOrScroll (5.0, 0.0, 1.0 / 3.0);
    EXPECT_NEAR (e.kick().model.viewStart, 4.5, 1e-9);
    EXPECT_NEAR (e.kick().model.viewEnd, 6.5, 1e-9);

    e.editor.rangeCombo.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (e.editor.startBeat, 0);
    EXPECT_EQ (reported, (std::pair<double, double>{ 0.0, 60.0 }));
    for (auto* b :
         { &e.editor.prevButton, &e.editor.nextButton, &e.editor.shiftLeftButton, &e.editor.shiftRightButton })
        EXPECT_FALSE (b->isEnabled());
}

TEST (DrumEditorLanes, OneClassNineTimesInPatternRowOrderOnScreen)
{
    Editor e;
    const char* top[] = { "KICK", "SNARE", "CLAP", "HI-HATS", "OPEN HAT", "CRASH", "RIDE", "TOMS", "SHAKER" };
    for (int k = 0; k < 9; ++k)
    {
        bool found = false;
        for (int i = 0; i < 9; ++i)
            if (e.editor.lane (i).getY() == 208 * k)
            {
                EXPECT_EQ (e.editor.lane (i).name(), top[k]);
                EXPECT_EQ (e.editor.lane (i).getHeight(), 200);
                found = true;
            }
        EXPECT_TRUE (found) << k;
    }
    EXPECT_EQ (e.editor.lane (2).name(), "HI-HATS");
    EXPECT_EQ (e.editor.lane (2).snapCombo.getSelectedId(), 3);
    EXPECT_FLOAT_EQ (e.editor.lane (2).model.threshold, 0.04f);
    auto& shaker = e.editor.lane (LaneOrder::Shaker);
    EXPECT_TRUE (shaker.muteButton.getToggleState());
    EXPECT_FALSE (shaker.volFader.isEnabled());
    EXPECT_NEAR (shaker.volFader.getAlpha(), 0.32f, 0.005f);
    EXPECT_TRUE (shaker.nameLabel.isEnabled());
}
