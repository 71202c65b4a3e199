/*
 * Drives the sample extractor panel and its equaliser view without a window: handlers are called
 * directly, and pictures are painted into images and compared. The helpers load a decaying tone
 * and a list of hits, then the tests work through layout, clicks, keys, selection, threshold drags
 * and hit navigation in the full form, the embedded form or both. Some tests have no expectations
 * and pass if each path runs to its end. The last ones compare a component that has painted before
 * with a new one, to show that kept pictures follow each change.
 */
#include "extractor/ui/SampleExtractorComponent.h"
#include "extractor/ExtractorMouseMaths.h"
#include "PanelTestHelpers.h"
#include "support/FakeEditorServices.h"
#include "support/Snapshots.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace PanelTestHelpers;

namespace
{
// The level falls to about 37 % of peak after 3000 samples, so the start is loud and the end
// nearly silent. Sample 0 is exactly 0 because the sine starts there.
juce::AudioBuffer<float> decayingTone (int samples, float peak = 0.8f)
{
    juce::AudioBuffer<float> b (1, samples);
    for (int i = 0; i < samples; ++i)
        b.setSample (0, i, peak * std::exp (-i / 3000.0f) * std::sin (i * 0.05f));
    return b;
}

// The panel with a loaded sample and a channel in its hit browser, no callbacks bound.
void loadSomething (SampleExtractorComponent& p)
{
    p.sampleAudio = decayingTone (20000);
    p.displayAudio = p.sampleAudio;
    p.hitAudio = decayingTone (10000);
    p.inspectedHitTime = 1.0;
    std::vector<double> env (400, 0.1);
    // Sixteen peaks of 1.0 stand on a floor of 0.1, so the threshold of 0.4 passed below lies
    // between floor and peaks.
    for (int i = 0; i < 400; i += 25)
        env[(size_t) i] = 1.0;
    p.setChannelSource (0, nullptr, { 0.5, 1.0, 1.5, 2.0, 2.5 }, env, 4.0, 0.4f);
}

// Gives 18 points, three for each of six areas: the centre, a point 2 px in from the top left, and
// one at 90 % of the width, 3 px above the bottom. In an area smaller than these offsets some
// points fall outside it, which the tests with tiny panels make use of.
std::vector<juce::Point<float>> probePoints (const SampleExtractorComponent& p)
{
    const auto& l = p.layout();
    std::vector<juce::Point<float>> points;
    for (auto r :
         { l.sampleViewArea, l.hitViewArea, l.timelineArea, l.timelineWaveArea, l.padGridArea, l.controlsArea })
    {
        points.push_back (r.getCentre());
        points.push_back (r.getTopLeft() + juce::Point<float> (2.0f, 2.0f));
        points.push_back ({ r.getX() + r.getWidth() * 0.9f, r.getBottom() - 3.0f });
    }
    return points;
}
}

TEST (SampleExtractorComponent, ConstructedAndDestroyedInBothFormsAndModes)
{
    for (bool embedded : { false, true })
        for (int mode : { 0, 1 })
        {
            // Declared before the panel because the panel is given pointers to its members; they
            // must outlive it.
            FakeEditorServices fakes;
            auto panel = std::make_unique<SampleExtractorComponent> (&fakes.dialogs, &fakes.drag);
            panel->setBounds (0, 0, embedded ? 1100 : 1400, embedded ? 320 : 900);
            panel->mode = mode;
            // The mode is a plain field here, so the layout is refreshed by hand after it is set.
            panel->refreshPanelLayout();
            panel->setEmbeddedMode (embedded);
            loadSomething (*panel);
            // No message loop runs in this test, so the timer step is called directly before
            // painting.
            panel->timerCallback();
            const auto image = paintOf (*panel);
            // The "EDITOR & EXPORT" mode leaves the sample view empty; the hit view draws instead.
            const auto view = (embedded || mode == 0) ? panel->layout().sampleViewArea : panel->layout().hitViewArea;
            EXPECT_TRUE (Snapshots::hasInk (image, view.toNearestInt().withSizeKeepingCentre (100, 30)))
                << embedded << " " << mode;
            panel.reset();   // every look-and-feel is detached before it goes: no framework assertion
        }
}

