/*
 * Checks that setters on the editor's model notify listeners once when a value changes and stay
 * silent when it does not, and that stored or non-finite numbers cannot put it in a bad state. A
 * recorder registered as listener collects the notifications, and the tests compare that list with
 * the expected one after driving the setters. The conversions between stored integers and enums
 * are tested without a model. The last test presses real buttons in an editor and follows the
 * change through the model to the recorder and into the processor's session JSON.
 */
#include "editor/EditorModel.h"
#include "support/ProcessorEditorFixture.h"
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <vector>

namespace
{
// Keeps notifications in arrival order, so comparing the whole vector checks their kind, number
// and order at once.
struct Recorder : EditorModel::Listener
{
    std::vector<EditorModel::Change> changes;
    void modelChanged (EditorModel::Change what) override { changes.push_back (what); }
};

// The recorder is declared after the model and so destroyed before it; TearDown unregisters it
// first, so the model is not left holding a dangling listener.
struct EditorModelTest : ::testing::Test
{
    EditorModel model;
    Recorder recorder;
    void SetUp() override { model.addListener (&recorder); }
    void TearDown() override { model.removeListener (&recorder); }
};
}   // namespace

TEST_F (EditorModelTest, SettersTellListenersOncePerRealChangeAndNotForTheSameValue)
{
    using C = EditorModel::Change;
    // An empty expected list means the step must notify nobody.
    struct Step
    {
        const char* what;
        std::function<void (EditorModel&)> apply;
        std::vector<C> expected;
    };
    EditorModel::Track track;
    track.loadedFile = juce::File::getCurrentWorkingDirectory().getChildFile ("Song.wav");
    track.activeSongName = "Song";
    // The rows run in order on one model, and a "same" row only makes sense after the row that set
    // its value. The track lambdas capture their own copies, so "same track" passes an equal but
    // separate object and needs comparison by value.
    const Step steps[] = {
        { "screen", [] (EditorModel& m) { m.setScreen (EditorScreen::results); }, { C::screen } },
        { "same screen", [] (EditorModel& m) { m.setScreen (EditorScreen::results); }, {} },
        { "tab", [] (EditorModel& m) { m.setTab (EditorTab::sampleExtractor); }, { C::tab } },
        { "same tab", [] (EditorModel& m) { m.setTab (EditorTab::sampleExtractor); }, {} },
        { "sub-tab", [] (EditorModel& m) { m.setSubTab (DrumSubTab::instrumentalMidi); }, { C::subTab } },
        { "same sub-tab", [] (EditorModel& m) { m.setSubTab (DrumSubTab::instrumentalMidi); }, {} },
        { "track", [track] (EditorModel& m) { m.setTrack (track); }, { C::track } },
        { "same track", [track] (EditorModel& m) { m.setTrack (track); }, {} },
        { "edits", [] (EditorModel& m) { m.setHasUnsavedEdits (true); }, { C::edits } },
        { "same edits", [] (EditorModel& m) { m.setHasUnsavedEdits (true); }, {} },
        { "range", [] (EditorModel& m) { m.setVisibleRange (1.0, 9.0); }, { C::timeline } },
        { "same range", [] (EditorModel& m) { m.setVisibleRange (1.0, 9.0); }, {} },
        { "playhead", [] (EditorModel& m) { m.setPlayhead (2.5); }, { C::timeline } },
        { "same playhead", [] (EditorModel& m) { m.setPlayhead (2.5); }, {} },
        { "scrub", [] (EditorModel& m) { m.setScrubbing (true); }, { C::timeline } },
        { "same scrub", [] (EditorModel& m) { m.setScrubbing (true); }, {} },
        { "back to drop", [] (EditorModel& m) { m.setScreen (EditorScreen::drop); }, { C::screen } },
    };
    for (const auto& step : steps)
    {
        // Without this, a step would also be judged by the notifications of the steps before it.
        recorder.changes.clear();
        step.apply (model);
        EXPECT_EQ (recorder.changes, step.expected) << step.what;
    }
    // The last step changed only the screen, so the tab, track, edits and playhead set earlier
    // must have survived it.
    EXPECT_EQ (model.getScreen(), EditorScreen::drop);
    EXPECT_EQ (model.getTab(), EditorTab::sampleExtractor);
    EXPECT_EQ (model.getSubTab(), DrumSubTab::instrumentalMidi);
    EXPECT_EQ (model.track, track);
    EXPECT_TRUE (model.hasUnsavedEdits);
    EXPECT_DOUBLE_EQ (model.timeline.playheadPos, 2.5);
}

TEST_F (EditorModelTest, ARemovedListenerHearsNothing)
{
    model.removeListener (&recorder);
    model.setScreen (EditorScreen::analysing);
    model.setTab (EditorTab::editorExport);
    EXPECT_TRUE (recorder.changes.empty());
    // Registered again so that TearDown removes a listener that is present.
    model.addListener (&recorder);
}

