/*
 * Checks a TransportBar against a stub that implements both action interfaces and writes each call
 * into one list. The fixture places the bar, shows its controls and enables "Match" before each
 * test, so a test can start using controls at once. Clicks made with triggerClick arrive through
 * the message queue and need the dispatch loop; value changes, typed tempos and direct mouse calls
 * are expected to have reported by the time they return. The remaining tests compare positions
 * with the layout and check how tempo and toggle states are shown.
 */
#include "editor/actions/TempoActions.h"
#include "editor/actions/TransportActions.h"
#include "editor/pages/PageControls.h"
#include "editor/pages/TransportBar.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Records every call the page makes, in order.
struct RecordingActions : TransportActions, TempoActions
{
    std::vector<std::string> calls;
    // Starts at a value no test sets, so a level that never arrived cannot pass for one that did.
    double level = -1.0;
    bool toggledOn = false;
    juce::Component* anchor = nullptr;

    void playPressed() override { calls.push_back ("play"); }
    void stopPressed() override { calls.push_back ("stop"); }
    void loopPressed() override { calls.push_back ("loop"); }
    void metronomePressed() override { calls.push_back ("metronome"); }
    void metronomeLevelChanged (double l) override
    {
        calls.push_back ("level");
        level = l;
    }
    void tempoTapperRequested (juce::Component& c) override
    {
        calls.push_back ("tapper");
        anchor = &c;
    }
    void bpmDebugToggled (bool open) override
    {
        calls.push_back ("bpmDebug");
        toggledOn = open;
    }
    void timeSignatureChanged() override { calls.push_back ("timeSignature"); }
    void stemMixChanged() override { calls.push_back ("stemMix"); }

    void beatGridRebuilt() override { calls.push_back ("gridRebuilt"); }
    void gridDragged (double) override { calls.push_back ("gridDragged"); }
    void tempoEdited() override { calls.push_back ("tempo"); }
    void matchPressed() override { calls.push_back ("match"); }
    void dynamicGridToggled (bool on) override
    {
        calls.push_back ("dynamicGrid");
        toggledOn = on;
    }
    void resetGridPressed() override { calls.push_back ("resetGrid"); }
};

// Every control visible and enabled, as on a screen that shows them all.
EditorControlStates allShown()
{
    // Only visibility is set here. The click tests also rely on a fresh state being enabled,
    // because a disabled button ignores triggerClick.
    EditorControlStates states;
    for (auto& s : states.states)
        s.visible = true;
    return states;
}

struct TransportBarFixture : ::testing::Test
{
    RecordingActions actions;
    // The same object is passed for both interfaces, so calls from either side land in one list
    // and keep their relative order.
    TransportBar bar{ actions, actions };
    EditorLayout layout = computeLayout ({ 1000, 650, 4, 0, 0 });

    TransportBarFixture()
    {
        bar.place (layout);
        bar.applyControlStates (allShown());
        // A dynamic grid with an average above zero is what enables "Match"; without it the click
        // on that button would record nothing.
        bar.showTempoState (true, 100.0, false);   // "Match" enabled
    }
};
}