TEST (SampleExtractorComponent, FormsShowTheirControlsAndPads)
{
    // The full form shows nine pads and hides the other seven; the two lists together cover all
    // 16.
    SampleExtractorComponent panel;
    panel.setBounds (0, 0, 1400, 900);
    panel.setEmbeddedMode (false);
    for (int pad : { 0, 1, 4, 7, 8, 9, 11, 12, 14 })
        EXPECT_TRUE (panel.pads[(size_t) pad].isVisible()) << pad;
    for (int pad : { 2, 3, 5, 6, 10, 13, 15 })
        EXPECT_FALSE (panel.pads[(size_t) pad].isVisible()) << pad;
    EXPECT_TRUE (panel.sampleTree.isVisible());
    EXPECT_TRUE (panel.versionCards[0].isVisible());
    EXPECT_FALSE (panel.aiBuilderButton.isVisible());

    panel.setBounds (0, 0, 1100, 320);
    panel.setEmbeddedMode (true);
    panel.setEmbeddedMode (true);   // the second call changes nothing
    for (int pad = 0; pad < 16; ++pad)
    {
        // The compact set is the full form's set without pad 7, which therefore also has its own
        // checks below: it does not toggle, and its tooltip says it is unavailable.
        const bool compact =
            pad == 0 || pad == 1 || pad == 4 || pad == 8 || pad == 9 || pad == 11 || pad == 12 || pad == 14;
        EXPECT_EQ (panel.pads[(size_t) pad].isVisible(), compact) << pad;
    }
    EXPECT_FALSE (panel.sampleTree.isVisible());
    EXPECT_FALSE (panel.hitLabel.isVisible());
    EXPECT_FALSE (panel.versionCards[0].isVisible());
    EXPECT_EQ (panel.gainSlider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_FALSE (panel.pads[7].getClickingTogglesState());
    EXPECT_EQ (panel.pads[7].getTooltip(), "Currently Unavailable");
    EXPECT_EQ (panel.pads[12].getRadioGroupId(), 8888);
}

// Apart from finishing, nothing is expected here. The panel gets no services and no callbacks, so
// each action has to cope with their absence, in both forms.
TEST (SampleExtractorComponent, EveryActionPathWithoutCallbacks)
{
    for (bool embedded : { false, true })
    {
        SampleExtractorComponent panel;
        panel.setBounds (0, 0, embedded ? 1100 : 1400, embedded ? 320 : 900);
        panel.setEmbeddedMode (embedded);
        loadSomething (panel);

        // Pads that are hidden in the current form are clicked too, since triggerClick does not
        // depend on visibility.
        for (auto& pad : panel.pads)
            pad.triggerClick();
        for (auto& card : panel.versionCards)
            card.triggerClick();
        for (juce::Button* b : std::initializer_list<juce::Button*>{
                 &panel.prevHitButton, &panel.nextHitButton, &panel.setAsVersion1Button, &panel.downloadSampleButton,
                 &panel.reverseButton, &panel.normalizeButton, &panel.resetButton, &panel.undoButton, &panel.redoButton,
                 &panel.timelineUndoButton, &panel.timelineRedoButton })
            b->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);   // clicks are delivered asynchronously
        // Synchronous notification runs the combo box handlers inside each call, so these choices
        // are finished before the navigation below starts.
        panel.hitFilterCombo.setSelectedId (2, juce::sendNotificationSync);
        panel.instrumentCombo.setSelectedId (9, juce::sendNotificationSync);   // refused, no dialog service
        panel.instrumentCombo.setSelectedId (10, juce::sendNotificationSync);
        panel.instrumentCombo.setSelectedId (3, juce::sendNotificationSync);
        panel.nextHit();
        panel.previousHit();
        // A negative time is tried as well as a real one; -1.0 is also what inspectedHitTime holds
        // when there is no hit.
        panel.auditionHit (-1.0);
        panel.auditionHit (1.2);
        panel.playInspectedHit();
        // The first call names a version with its instrument as parent, the second names an
        // instrument with an empty parent, so both kinds of tree row are covered.
        panel.selectSample ("V2 - Reconstruct A", "Snare", true);
        panel.selectSample ("Kick", {}, true);
        panel.previewCurrentSample (true);
        panel.resetAllPads (true);
        panel.resetAllPads (false);

        // With 18 points this makes 324 pairs, each dragged with the left and then the right
        // button. They include pairs with equal ends, which are clicks without movement, and drags
        // that start in one area and end in another.
        for (auto from : probePoints (panel))
            for (auto to : probePoints (panel))
            {
                dragOn (panel, from, to);
                dragOn (panel, from, to, juce::ModifierKeys::rightButtonModifier);
            }
        panel.mouseWheelMove (mouseAt (panel, panel.layout().timelineArea.getCentre()), juce::MouseWheelDetails());
        for (auto p : probePoints (panel))
            panel.mouseMove (mouseAt (panel, p, {}));
        paintOf (panel);
    }
}

