/*
 * Runs the sample extractor's controller against a real processor, with a fixture track, a real
 * panel and fake dialogs. Each test builds a LoadedTrack, whose constructor loads the folder,
 * picks the hits, connects the controller's hooks and binds the panel before it announces the
 * track. The tests then act through controller calls, panel widgets or mouse handlers and compare
 * the panel, the processor's preview buffer and pattern rows, and the sample store. Hits live both
 * in the analysis and in the lanes, and a drag has to keep the two equal. Dialog answers are
 * either queued before the call or given later to a box left open.
 */
#include "extractor/ui/SampleExtractorController.h"
#include "PanelTestHelpers.h"
#include "engine/LocalOnsets.h"
#include "engine/ProcessorTrackEngine.h"
#include "engine/TessikAudioProcessor.h"
#include "engine/TrackFolder.h"
#include "extractor/ExtractorMouseMaths.h"
#include "extractor/PadSampleActions.h"
#include "core/SampleMaps.h"
#include "extractor/SampleStoreApply.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "support/FakeEditorServices.h"
#include "support/FixtureTrackFolder.h"
#include "support/Snapshots.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

using namespace PanelTestHelpers;

namespace
{
// A fixture track loaded into a real processor, the panel and the controller bound as the
// editor binds them, and the nine lanes kept here in place of the drum editor's.
struct LoadedTrack
{
    // Members are destroyed in reverse order, so the sandbox outlives the fixture whose files lie
    // inside it.
    TestSandbox sandbox;
    FixtureTrackFolder fixture{ sandbox.file ("lib") };
    TessikAudioProcessor processor;
    TrackAnalysis analysis;
    FakeEditorServices fakes;
    std::unique_ptr<SampleExtractorComponent> panel;
    std::unique_ptr<SampleExtractorController> controller;
    // The controller reaches these through the laneHits hook, which hands out pointers into this
    // array.
    std::array<TimelineHitEdit::LaneHits, kNumDrumChannels> lanes;
    // The visible range starts as the whole track, which is what lets the drag tests turn seconds
    // into pixels with one plain scale.
    double viewStart = 0.0, viewEnd = FixtureTrackFolder::defaultSeconds;
    // Counted up by the hooks, so a test can tell how often the controller reported an unsaved
    // edit or asked for an undo step.
    int unsavedMarks = 0, drumUndoSteps = 0;

    explicit LoadedTrack (bool embedded = false)
    {
        fixture.writeAll();
        // This adapter lives only until the constructor returns. It serves the loading and the
        // onset picking; later steps use the processor directly.
        ProcessorTrackEngine engine (processor);
        const auto result = TrackFolder::load (fixture.folder(), fixture.libraryRoot(), analysis, engine);
        // An EXPECT, because GoogleTest's fatal ASSERT macros cannot be used in a constructor. A
        // failed load is reported and the set-up carries on.
        EXPECT_TRUE (result.ok) << result.errorMessage;
        deriveLocalOnsets (analysis, engine);   // the fixture delivers no hit lists: they come from the audio

        panel = std::make_unique<SampleExtractorComponent> (&fakes.dialogs, &fakes.drag);
        panel->setBounds (0, 0, embedded ? 1100 : 1400, embedded ? 320 : 900);
        panel->setEmbeddedMode (embedded);
        controller = std::make_unique<SampleExtractorController> (processor, analysis, *panel, fakes.dialogs);
        // The hooks capture this, so a LoadedTrack has to stay where it was built for as long as
        // its controller exists.
        auto& h = controller->hooks;
        h.markUnsavedEdits = [this] { ++unsavedMarks; };
        h.visibleStart = [this] { return viewStart; };
        h.visibleEnd = [this] { return viewEnd; };
        h.trackLengthSeconds = [] { return FixtureTrackFolder::defaultSeconds; };
        // Returns a pointer and not a copy: the controller's edits must land in the lanes
        // themselves, as the drag test checks.
        h.laneHits = [this] (int c) { return &lanes[(size_t) c]; };
        h.pushDrumEditorUndo = [this] { ++drumUndoSteps; };
        controller->bindPanel();
        // The view is given pointers into the processor, so the processor must outlive the panel.
        // Its earlier declaration and the destructor's order see to that.
        panel->eqView.setSpectrumFeed (processor.getFFTBlockForView(), &processor.getFFTBlockReadyFlag());

        // Each lane starts with the same times as its channel's peak list, so later differences
        // between the two come from the edits under test.
        for (size_t c = 0; c < lanes.size(); ++c)
            for (auto t : analysis.channelPeaks[c])
                lanes[c].add ({ t, false, 0.0 });
        controller->trackLoaded();
    }