TEST_F (TransportBarFixture, EachControlCallsItsOneAction)
{
    struct Row
    {
        const char* control;
        std::function<void (TransportBar&)> use;
        // The whole list is compared, so a control that calls a second action, or the right one
        // twice, fails too.
        std::vector<std::string> expected;
    };
    // The rows share one bar and their order matters. "same tempo typed" expects no call because
    // the row before it has already set 99.5, and "99.50" is the same number.
    const Row rows[] = {
        { "play", [] (TransportBar& b) { b.playButton().triggerClick(); }, { "play" } },
        { "stop", [] (TransportBar& b) { b.stopButton().triggerClick(); }, { "stop" } },
        { "loop", [] (TransportBar& b) { b.loopButton().triggerClick(); }, { "loop" } },
        { "metronome", [] (TransportBar& b) { b.metronomeButton().triggerClick(); }, { "metronome" } },
        { "metronome level",
          [] (TransportBar& b) { b.metronomeSlider().setValue (0.8, juce::sendNotificationSync); },
          { "level" } },
        { "tempo typed", [] (TransportBar& b) { PageControls::typeTempo (b.tempoBox(), "99.5"); }, { "tempo" } },
        { "same tempo typed", [] (TransportBar& b) { PageControls::typeTempo (b.tempoBox(), "99.50"); }, {} },
        { "Match", [] (TransportBar& b) { b.matchButton().triggerClick(); }, { "match" } },
        { "DYNAMIC GRID", [] (TransportBar& b) { b.dynamicGridButton().triggerClick(); }, { "dynamicGrid" } },
        { "RESET GRID", [] (TransportBar& b) { b.resetGridButton().triggerClick(); }, { "resetGrid" } },
        { "BPM DEBUG", [] (TransportBar& b) { b.bpmDebugButton().triggerClick(); }, { "bpmDebug" } },
        { "time signature",
          [] (TransportBar& b) { b.timeSignatureBox().setSelectedId (2, juce::sendNotificationSync); },
          { "timeSignature" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.control);
        // Cleared for each row, so the list holds just what this control caused.
        actions.calls.clear();
        row.use (bar);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);   // triggerClick posts its click
        EXPECT_EQ (actions.calls, row.expected);
    }
    EXPECT_DOUBLE_EQ (actions.level, 0.8);
    // DYNAMIC GRID writes this flag as well. The value belongs to BPM DEBUG because its row comes
    // later in the table and overwrites it.
    EXPECT_TRUE (actions.toggledOn) << "BPM DEBUG was switched on by its click";
    // Typed as "99.5" and shown with two decimals.
    EXPECT_EQ (PageControls::shownTempo (bar.tempoBox()), "99.50");
}

TEST_F (TransportBarFixture, RightPressesOpenTheTapperByThePressedControl)
{
    // The casts give the braced list a single element type, which the loop needs since a button
    // and the tempo box are different classes.
    for (juce::Component* c :
         { static_cast<juce::Component*> (&bar.metronomeButton()), static_cast<juce::Component*> (&bar.tempoBox()) })
    {
        actions.calls.clear();
        // The handler is called directly, so the result is there without running the dispatch
        // loop. On the metronome button the right press must give "tapper" alone, without the
        // "metronome" of a normal click.
        c->mouseDown (TestMouse::at (*c, 3.0f, 3.0f, juce::ModifierKeys::rightButtonModifier));
        EXPECT_EQ (actions.calls, std::vector<std::string>{ "tapper" });
        // The very control that was pressed is handed over as the anchor, so the pointer is
        // compared and not just the call.
        EXPECT_EQ (actions.anchor, c);
    }
}

TEST_F (TransportBarFixture, ControlsSitOnTheirLayoutRectanglesInsideTheUnion)
{
    juce::Component editor;
    editor.setBounds (0, 0, 1000, 650);
    editor.addAndMakeVisible (bar);
    bar.place (layout);
    EXPECT_EQ (bar.getBounds(), TransportBar::areaIn (layout));

    const auto inEditor = [&editor] (juce::Component& c) { return editor.getLocalArea (&c, c.getLocalBounds()); };
    const std::pair<juce::Component*, juce::Rectangle<int>> rows[] = {
        { &bar.playButton(), layout.playButton },
        { &bar.stopButton(), layout.stopButton },
        { &bar.loopButton(), layout.loopButton },
        { &bar.metronomeButton(), layout.metronomeButton },
        { &bar.tempoBox(), layout.tempoBox },
        { &bar.bpmCaption(), layout.bpmCaption },
        { &bar.timeDisplay(), layout.timeDisplay },
        { &bar.cpuDisplay(), layout.cpuDisplay },
        { &bar.outputMeter(), layout.outputMeter },
        { &bar.resetGridButton(), layout.resetGridButton },
        { &bar.dynamicGridButton(), layout.dynamicGridButton },
        { &bar.timeSignatureBox(), layout.timeSignatureBox },
    };
    for (const auto& [control, expected] : rows)
    {
        // Stops on an empty rectangle, which an unplaced control would match by accident.
        ASSERT_FALSE (expected.isEmpty());
        EXPECT_EQ (inEditor (*control), expected);
    }
    // Controls the layout leaves out have no size.
    EXPECT_TRUE (bar.matchButton().getBounds().isEmpty());
    // The slider can still change the level without a size: the action test sets its value
    // directly instead of dragging it.
    EXPECT_TRUE (bar.metronomeSlider().getBounds().isEmpty());

    // Clicks between the controls reach the editor below.
    bool clicksOnPage = true, clicksOnControls = false;
    bar.getInterceptsMouseClicks (clicksOnPage, clicksOnControls);
    EXPECT_FALSE (clicksOnPage);
    EXPECT_TRUE (clicksOnControls);
    editor.removeChildComponent (&bar);
}