TEST (SampleExtractorComponent, KeyTableReachesPadUndo)
{
    SampleExtractorComponent panel;
    panel.setBounds (0, 0, 1400, 900);
    panel.selectPad (12, 0);
    const double before = panel.gainSlider.getValue();
    // The snapshot must come before the slider change: it stores the state that undo goes back to.
    // Taken afterwards, it would hold the new gain and undo would change nothing.
    panel.pushUndoSnapshot();
    panel.gainSlider.setValue (before + 5.0, juce::sendNotificationSync);
    ASSERT_TRUE (panel.undoButton.isEnabled());

    const auto ctrl = juce::ModifierKeys::ctrlModifier, shift = juce::ModifierKeys::shiftModifier,
               alt = juce::ModifierKeys::altModifier;
    // A result of false means the key was not used and can go on to other handlers. Without ctrl
    // neither letter may touch the gain, which the check after these three confirms.
    EXPECT_FALSE (panel.keyPressed (juce::KeyPress ('z', juce::ModifierKeys(), 'z')));
    EXPECT_FALSE (panel.keyPressed (juce::KeyPress ('z', alt, 'z')));
    EXPECT_FALSE (panel.keyPressed (juce::KeyPress ('y', juce::ModifierKeys(), 'y')));
    EXPECT_DOUBLE_EQ (panel.gainSlider.getValue(), before + 5.0);

    // The text character is 0 in the ctrl presses, so the key has to be recognised by its key
    // code, in lower or upper case. The gain goes from before + 5 to before, and redo brings it
    // back.
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress ('z', ctrl, 0)));
    EXPECT_DOUBLE_EQ (panel.gainSlider.getValue(), before);
    EXPECT_TRUE (panel.redoButton.isEnabled());
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress ('Z', juce::ModifierKeys (ctrl | shift), 0)));
    EXPECT_DOUBLE_EQ (panel.gainSlider.getValue(), before + 5.0);
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress ('z', ctrl, 0)));
    // Ctrl+Y needs something to redo, so the line above undoes once more. It then has the same
    // effect as ctrl+shift+Z.
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress ('y', ctrl, 0)));
    EXPECT_DOUBLE_EQ (panel.gainSlider.getValue(), before + 5.0);
    EXPECT_TRUE (
        panel.keyPressed (juce::KeyPress ('Y', juce::ModifierKeys (ctrl | shift), 0)));   // nothing left to redo
    EXPECT_FALSE (panel.keyPressed (juce::KeyPress ('x', ctrl, 0)));
}