    // The controller goes first, while the panel it was bound to still exists. The explicit resets
    // matter because the lanes are declared after both pointers: left to the default order, they
    // would be destroyed before the controller whose hook points into them.
    ~LoadedTrack()
    {
        controller.reset();
        panel.reset();
    }

    // The working sample maps of the processor's store.
    SampleMaps& store() { return processor.getSampleStore().editWorking(); }

    // Names of the entries below the top-level folder with this name, in tree order. The result is
    // empty when the tree has no root or no such folder.
    std::vector<juce::String> leavesOf (const juce::String& folderName) const
    {
        std::vector<juce::String> names;
        auto* root = panel->sampleTree.getRootItem();
        for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
            if (auto* f = dynamic_cast<SampleExtractorComponent::ExtractorTreeItem*> (root->getSubItem (i));
                f != nullptr && f->name == folderName)
                for (int j = 0; j < f->getNumSubItems(); ++j)
                    names.push_back (
                        dynamic_cast<SampleExtractorComponent::ExtractorTreeItem*> (f->getSubItem (j))->name);
        return names;
    }

    // Top-level names in the order the tree shows them, which the load test relies on when it
    // expects Kick in front. Without a root the list is empty.
    std::vector<juce::String> folders() const
    {
        std::vector<juce::String> names;
        auto* root = panel->sampleTree.getRootItem();
        for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
            names.push_back (dynamic_cast<SampleExtractorComponent::ExtractorTreeItem*> (root->getSubItem (i))->name);
        return names;
    }
};

bool sameAudio (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    return buffersIdentical (a, b);
}
}

TEST (SampleExtractorController, TrackLoadShowsTheExtractedVersions)
{
    LoadedTrack t;
    auto& p = *t.panel;
    ASSERT_FALSE (t.store().versionSamples.empty());

    const auto folders = t.folders();
    ASSERT_FALSE (folders.empty());
    for (const auto& name : folders)
    {
        const auto slots = t.controller->versionSlots (name);
        // Built from the filled slots in slot order, so a gap is skipped and not shown as an empty
        // leaf: with V1 and V3 filled, it holds leaf names 0 and 2 only.
        std::vector<juce::String> expected;
        for (int v = 0; v < 4; ++v)
            if (slots[(size_t) v])
                expected.push_back (ExtractorNames::versionLeafNames()[v]);
        EXPECT_EQ (t.leavesOf (name), expected) << name;
        EXPECT_TRUE (t.controller->isSampleAvailable (name)) << name;
    }
    EXPECT_EQ (std::count (folders.begin(), folders.end(), juce::String ("Shaker")), 0);

    // The first available instrument is selected with its V1, loaded and not played.
    EXPECT_EQ (folders.front(), "Kick");
    EXPECT_EQ (p.currentSampleName, "Kick");
    EXPECT_EQ (p.getSelectedPad(), 12);
    EXPECT_TRUE (p.pads[12].getToggleState());
    EXPECT_TRUE (p.versionCards[0].getToggleState());
    // Combo ids are one above the channel index, so Kick, channel 0, has id 1.
    EXPECT_EQ (p.instrumentCombo.getSelectedId(), 1);
    EXPECT_TRUE (sameAudio (p.sampleAudio, t.store().versionSamples.at ("Kick")[0]));
    // The position is -1 while nothing has been started. After a preview begins it reads 0 in
    // these tests, as they process no audio block that would move it on.
    EXPECT_EQ (t.processor.getPreviewBufferPosition(), -1);

    // Pads agree with the store; the cards with Kick's slots.
    for (int pad = 0; pad < 16; ++pad)
        EXPECT_EQ (! (bool) p.pads[(size_t) pad].getProperties().getWithDefault ("unavailable", false),
                   pad != 7 && t.controller->isSampleAvailable (canonicalDrumName (PadTable::label (pad))))
            << pad;
    const auto slots = t.controller->versionSlots ("Kick");
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ ((bool) p.versionCards[(size_t) v].getProperties()["unavailable"], ! slots[(size_t) v]) << v;

    // The hit browser holds the Kick channel.
    EXPECT_EQ (p.hitBrowser().numHits(), (int) FixtureTrackFolder::defaultHitTimes()[0].size());
    // The first of the Kick channel's four hits, which lies at 0.25 s.
    EXPECT_EQ (p.hitLabel.getText(), "Sample 1/4 (0.25s)");
    EXPECT_GT (p.hitAudio.getNumSamples(), 0);
}