TEST (EditorScreenNumbers, StoredNumbersBecomeOnlyValidScreensAndTabs)
{
    struct Case
    {
        int stored;
        EditorScreen screen;
        EditorTab tab;
        DrumSubTab subTab;
    };
    // Screens and tabs treat bad numbers differently. An unknown screen falls back to drop, while
    // tabs and sub-tabs are clamped to the nearest end: 5 gives drop, but tab 2 and sub-tab 1, and
    // -1 gives drop, tab 0 and sub-tab 0.
    const Case cases[] = {
        { 0, EditorScreen::drop, EditorTab::aiSummary, DrumSubTab::drumsMidi },
        { 1, EditorScreen::fileLoaded, EditorTab::editorExport, DrumSubTab::instrumentalMidi },
        { 2, EditorScreen::modeChosen, EditorTab::sampleExtractor, DrumSubTab::instrumentalMidi },
        { 3, EditorScreen::analysing, EditorTab::sampleExtractor, DrumSubTab::instrumentalMidi },
        { 4, EditorScreen::results, EditorTab::sampleExtractor, DrumSubTab::instrumentalMidi },
        { 5, EditorScreen::drop, EditorTab::sampleExtractor, DrumSubTab::instrumentalMidi },
        { -1, EditorScreen::drop, EditorTab::aiSummary, DrumSubTab::drumsMidi },
        { std::numeric_limits<int>::max(), EditorScreen::drop, EditorTab::sampleExtractor,
          DrumSubTab::instrumentalMidi },
        { std::numeric_limits<int>::min(), EditorScreen::drop, EditorTab::aiSummary, DrumSubTab::drumsMidi },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (screenFromInt (c.stored), c.screen) << c.stored;
        EXPECT_EQ (tabFromInt (c.stored), c.tab) << c.stored;
        EXPECT_EQ (subTabFromInt (c.stored), c.subTab) << c.stored;
        EXPECT_EQ (isValidScreen (c.stored), c.stored >= 0 && c.stored <= 4) << c.stored;
        // Only valid numbers survive the round trip; 5 becomes drop, which is 0 again.
        if (isValidScreen (c.stored))
        {
            EXPECT_EQ (screenToInt (screenFromInt (c.stored)), c.stored);
        }
    }
    // A caller's own fallback replaces the default drop for an unknown number such as 9.
    EXPECT_EQ (screenFromInt (9, EditorScreen::results), EditorScreen::results);
    EXPECT_EQ (screenToInt (EditorScreen::results), 4);
    EXPECT_EQ (tabToInt (EditorTab::sampleExtractor), 2);
    EXPECT_EQ (subTabToInt (DrumSubTab::instrumentalMidi), 1);
}

TEST_F (EditorModelTest, TimelineSettersKeepTheViewSound)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    model.setVisibleRange (8.0, 2.0);   // reversed ends are put in order
    EXPECT_DOUBLE_EQ (model.timeline.visibleStart, 2.0);
    EXPECT_DOUBLE_EQ (model.timeline.visibleEnd, 8.0);
    model.setTrim (6.0, 3.0);
    EXPECT_DOUBLE_EQ (model.timeline.trimStart, 3.0);
    EXPECT_DOUBLE_EQ (model.timeline.trimEnd, 6.0);
    model.setPlayhead (-4.0);   // never before the start
    EXPECT_DOUBLE_EQ (model.timeline.playheadPos, 0.0);

    // Drops the notifications of the accepted calls above, so the empty list below speaks only for
    // the refused ones.
    recorder.changes.clear();
    const auto before = model.timeline;
    // One bad end refuses the whole call. Were the finite end kept, this line would move
    // visibleEnd from 8.0 to 5.0 and the comparison below would fail.
    model.setVisibleRange (nan, 5.0);
    model.setVisibleRange (1.0, inf);
    model.setTrim (-inf, 1.0);
    model.setTrim (1.0, nan);
    model.setPlayhead (nan);
    model.setPlayhead (inf);
    EXPECT_EQ (model.timeline, before);   // refused, nothing moved
    EXPECT_TRUE (recorder.changes.empty());
}

namespace
{
struct EditorModelInEditor : ProcessorEditorFixture
{
    Recorder recorder;

    void press (juce::Button& b)
    {
        // triggerClick only posts the click, so the message loop has to run before its effect can
        // be checked.
        b.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
};
}   // namespace

TEST_F (EditorModelInEditor, TheTabButtonsChangeTheEditorsModelAndTellItsListenersOnce)
{
    editor->getModel().setScreen (EditorScreen::results);
    editor->updateControlsForState();
    // Added after the setup, so the switch to the results screen is not among the recorded
    // changes.
    editor->getModel().addListener (&recorder);

    press (editor->tabButtons[2]);
    EXPECT_EQ (editor->getModel().getTab(), EditorTab::sampleExtractor);
    EXPECT_EQ (recorder.changes, std::vector<EditorModel::Change>{ EditorModel::Change::tab });

    recorder.changes.clear();
    press (editor->tabButtons[1]);
    press (editor->subTabButtons[1]);
    EXPECT_EQ (editor->getModel().getTab(), EditorTab::editorExport);
    EXPECT_EQ (editor->getModel().getSubTab(), DrumSubTab::instrumentalMidi);
    EXPECT_EQ (recorder.changes,
               (std::vector<EditorModel::Change>{ EditorModel::Change::tab, EditorModel::Change::subTab }));

    // The session text keeps the numbers it always stored.
    editor->saveAppState();
    // saveAppState hands the state to the processor, so the numbers are read from there: 4 is
    // results, 1 is editorExport and 1 is instrumentalMidi.
    const auto root = juce::JSON::parse (processor.getSessionJson());
    EXPECT_EQ ((int) root["app_state"], 4);
    EXPECT_EQ ((int) root["active_tab"], 1);
    EXPECT_EQ ((int) root["active_sub_tab"], 1);
    // The recorder is a member of the derived fixture and is destroyed before the base's members,
    // so it must leave the model here.
    editor->getModel().removeListener (&recorder);
}