TEST (SampleExtractorComponent, SelectionStaysConsistent)
{
    SampleExtractorComponent panel;
    panel.setBounds (0, 0, 1400, 900);
    // Kick has V1 and V3; V2 and V4 are empty. Everything else has V1 only.
    panel.versionSlots = [] (const juce::String& name)
    {
        return name == "Kick" ? SampleAvailability::VersionSlots{ true, false, true, false }
                              : SampleAvailability::VersionSlots{ true, false, false, false };
    };
    panel.isSampleAvailable = [] (const juce::String& name) { return canonicalDrumName (name) != "Ride"; };
    int lastId = 0;
    panel.onInstrumentSelected = [&] (int id) { lastId = id; };
    panel.rebuildSampleTree ("ZORVEL_Analysis", -1, {});

    // The tree shows the slots in their places.
    auto* root = panel.sampleTree.getRootItem();
    ASSERT_NE (root, nullptr);
    auto* kick = dynamic_cast<SampleExtractorComponent::ExtractorTreeItem*> (root->getSubItem (0));
    ASSERT_NE (kick, nullptr);
    EXPECT_EQ (kick->name, "Kick");
    // Two of the four slots are filled, so Kick has two children. The second has child index 1 but
    // must carry the name of V3: names follow the slot, not the position in the tree.
    ASSERT_EQ (kick->getNumSubItems(), 2);
    EXPECT_EQ (dynamic_cast<SampleExtractorComponent::ExtractorTreeItem*> (kick->getSubItem (1))->name,
               "V3 - Reconstruct B");
    for (int i = 0; i < root->getNumSubItems(); ++i)
        EXPECT_NE (dynamic_cast<SampleExtractorComponent::ExtractorTreeItem*> (root->getSubItem (i))->name, "Ride");

    // V3 is reachable and plays V3.
    panel.selectSample ("V3 - Reconstruct B", "Kick", false);
    EXPECT_EQ (panel.getSelectedPad(), 12);
    EXPECT_TRUE (panel.pads[12].getToggleState());
    EXPECT_EQ (panel.getActiveVersion(), 2);
    EXPECT_EQ (panel.padStore().getActiveVersion(), 2);
    EXPECT_EQ (lastId, 1);
    EXPECT_EQ (panel.instrumentCombo.getSelectedId(), 1);
    EXPECT_TRUE ((bool) panel.versionCards[1].getProperties()["unavailable"]);
    EXPECT_FALSE (panel.versionCards[1].getClickingTogglesState());
    EXPECT_EQ (panel.versionCards[1].getTooltip(), "Version not available for this sample");
    EXPECT_FALSE ((bool) panel.versionCards[2].getProperties()["unavailable"]);

    // V2 does not stand in V1 under its name: the empty slot falls back to V1 openly.
    panel.selectSample ("V2 - Reconstruct A", "Kick", false);
    EXPECT_EQ (panel.getActiveVersion(), 0);
    EXPECT_TRUE (panel.versionCards[0].getToggleState());
    EXPECT_FALSE (panel.versionCards[1].getToggleState());

    // One "none" value for every index outside 0..15.
    for (int none : { -1, -5, 16, 99 })
    {
        // A real pad is selected first in each round; otherwise the -1 left by the round before
        // would satisfy the checks without selectPad doing anything.
        panel.selectPad (12, 0);
        panel.selectPad (none, 0);
        EXPECT_EQ (panel.getSelectedPad(), -1) << none;
        EXPECT_FALSE (panel.padStore().hasSelectedPad()) << none;
    }
    panel.clearPadSelection();
    for (auto& p : panel.pads)
        EXPECT_FALSE (p.getToggleState());
    // Kept as a value of its own, so the comparison below is against the settings from before the
    // slider moved and the commit.
    const auto stored = panel.padStore().settings();
    panel.gainSlider.setValue (7.0, juce::sendNotificationSync);   // no pad: nothing is stored
    panel.commitPadSettings (-1);
    EXPECT_TRUE (stored == panel.padStore().settings());
    // Clearing the pads leaves the chosen instrument in place.
    EXPECT_EQ (panel.shortInstrumentName(), "KICK");
}