TEST (SampleExtractorController, PadPreviewAndPatternRowsGetTheRenderedBuffers)
{
    LoadedTrack t;
    auto& p = *t.panel;
    ASSERT_TRUE (t.controller->isSampleAvailable ("Snare"));

    t.controller->onPadClicked (14);
    EXPECT_EQ (p.currentSampleName, "Snare");
    EXPECT_EQ (p.getSelectedPad(), 14);
    EXPECT_EQ (t.processor.getPreviewBufferPosition(), 0);
    // The expected audio is rendered here from the same sources and the pad's own record for
    // version 0, so the test follows the pad settings and holds no fixed sample values.
    const auto expected =
        renderPadSample (PadSampleActions::sourcesOf (t.processor), "Snare", 0, p.padStore().record (14, 0), 44100.0);
    ASSERT_GT (expected.getNumSamples(), 0);
    EXPECT_EQ (t.processor.getPreviewBuffer().getNumSamples(), expected.getNumSamples());

    // With -1 the call is not tied to one pad: the Kick and Snare rows are both checked after this
    // single call.
    t.controller->sendPadSamplesToProcessor (-1);
    const auto kickRow =
        renderPadSample (PadSampleActions::sourcesOf (t.processor), "Kick", 0, p.padStore().record (12, 0), 44100.0);
    EXPECT_TRUE (sameAudio (t.processor.getPatternRowSample (InstrumentTable::index (PatternRow::Kick)), kickRow));
    const auto snareRow =
        renderPadSample (PadSampleActions::sourcesOf (t.processor), "Snare", 0, p.padStore().record (14, 0), 44100.0);
    EXPECT_TRUE (sameAudio (t.processor.getPatternRowSample (InstrumentTable::index (PatternRow::Snare)), snareRow));

    // An edit of version 0 re-renders that pad's row.
    p.gainSlider.setValue (-12.0, juce::sendNotificationSync);
    // The slider notified synchronously, so the pad record already holds -12 dB and the row has
    // been sent again by the time this is rendered.
    const auto quieter =
        renderPadSample (PadSampleActions::sourcesOf (t.processor), "Snare", 0, p.padStore().record (14, 0), 44100.0);
    EXPECT_DOUBLE_EQ (p.padStore().record (14, 0).gain, -12.0);
    EXPECT_TRUE (sameAudio (t.processor.getPatternRowSample (InstrumentTable::index (PatternRow::Snare)), quieter));
    EXPECT_GT (t.unsavedMarks, 0);
}

