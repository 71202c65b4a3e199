/*
 * Drives a StemStrip on its own, with a stub that counts mix requests in place of the real
 * actions. The fixture builds stub, strip and layout afresh for each test, so no knob position
 * leaks from one to the next. Value changes use synchronous notifications, so the counter and the
 * strip's getters can be read on the next line without running a message loop.
 */
#include "editor/actions/TransportActions.h"
#include "editor/pages/StemStrip.h"
#include <gtest/gtest.h>

namespace
{
struct CountingActions : TransportActions
{
    int mixChanges = 0;
    void playPressed() override {}
    void stopPressed() override {}
    void loopPressed() override {}
    void metronomePressed() override {}
    void metronomeLevelChanged (double) override {}
    void tempoTapperRequested (juce::Component&) override {}
    void bpmDebugToggled (bool) override {}
    void timeSignatureChanged() override {}
    void stemMixChanged() override { ++mixChanges; }
};

struct StemStripFixture : ::testing::Test
{
    CountingActions actions;
    // Members are built in declaration order, so the actions must stay declared above the strip
    // that receives them.
    StemStrip strip{ actions };
    EditorLayout layout = computeLayout ({ 1000, 650, 4, 0, 0 });
};
}

TEST_F (StemStripFixture, EveryChangeOfAStripAsksForTheMix)
{
    for (int i = 0; i < StemStrip::numStems; ++i)
    {
        SCOPED_TRACE (i);
        const int before = actions.mixChanges;
        // The button is flipped rather than set to a fixed value: an unchanged toggle state sends
        // no notification, and stem 0 starts on while the others start off.
        strip.stemButton (i).setToggleState (! strip.isStemOn (i), juce::sendNotificationSync);
        strip.gainKnob (i).setValue (-12.0, juce::sendNotificationSync);
        strip.panKnob (i).setValue (0.25, juce::sendNotificationSync);
        EXPECT_EQ (actions.mixChanges, before + 3);
        EXPECT_DOUBLE_EQ (strip.gainDb (i), -12.0);
        EXPECT_DOUBLE_EQ (strip.pan (i), 0.25);
    }
}

TEST_F (StemStripFixture, GainNearZeroSnapsAndOnlyDrumsStartOn)
{
    const struct
    {
        // The snap range ends somewhere between 0.15 and 0.3 dB: 0.15 and -0.1 become 0, while 0.3
        // stays as set.
        double set, kept;
    } cases[] = { { 0.15, 0.0 }, { -0.1, 0.0 }, { 0.3, 0.3 }, { -6.0, -6.0 } };
    for (const auto& c : cases)
    {
        strip.gainKnob (1).setValue (c.set, juce::sendNotificationSync);
        EXPECT_NEAR (strip.gainDb (1), c.kept, 1e-9) << c.set;
    }
    EXPECT_TRUE (strip.isStemOn (0));
    for (int i = 1; i < StemStrip::numStems; ++i)
        EXPECT_FALSE (strip.isStemOn (i)) << i;
    EXPECT_EQ (strip.panKnob (2).getTextFromValue (-0.5), "L 50 %");
}

TEST_F (StemStripFixture, ControlsSitOnTheirLayoutRectangles)
{
    juce::Component editor;
    editor.setBounds (0, 0, 1000, 650);
    editor.addAndMakeVisible (strip);
    strip.place (layout);
    EXPECT_EQ (strip.getBounds(), StemStrip::areaIn (layout));
    // Layout rectangles are in editor coordinates, so each control's own area is converted up
    // through the strip before the comparison.
    const auto inEditor = [&editor] (juce::Component& c) { return editor.getLocalArea (&c, c.getLocalBounds()); };
    for (int i = 0; i < StemStrip::numStems; ++i)
    {
        const auto s = (size_t) i;
        // An empty rectangle would match a control that was never placed and prove nothing.
        ASSERT_FALSE (layout.stemButtons[s].isEmpty());
        EXPECT_EQ (inEditor (strip.stemButton (i)), layout.stemButtons[s]);
        EXPECT_EQ (inEditor (strip.gainKnob (i)), layout.stemGainFaders[s]);
        EXPECT_EQ (inEditor (strip.panKnob (i)), layout.stemPanFaders[s]);
        EXPECT_EQ (inEditor (strip.meter (i)), layout.stemMeters[s]);
    }
    // The page takes no clicks of its own; the editor below gets the clicks between strips.
    bool clicksOnPage = true, clicksOnControls = false;
    strip.getInterceptsMouseClicks (clicksOnPage, clicksOnControls);
    EXPECT_FALSE (clicksOnPage);
    EXPECT_TRUE (clicksOnControls);
    // The strip belongs to the fixture and outlives this local editor, so it is detached first.
    editor.removeChildComponent (&strip);
}

TEST_F (StemStripFixture, TheScreenStatesShowHideAndDimTheStrips)
{
    EditorControlStates states;
    states[EditorControl::stemStrip0] = { true, true, -1, 1.0f };
    // Stem 1 gets no entry and must end up hidden; stem 2 is visible but disabled.
    states[EditorControl::stemStrip2] = { true, false, -1, 0.2f };
    strip.applyControlStates (states);
    EXPECT_TRUE (strip.gainKnob (0).isVisible());
    EXPECT_FALSE (strip.gainKnob (1).isVisible());
    EXPECT_TRUE (strip.gainKnob (2).isVisible());
    EXPECT_FALSE (strip.gainKnob (2).isEnabled());
    EXPECT_FLOAT_EQ (strip.meter (2).getAlpha(), 0.2f);
    EXPECT_TRUE (strip.meter (2).isEnabled()) << "a dimmed meter still shows its level";
}