TEST (SampleExtractorComponent, NothingNonFiniteReachesTheStore)
{
    SampleExtractorComponent panel;
    panel.setBounds (0, 0, 1400, 900);
    panel.selectPad (14, 0);
    // The bad values go straight into the equaliser's bands, past its mouse handling. Band 0 feeds
    // the low fields and band 2 the high ones, and readControls has to hand out finite numbers for
    // both NaN and infinity.
    panel.eqView.bands[0].frequency = NAN;
    panel.eqView.bands[2].gainDb = INFINITY;
    const auto c = panel.readControls();
    EXPECT_TRUE (std::isfinite (c.eqLowFreq));
    EXPECT_TRUE (std::isfinite (c.eqHighGain));
    panel.commitPadSettings (-1);
    // Read back from the store, so the commit path is checked as well as readControls.
    const auto r = panel.padStore().record (14, 0);
    EXPECT_TRUE (std::isfinite (r.eqLowFreq) && std::isfinite (r.eqHighGain));

    // Envelope handles in an empty or tiny sample view cannot be grabbed.
    for (int h : { 0, 20, 31, 34 })
    {
        SampleExtractorComponent tiny;
        tiny.setBounds (0, 0, 40, h);
        tiny.setEmbeddedMode (true);
        tiny.selectPad (12, 0);
        const auto before = tiny.padStore().record (12, 0);
        // Each point gets a whole press, drag by 5 px and release. The press must hold no handle,
        // shown by -1, and the drag must then leave the stored envelope alone.
        for (auto p :
             { juce::Point<float> (0, 0), tiny.layout().sampleViewArea.getCentre(), juce::Point<float> (20, 10) })
        {
            tiny.mouseDown (mouseAt (tiny, p));
            EXPECT_EQ (tiny.heldEnvelopeHandle(), -1) << h;
            tiny.mouseDrag (mouseAt (tiny, p + juce::Point<float> (5, 5), juce::ModifierKeys::leftButtonModifier, p));
            tiny.mouseUp (mouseAt (tiny, p, {}, p));
        }
        const auto after = tiny.padStore().record (12, 0);
        for (double v :
             { after.attack, after.hold, after.decay, after.release, after.sustain, after.start, after.length })
            EXPECT_TRUE (std::isfinite (v)) << h;
        // Exact equality is intended: even a small change of attack would mean that a drag had
        // reached the record.
        EXPECT_EQ (after.attack, before.attack) << h;
    }
}

TEST (SampleExtractorComponent, ThresholdDragChangesOnlyChannelIds)
{
    SampleExtractorComponent panel;
    panel.setBounds (0, 0, 1400, 900);
    loadSomething (panel);
    const auto z = panel.layout().timelineArea;
    const float lineY = (float) z.getBottom() - 1.0f;   // threshold 0.4 lies near the bottom third

    float reported = -1.0f;
    panel.onThresholdChanged = [&] (float t) { reported = t; };
    for (int id : { 1, 5, 10 })
    {
        // No notification is sent, so only the selected id changes and the combo box handler does
        // not run.
        panel.instrumentCombo.setSelectedId (id, juce::dontSendNotification);
        // Copied before the threshold is set, so for id 10 the check below also covers what
        // setCurrentThreshold does to the nine entries.
        const auto before = panel.channelThresholds;
        // Starts each round with a low line, so that the press 1 px above the bottom of the
        // timeline can take hold of it.
        panel.setCurrentThreshold (0.05f);
        const juce::Point<float> from (z.getCentreX(), lineY);
        // The drag ends 100 px above the timeline, beyond its range, so the value has to stop at
        // the upper limit of 0.99.
        dragOn (panel, from, { z.getCentreX(), z.getY() - 100.0f });
        EXPECT_FLOAT_EQ (panel.currentThreshold(), 0.99f) << id;
        EXPECT_FLOAT_EQ (reported, 0.99f) << id;
        // Id n belongs to entry n - 1: for id 5 only entry 4 becomes 0.99. Id 10 has no entry
        // among the nine, so they must all keep their old values while the current threshold still
        // moves.
        for (int i = 0; i < 9; ++i)
            EXPECT_FLOAT_EQ (panel.channelThresholds[(size_t) i], i == id - 1 ? 0.99f : before[(size_t) i])
                << id << " " << i;
    }
}