TEST (SampleExtractorController, SetAsVersion1ReplacesV1AndSurvivesReanalysis)
{
    LoadedTrack t;
    auto& p = *t.panel;
    const double hitTime = FixtureTrackFolder::defaultHitTimes()[0][2];
    t.controller->loadInspectedHit (hitTime);
    p.hitStartFraction = 0.1;
    ASSERT_GT (p.hitAudio.getNumSamples(), 0);
    // A copy, since the panel's hit buffer may change once the hit becomes V1. The old V1 below is
    // copied for the same reason: its slot is about to be overwritten.
    const auto hit = p.hitAudio;
    const auto oldV1 = t.store().versionSamples.at ("Kick")[0];
    ASSERT_FALSE (sameAudio (oldV1, hit));

    t.controller->setInspectedHitAsVersion1();
    EXPECT_TRUE (sameAudio (t.store().versionSamples.at ("Kick")[0], hit));
    EXPECT_TRUE (sameAudio (t.store().bestSamples.at ("Kick"), hit));
    EXPECT_DOUBLE_EQ (t.store().customV1Times.at ("Kick"), hitTime);
    EXPECT_TRUE (p.versionCards[0].getToggleState());
    // The start fraction set on the hit carries over to the pad's slider, which counts in percent:
    // 0.1 becomes 10.
    EXPECT_NEAR (p.startSlider.getValue(), 10.0, 0.01);
    EXPECT_TRUE (p.undoButton.isEnabled());
    EXPECT_EQ (t.processor.getPreviewBufferPosition(), 0);

    // Raise the Kick threshold and re-analyse: V1 stays the chosen hit.
    p.channelThresholds[0] = 0.55f;
    // Answers are button indices, here 0 for "Yes" out of "Yes" and "Cancel". It is queued first
    // so that the box is answered as soon as it is shown.
    t.fakes.dialogs.queueAnswer (0);
    t.controller->confirmReanalyzeSamples();
    ASSERT_EQ (t.fakes.dialogs.shown.size(), 1u);
    const auto& box = t.fakes.dialogs.shown[0];
    EXPECT_EQ (box.title, "Re-Analyze Samples?");
    EXPECT_TRUE (box.message.startsWith ("The following changes were detected:\n\nKick: threshold (40% -> 55%)"))
        << box.message;
    EXPECT_TRUE (box.message.endsWith ("\nProceed with analysis?"));
    EXPECT_EQ (box.buttons, juce::StringArray ({ "Yes", "Cancel" }));
    // The stored thresholds move only when the analysis goes ahead; the next test sees them
    // unchanged after a cancel.
    EXPECT_FLOAT_EQ (p.lastAnalyzedThresholds[0], 0.55f);
    EXPECT_TRUE (sameAudio (t.store().versionSamples.at ("Kick")[0], hit));
    // The original set still holds the analysed V1, which is what a reset of the pads goes back
    // to. Only the working set received the chosen hit.
    EXPECT_TRUE (sameAudio (t.processor.getSampleStore().original().versionSamples.at ("Kick")[0], oldV1));
}

TEST (SampleExtractorController, ReanalysisPromptTexts)
{
    LoadedTrack t;
    auto& p = *t.panel;
    auto& dialogs = t.fakes.dialogs;

    t.controller->confirmReanalyzeSamples();
    ASSERT_EQ (dialogs.shown.size(), 1u);
    EXPECT_EQ (dialogs.shown[0].title, "No Changes Detected");
    EXPECT_EQ (dialogs.shown[0].message, "Thresholds and valid user notes have not changed since the last analysis.");
    EXPECT_EQ (dialogs.shown[0].buttons, juce::StringArray ({ "OK" }));
    EXPECT_EQ (dialogs.shown[0].icon, MessageBoxRequest::Icon::information);

    // 0.40 -> 0.403 is no change; 0.40 -> 0.41 is.
    p.channelThresholds[1] = 0.403f;
    t.controller->confirmReanalyzeSamples();
    EXPECT_EQ (dialogs.shown.back().title, "No Changes Detected");
    p.channelThresholds[1] = 0.41f;
    // Taken before the prompt, to show that a cancel leaves the working samples untouched.
    const auto before = SampleStoreApply::workingSamples (t.processor);
    dialogs.queueAnswer (1);   // "Cancel"
    t.controller->confirmReanalyzeSamples();
    EXPECT_EQ (dialogs.shown.back().icon, MessageBoxRequest::Icon::warning);
    EXPECT_TRUE (dialogs.shown.back().message.contains ("Snare: threshold (40% -> 41%)\n"))
        << dialogs.shown.back().message;
    EXPECT_FLOAT_EQ (p.lastAnalyzedThresholds[1], 0.4f);
    EXPECT_TRUE (SampleStoreApply::workingSamples (t.processor) == before);

    // Answered after the controller is gone: nothing happens.
    t.controller->confirmReanalyzeSamples();
    // No answer was queued, so the box is still open when the controller is destroyed. Answering
    // "Yes" then must neither touch the deleted controller nor accept the 0.41 threshold.
    t.controller.reset();
    EXPECT_TRUE (dialogs.answerPending (0));
    EXPECT_FLOAT_EQ (p.lastAnalyzedThresholds[1], 0.4f);
}