TEST_F (TransportBarFixture, MediaButtonsLightWithTheirToggleState)
{
    for (auto* b : { &bar.playButton(), &bar.loopButton(), &bar.metronomeButton() })
    {
        auto* media = dynamic_cast<MediaButton*> (b);
        ASSERT_NE (media, nullptr);
        // No notification is sent, so the light has to follow the state itself and not the click
        // handler. Both directions are checked, as a light stuck on would pass the first check
        // alone.
        b->setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (media->lit);
        b->setToggleState (false, juce::dontSendNotification);
        EXPECT_FALSE (media->lit);
    }
}

TEST_F (TransportBarFixture, TheTempoIsWhatTheBoxShows)
{
    // The return value tells whether the shown tempo changed. 133.3333 is rounded to two decimals
    // and read back as 133.33.
    EXPECT_TRUE (bar.setTempo (133.3333));
    EXPECT_DOUBLE_EQ (bar.tempo(), 133.33);
    // 133.331 also rounds to 133.33, so nothing changes and the result is false.
    EXPECT_FALSE (bar.setTempo (133.331)) << "the same shown tempo is no change";
    // Values above the range are held at its upper end, 240.
    EXPECT_TRUE (bar.setTempo (999.0));
    EXPECT_DOUBLE_EQ (bar.tempo(), 240.0);
    // NaN fails every comparison, so a range check alone may not catch it; here it falls back to
    // 120. Coming from 240, that counts as a change.
    EXPECT_TRUE (bar.setTempo (std::nan ("")));
    EXPECT_DOUBLE_EQ (bar.tempo(), 120.0);
    EXPECT_TRUE (actions.calls.empty()) << "setting the tempo notifies nobody";
}

TEST_F (TransportBarFixture, MatchFollowsTheTempoState)
{
    // "Match" needs both a dynamic grid and an average above zero. The outline is green when
    // matched and red when not, and goes dark once the button is disabled, whatever the matched
    // flag says: the last row passes true and still expects dark.
    const struct
    {
        bool dynamic;
        double average;
        bool matched, enabled;
        juce::uint32 outline;
    } cases[] = {
        { true, 98.0, true, true, 0xff4caf50 },
        { true, 98.0, false, true, 0xffff4c4c },
        { true, 0.0, false, false, 0xff1f2833 },
        { false, 98.0, true, false, 0xff1f2833 },
    };
    for (const auto& c : cases)
    {
        // All rows use the same bar, so each call must also replace the colour left by the row
        // before, such as red turning dark in the third.
        bar.showTempoState (c.dynamic, c.average, c.matched);
        EXPECT_EQ (bar.matchButton().isEnabled(), c.enabled);
        EXPECT_EQ (bar.dynamicAverageLabel().findColour (juce::Label::outlineColourId).getARGB(), c.outline);
    }
}