TEST (SampleExtractorComponent, HitBrowserReadoutsAndNavigation)
{
    SampleExtractorComponent panel;
    panel.setBounds (0, 0, 1400, 900);
    std::vector<double> navigated;
    // Bound before the channel is set, because setting it already moves to the first hit and
    // reports 0.5.
    panel.onHitNavigated = [&] (double t) { navigated.push_back (t); };
    panel.setChannelSource (1, nullptr, { 0.5, 5.07, 65.4 }, {}, 70.0, 0.4f);
    EXPECT_EQ (navigated, (std::vector<double>{ 0.5 }));
    EXPECT_EQ (panel.hitLabel.getText(), "Sample 1/3 (0.50s)");
    panel.nextHit();
    EXPECT_EQ (panel.hitLabel.getText(), "Sample 2/3 (5.07s)");
    panel.nextHit();
    // From one minute on the time is shown as minutes and seconds: 65.4 s becomes 1:05.40, with
    // the seconds padded to two digits.
    EXPECT_EQ (panel.hitLabel.getText(), "Sample 3/3 (1:05.40)");
    // The last hit is already shown, so this call must not report again: the count stays at three,
    // one from setting the channel and two from the earlier steps.
    panel.nextHit();
    EXPECT_EQ (navigated.size(), 3u);
    EXPECT_EQ (panel.totalCountLabel.getText(), "3");

    // An empty hit list has to replace the old readouts with placeholders and set the inspected
    // time to -1.0, not keep the last hit of the channel before.
    panel.setChannelSource (2, nullptr, {}, {}, 70.0, 0.4f);
    EXPECT_EQ (panel.hitLabel.getText(), "Sample --/--");
    EXPECT_EQ (panel.validCountLabel.getText(), "--");
    EXPECT_EQ (panel.inspectedHitTime, -1.0);
}

TEST (InteractiveEQComponent, TimerWithoutFeedAndFlagHandOver)
{
    InteractiveEQComponent eq;
    eq.setBounds (0, 0, 300, 90);
    eq.tick();   // no feed yet: only decays
    EXPECT_EQ (eq.spectrum[5], 0.0f);

    // The block is twice fftSize long; the tone fills the first half and the rest stays zero.
    std::vector<float> block ((size_t) InteractiveEQComponent::fftSize * 2, 0.0f);
    for (int i = 0; i < InteractiveEQComponent::fftSize; ++i)
        block[(size_t) i] = std::sin (i * 0.3f);
    // The flag passes the block over: true means a new one is waiting, and tick sets it back to
    // false once it has taken the block.
    std::atomic<bool> ready{ true };
    eq.setSpectrumFeed (block.data(), &ready);
    eq.tick();
    EXPECT_FALSE (ready.load());
    float peak = 0.0f;
    for (auto v : eq.spectrum)
        peak = juce::jmax (peak, v);
    EXPECT_GT (peak, 0.0f);

    // Raised again as the supplier of blocks would do. Clearing has to lower it too, or the next
    // tick would bring the old block back into the emptied spectrum.
    ready.store (true);
    eq.clearSpectrum();   // a pending block is dropped
    EXPECT_FALSE (ready.load());
    for (auto v : eq.spectrum)
        EXPECT_EQ (v, 0.0f);

    int starts = 0, changes = 0, ends = 0;
    eq.onBandDragStart = [&] { ++starts; };
    eq.onBandChanged = [&] { ++changes; };
    eq.onBandDragEnd = [&] { ++ends; };
    // Start and end are reported once even though no band is held, so a listener must not take a
    // start as proof that a change follows.
    dragOn (eq, { 299.0f, 1.0f }, { 10.0f, 10.0f });   // far from every handle
    EXPECT_EQ (starts, 1);
    EXPECT_EQ (changes, 0);
    EXPECT_EQ (ends, 1);
    const juce::Point<float> low (EqViewMath::frequencyToX (100.0f, 300.0f), 45.0f);
    // Both moves of the drag change the band, hence two reports. The end lies at x = 0 and above
    // the view, so frequency stops at 20 Hz and gain at 15 dB.
    dragOn (eq, low, { 0.0f, -20.0f });
    EXPECT_EQ (changes, 2);
    EXPECT_FLOAT_EQ (eq.bands[0].frequency, 20.0f);
    EXPECT_FLOAT_EQ (eq.bands[0].gainDb, 15.0f);
    paintOf (eq);

    InteractiveEQComponent empty;   // a view without size draws and drags nothing
    dragOn (empty, { 0, 0 }, { 5, 5 });
    paintOf (empty);
}