TEST (SampleExtractorController, VersionGapAndRefusedChoices)
{
    LoadedTrack t;
    auto& p = *t.panel;
    // A reference into the working store, so the changes below are what the controller sees.
    auto& kick = t.store().versionSamples.at ("Kick");
    ASSERT_EQ (kick.size(), 4u);
    // V3 needs audio for this test, whatever the analysis found, so it borrows V1's if it is
    // empty.
    if (kick[2].getNumSamples() == 0)
        kick[2] = kick[0];
    // A buffer of zero samples counts as a missing version. With V2 and V4 emptied, V1 and V3
    // remain, with a gap between them.
    kick[1].setSize (1, 0);
    kick[3].setSize (1, 0);
    t.controller->selectSampleVersion (0);
    auto& dialogs = t.fakes.dialogs;

    t.controller->selectSampleVersion (1);
    ASSERT_FALSE (dialogs.shown.empty());
    EXPECT_EQ (dialogs.shown.back().title, "Version Unavailable");
    EXPECT_EQ (dialogs.shown.back().message, "Version 2 is not available for Kick.");
    EXPECT_TRUE (p.versionCards[0].getToggleState());
    EXPECT_FALSE (p.versionCards[1].getToggleState());

    t.controller->selectSampleVersion (2);   // V3 is reachable and previews V3 itself
    EXPECT_TRUE (p.versionCards[2].getToggleState());
    EXPECT_EQ (p.padStore().getActiveVersion(), 2);
    EXPECT_TRUE (sameAudio (p.sampleAudio, kick[2]));
    // Counts the filled slots and not the highest one: V1 and V3 make 2, although the last version
    // in use is the third.
    EXPECT_EQ (t.controller->countSampleVersions ("Kick"), 2);

    const auto shown = dialogs.shown.size();
    t.controller->onPadClicked (7);
    ASSERT_EQ (dialogs.shown.size(), shown + 1);
    EXPECT_EQ (dialogs.shown.back().title, "Shaker");
    EXPECT_EQ (dialogs.shown.back().message, "Currently Unavailable");
    EXPECT_FALSE (p.pads[7].getToggleState());

    // A pad without samples is refused and the previous pad stays lit.
    t.store().versionSamples.erase ("Ride");
    t.store().bestSamples.erase ("Ride");
    // The store was changed behind the panel's back, so the pads have to be brought up to date by
    // hand.
    p.updatePadAvailability();
    t.controller->onPadClicked (12);
    t.controller->onPadClicked (1);
    EXPECT_EQ (dialogs.shown.back().title, "Ride");
    EXPECT_EQ (dialogs.shown.back().message, "No sample detected for this instrument in this song.");
    EXPECT_TRUE (p.pads[12].getToggleState());
    EXPECT_EQ (p.getSelectedPad(), 12);
}