TEST (SampleExtractorComponent, TinyViewsPaintWithoutDividingByZero)
{
    // Sample views of 0 to a few pixels wide or high, with audio loaded, in both forms.
    for (bool embedded : { false, true })
        for (int w : { 1, 2, 3, 4, 5, 8, 20, 30, 60, 140, 160 })
            for (int h : { 1, 3, 10, 12, 40 })
            {
                SampleExtractorComponent panel;
                panel.setBounds (0, 0, w, h);
                panel.setEmbeddedMode (embedded);
                loadSomething (panel);
                paintOf (panel);
                for (auto p : probePoints (panel))
                    dragOn (panel, p, p + juce::Point<float> (3.0f, -2.0f));
            }
    for (int w = 1; w <= 12; ++w)
    {
        // The sample view itself 1 to 8 px wide inside a normal panel.
        SampleExtractorComponent panel;
        panel.setBounds (0, 0, 1100, 320);
        panel.setEmbeddedMode (true);
        loadSomething (panel);
        // The panel is loaded at normal size and shrunk afterwards, so the narrow view is reached
        // by a resize with audio in place. For w = 1 the panel is 116 px wide.
        panel.setBounds (0, 0, 100 + 15 + w, 320);   // the compact sample view is U - m - 15 wide
        paintOf (panel);
    }
}

namespace
{
// Pixels of an area that differ between two pictures of the same size.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    // Clips to the first picture only, so the second must be at least as large. An area wholly
    // outside gives 0, which looks the same as no difference.
    area = area.getIntersection (a.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

// Two panels prepared by this function start from the same state, so a later difference in their
// pictures can only come from what was done to them since.
void loadForCache (SampleExtractorComponent& p, bool embedded)
{
    p.setBounds (0, 0, embedded ? 1100 : 1400, embedded ? 320 : 900);
    p.setEmbeddedMode (embedded);
    p.sampleAudio = decayingTone (20000);
    p.displayAudio = p.sampleAudio;
    p.hitAudio = decayingTone (10000);
    p.selectPad (14, 0);
}
}

TEST (SampleExtractorComponent, CachedViewsFollowEveryEdit)
{
    // Each edit is made on a panel that painted before (its view pictures are cached) and
    // on a new panel; both must then paint the same pixels, and the edit must show.
    using Edit = std::function<void (SampleExtractorComponent&)>;
    const auto inPlace = [] (juce::AudioBuffer<float>& b)
    {
        // Same memory, same first and middle samples, a quieter first quarter.
        const float* before = b.getReadPointer (0);
        // For 20000 samples this scales samples 1 to 4999 and leaves the rest, so length, address
        // and most of the content stay as they were.
        for (int i = 1; i < b.getNumSamples() / 4; ++i)
            b.setSample (0, i, b.getSample (0, i) * 0.3f);
        ASSERT_EQ (b.getReadPointer (0), before);
    };
    struct Row
    {
        const char* what;
        Edit edit;
        bool hitView;
    };
    // Controls are set without notification, so no change handler can announce the edit; the kept
    // pictures have to be found outdated from the current values when painting.
    const Row rows[] = {
        { "sustain", [] (auto& p) { p.sustainSlider.setValue (20.0, juce::dontSendNotification); }, false },
        { "attack", [] (auto& p) { p.attackSlider.setValue (30.0, juce::dontSendNotification); }, false },
        { "gain", [] (auto& p) { p.gainSlider.setValue (-12.0, juce::dontSendNotification); }, false },
        { "reverse", [] (auto& p) { p.reverseButton.setToggleState (true, juce::dontSendNotification); }, false },
        { "sample rate", [] (auto& p) { p.sampleRate = 22050.0; }, false },
        { "capture lead-in", [] (auto& p) { p.capturePreMs = 10.0; }, false },
        { "sample edited in place",
          [&] (auto& p)
          {
              // The display buffer is a separate copy made while loading, so the edit has to be
              // made in both.
              inPlace (p.sampleAudio);
              inPlace (p.displayAudio);
          },
          false },
        { "held envelope handle",
          [] (auto& p)
          {
              const auto& view = p.layout().sampleViewArea;
              const auto env =
                  ExtractorMouseMaths::envelopeOf (p.readControls(), p.sampleAudio.getNumSamples(), p.sampleRate);
              // The handle's position is worked out from the current controls and view, so the
              // press lands on point 3 in either form.
              p.mouseDown (mouseAt (p, ExtractorMouseMaths::envelopePoints (env, view)[3]));
              ASSERT_EQ (p.heldEnvelopeHandle(), 3);
          },
          false },
        { "hit edited in place", [&] (auto& p) { inPlace (p.hitAudio); }, true },
        { "new hit of the same length", [] (auto& p) { p.hitAudio = decayingTone (10000, 0.3f); }, true },
        { "hit sample rate", [] (auto& p) { p.sampleRate = 96000.0; }, true },
    };
    for (bool embedded : { false, true })
        for (const auto& row : rows)
        {
            // Rows for the hit view run only in the full form: 11 rows there and 8 in the embedded
            // one.
            if (embedded && row.hitView)
                continue;
            SampleExtractorComponent cached, fresh;
            loadForCache (cached, embedded);
            loadForCache (fresh, embedded);
            const auto before = paintOf (cached);
            paintOf (cached);   // a second paint comes from the pictures
            row.edit (cached);
            // The new panel is edited before its first paint, so it has no older picture to reuse
            // and gives the expected result.
            row.edit (fresh);
            const auto after = paintOf (cached);
            const auto expected = paintOf (fresh);
            const auto& l = cached.layout();
            const auto view = (row.hitView ? l.hitViewArea : l.sampleViewArea).toNearestInt();
            // Both checks are needed. Equal pictures alone would also pass for an edit that is not
            // visible, and a visible change alone would not show that the whole panel is right.
            EXPECT_EQ (differingPixels (after, expected, after.getBounds()), 0) << row.what << " " << embedded;
            EXPECT_GT (differingPixels (before, after, view), 50) << row.what << " " << embedded;
        }
}

TEST (InteractiveEQComponent, KeptBackgroundFollowsSizeAndScale)
{
    // A view that painted before (its background is kept) and a new view must paint the
    // same pixels after each change, and the change must show.
    const auto paintAt = [] (InteractiveEQComponent& eq, float scale)
    {
        // The image is sized in physical pixels: 300 x 90 at scale 2 gives 600 x 180. An odd size
        // of 301 x 91 at 1.5 gives 451.5 x 136.5, so the view's edges fall inside a pixel.
        juce::Image image (juce::Image::ARGB, juce::roundToInt (eq.getWidth() * scale),
                           juce::roundToInt (eq.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        eq.paintEntireComponent (g, true);
        return image;
    };
    struct Row
    {
        const char* what;
        int width, height;
        float scale;
        float lowGainDb;
    };
    const Row rows[] = {
        { "as before", 300, 90, 1.0f, 0.0f },
        { "wider", 340, 90, 1.0f, 0.0f },
        { "higher", 300, 130, 1.0f, 0.0f },
        { "display scale 2", 300, 90, 2.0f, 0.0f },
        { "scale 1.5, odd size", 301, 91, 1.5f, 0.0f },
        { "band raised", 300, 90, 1.0f, 9.0f },
    };
    for (const auto& row : rows)
    {
        InteractiveEQComponent kept, fresh;
        // Only the kept view is sized and painted here. The other one first paints after the
        // changes, with nothing stored from an earlier size or scale.
        kept.setBounds (0, 0, 300, 90);
        const auto before = paintAt (kept, 1.0f);
        for (auto* eq : { &kept, &fresh })
        {
            eq->setBounds (0, 0, row.width, row.height);
            eq->bands[0].gainDb = row.lowGainDb;
            // Set on both views, so the row that repeats the old size, scale and gain still has
            // something new to show.
            eq->spectrum[20] = 0.5f;
        }
        const auto after = paintAt (kept, row.scale), expected = paintAt (fresh, row.scale);
        EXPECT_EQ (differingPixels (after, expected, after.getBounds()), 0) << row.what;
        // Sizes are compared first, and && stops there if they differ, because the pixel count
        // would otherwise read beyond the smaller picture.
        const bool same =
            after.getBounds() == before.getBounds() && differingPixels (before, after, before.getBounds()) == 0;
        EXPECT_FALSE (same) << row.what;   // the spectrum at least is new
    }
}