TEST (SampleExtractorController, TimelineDragOf20msMovesTheHit20ms)
{
    LoadedTrack t;
    auto& p = *t.panel;
    ASSERT_EQ (p.currentSampleName, "Kick");
    const juce::Rectangle<int> area (0, 0, 4000, 50);   // 1 ms per pixel over the 4 s view
    const double hit = FixtureTrackFolder::defaultHitTimes()[0][1];
    // Seconds to pixels on the 4000-pixel area: a shift of 0.02 s is 20 pixels.
    const auto x = [] (double seconds) { return (float) (seconds * 1000.0); };

    // The last argument is the phase of the gesture: 0 presses, 1 drags and 2 releases. The undo
    // step is taken at the press, before the hit has moved.
    t.controller->timelineMouse (x (hit), TimelineHitEdit::Button::left, area, 0);
    EXPECT_EQ (t.drumUndoSteps, 1);
    for (int ms = 5; ms <= 20; ms += 5)
    {
        t.controller->timelineMouse (x (hit + ms / 1000.0), TimelineHitEdit::Button::left, area, 1);
        const auto& list = t.analysis.channelPeaks[0];
        // The list has to be sorted after each step and not just at the release, since it can be
        // read in the middle of a drag.
        EXPECT_TRUE (std::is_sorted (list.begin(), list.end())) << ms;
    }
    t.controller->timelineMouse (x (hit + 0.02), TimelineHitEdit::Button::left, area, 2);

    const auto& list = t.analysis.channelPeaks[0];
    // Still four hits: the drag moves the entry and does not leave a copy at the old time.
    ASSERT_EQ (list.size(), 4);
    EXPECT_TRUE (std::is_sorted (list.begin(), list.end()));
    EXPECT_NEAR (list[1], hit + 0.02, 1e-9);
    for (size_t c = 0; c < t.lanes.size(); ++c)
    {
        ASSERT_EQ (t.analysis.channelPeaks[c].size(), t.lanes[c].size()) << c;
        // Compared exactly, without a tolerance: both lists must hold the very same value and not
        // two separately rounded ones.
        for (int i = 0; i < t.lanes[c].size(); ++i)
            EXPECT_EQ (t.analysis.channelPeaks[c][i], t.lanes[c][i].time) << c;
    }
    EXPECT_EQ (p.hitBrowser().hitTimes()[1], list[1]);
    // A hit moved by hand is marked as the user's own; the lanes were filled with unmarked ones.
    EXPECT_TRUE (t.lanes[0][1].user);
    EXPECT_NEAR (p.inspectedHitTime, hit + 0.02, 1e-9);
}

TEST (SampleExtractorController, Snapshots)
{
    for (bool embedded : { false, true })
    {
        LoadedTrack t (embedded);
        auto& p = *t.panel;
        t.controller->onPadClicked (14);
        // Called directly, so that the painted state does not depend on a message loop running the
        // timer.
        p.timerCallback();
        const auto image = paintOf (p);
        Snapshots::write ("extractor", embedded ? "panel_compact" : "panel_full", image);
        // Looks for drawn content in a 100 by 30 patch at the middle of the sample view, so a
        // blank waveform fails even though the panel around it is painted.
        EXPECT_TRUE (
            Snapshots::hasInk (image, p.layout().sampleViewArea.toNearestInt().withSizeKeepingCentre (100, 30)));
        if (! embedded)
        {
            EXPECT_TRUE (
                Snapshots::hasInk (image, p.layout().hitViewArea.toNearestInt().withSizeKeepingCentre (100, 30)));
            p.mode = 1;
            p.selectSample ("V1 - RAW", "Kick", false);
            Snapshots::write ("extractor", "panel_full_editor_mode", paintOf (p));
        }
    }
}

TEST (SampleExtractorController, ResetOfAllPadsRestoresTheAnalysedSamples)
{
    LoadedTrack t;
    auto& p = *t.panel;
    const auto original = t.store().versionSamples.at ("Kick")[0];
    t.controller->loadInspectedHit (FixtureTrackFolder::defaultHitTimes()[0][3]);
    t.controller->setInspectedHitAsVersion1();
    ASSERT_FALSE (sameAudio (t.store().versionSamples.at ("Kick")[0], original));
    p.gainSlider.setValue (5.0, juce::sendNotificationSync);

    // With true the reset can be undone, so the undo button stays enabled. With false, further
    // down, both undo and redo end up disabled.
    p.resetAllPads (true);
    EXPECT_TRUE (sameAudio (t.store().versionSamples.at ("Kick")[0], original));
    EXPECT_TRUE (p.padStore().settings() == defaultPadSettingsGrid());
    EXPECT_TRUE (p.undoButton.isEnabled());
    EXPECT_EQ (p.currentSampleName, "Kick");

    p.resetAllPads (false);
    EXPECT_FALSE (p.undoButton.isEnabled());
    EXPECT_FALSE (p.redoButton.isEnabled());
}

TEST (SampleExtractorController, ChannelSelectionByInstrumentId)
{
    LoadedTrack t;
    auto& p = *t.panel;
    p.channelThresholds[4] = 0.33f;
    // Instrument ids start at 1, so id 5 selects channel 4, whose threshold was set above.
    t.controller->selectExtractorChannel (5);
    EXPECT_EQ (t.controller->extractorChannelName, "Open Hat");
    EXPECT_FLOAT_EQ (p.currentThreshold(), 0.33f);
    EXPECT_EQ (p.capturePostMs, 600.0);
    EXPECT_EQ (p.hitBrowser().numHits(), (int) FixtureTrackFolder::defaultHitTimes()[4].size());

    // Ids outside 1 to 9: zero and a negative one below the range, 10 just past the nine channels
    // and 42 far beyond.
    for (int id : { 0, 10, -3, 42 })
    {
        t.controller->selectExtractorChannel (id);   // no channel: the browser keeps Open Hat
        EXPECT_EQ (t.controller->extractorChannelName, "Open Hat") << id;
        EXPECT_EQ (p.hitBrowser().channelId(), 4) << id;
    }
}

TEST (SampleExtractorController, TimelineDragThroughThePanelsMouseZones)
{
    LoadedTrack t;
    auto& p = *t.panel;
    const auto lane = ExtractorMouseMaths::timelineZones (p.layout().timelineArea).lane;
    // The times below are turned into positions across this width, so a collapsed layout would
    // make the drag meaningless.
    ASSERT_GT (lane.getWidth(), 100);
    const auto at = [&] (double seconds)
    {
        // Spreads the visible seconds over the lane's width. On a lane 1000 pixels wide, with 4 s
        // in view, the 0.02 s drag covers 5 pixels.
        return juce::Point<float> ((float) lane.getX() + (float) (seconds / t.viewEnd) * (float) lane.getWidth(),
                                   (float) lane.getCentreY());
    };
    const double hit = FixtureTrackFolder::defaultHitTimes()[0][2];
    const double target = hit + 0.02;

    p.mouseDown (mouseAt (p, at (hit)));
    // The last argument is where the button went down; it stays at the old hit while the pointer
    // moves on.
    p.mouseDrag (mouseAt (p, at (hit + 0.01), juce::ModifierKeys::leftButtonModifier, at (hit)));
    EXPECT_TRUE (std::is_sorted (t.analysis.channelPeaks[0].begin(), t.analysis.channelPeaks[0].end()));
    p.mouseDrag (mouseAt (p, at (target), juce::ModifierKeys::leftButtonModifier, at (hit)));
    p.mouseUp (mouseAt (p, at (target), {}, at (hit)));

    const auto& list = t.analysis.channelPeaks[0];
    EXPECT_TRUE (std::is_sorted (list.begin(), list.end()));
    ASSERT_EQ (list.size(), 4);
    // Looser than in the direct drag test, because the time passes through float pixel positions
    // on its way.
    EXPECT_NEAR (list[2], target, 1.0e-4);
    // One undo step for the whole gesture, although it is made of two drag events.
    EXPECT_EQ (t.drumUndoSteps, 1);
    EXPECT_EQ (p.hitBrowser().getCurrentHit(), 2);
    EXPECT_TRUE (p.hitLabel.getText().startsWith ("Sample 3/4")) << p.hitLabel.getText();
}
