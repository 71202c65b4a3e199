// The editor driving the real processor: transport, tabs, the audition's end and the
// session text. Services are fakes; no window is needed.
#include "editor/TessikAudioProcessorEditor.h"
#include "support/ProcessorEditorFixture.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include "support/FixtureTrackFolder.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// The editor opens on a processor that plays a 4 s drum stem.
struct EditorFixture : ProcessorEditorFixture
{
    // Seconds of audio written to the stem. Tests compare the track length and the selection's end
    // with it, within 0.01 s.
    double length = 4.0;

    // Writes a 220 Hz sine and loads it as the first of the four stems, with the other three paths
    // left empty. The ASSERTs leave just this function when they fail, which is why it returns
    // void.
    void prepareProcessor() override
    {
        const auto stem = sandbox.file ("drums.wav");
        ASSERT_TRUE (TestAudio::write (stem, TestAudio::sine (220.0, length, 44100.0), 44100.0));
        ASSERT_TRUE (processor.loadStems (stem.getFullPathName(), {}, {}, {}));
    }

    // Plays the part of the audio device by calling processBlock() on the test's own thread. A
    // block of 512 frames is about 11.6 ms at 44.1 kHz, so 20 blocks move playback by roughly 0.23
    // s.
    void render (int blocks)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int i = 0; i < blocks; ++i)
            processor.processBlock (buffer, midi);
    }

    // Writes screen and tab straight into the model and refreshes the controls. It does not go
    // through selectTab(), so tests about what a tab change does to playback or saved views call
    // that themselves.
    void showResults (int tab = 0)
    {
        editor->getModel().setScreen (EditorScreen::results);
        editor->getModel().setTab (tabFromInt (tab));
        editor->updateControlsForState();
    }

    // Turns a linear gain back into decibels to compare it with a knob: 0.501 gives about -6. Zero
    // and below return -60, since the logarithm has no finite value there.
    static float db (float linear) { return linear <= 0.0f ? -60.0f : 20.0f * std::log10 (linear); }
};
}

// One long session: each step starts from the transport, loop and selection the step before it
// left, so the order of the blocks matters.
TEST_F (EditorFixture, PlayStopAndLoopOnTheSummary)
{
    showResults (0);
    EXPECT_NEAR (editor->trackLength(), length, 0.01);

    // A degenerate selection becomes the whole track, played in a loop.
    editor->playPressed();
    EXPECT_TRUE (editor->isTransportPlaying());
    EXPECT_TRUE (editor->getTransportBar().playButton().getToggleState());
    EXPECT_TRUE (processor.isTransportPlaying());
    EXPECT_TRUE (processor.isLoopEnabled());
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.trimStart, 0.0);
    EXPECT_NEAR (editor->getModel().timeline.trimEnd, length, 0.01);

    render (40);
    // The model's playhead catches up with the processor on a tick, so the tick has to follow the
    // rendering.
    editor->timerCallback();
    EXPECT_GT (editor->getModel().timeline.playheadPos, 0.1);

    // Stop returns to the selection's start and keeps playing.
    editor->getModel().timeline.trimStart = 1.0;
    // The selection's start was moved to 1.0 while playing, so this also shows that stop uses the
    // current selection and not the one playback began with.
    editor->stopPressed();
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.playheadPos, 1.0);
    EXPECT_TRUE (processor.isTransportPlaying());
    render (20);
    // The tolerance leaves room for the 20 blocks rendered since the jump, about 0.23 s at 44.1
    // kHz.
    EXPECT_NEAR (processor.getPosition(), 1.0, 0.3);

    // Pause.
    editor->playPressed();
    // playPressed() is a toggle: the transport was still running after stop, so this press halts
    // it.
    EXPECT_FALSE (editor->isTransportPlaying());
    EXPECT_FALSE (processor.isTransportPlaying());

    // With the loop lit, a playhead outside the selection starts at the selection.
    editor->loopPressed();
    EXPECT_TRUE (editor->getTransportBar().loopButton().getToggleState());
    editor->getModel().timeline.trimStart = 1.0;
    editor->getModel().timeline.trimEnd = 2.0;
    // 3.0 lies behind the selection 1.0..2.0, so play has to move the playhead back to 1.0 and
    // hand both bounds to the processor as the loop.
    editor->getModel().timeline.playheadPos = 3.0;
    editor->playPressed();
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.playheadPos, 1.0);
    EXPECT_DOUBLE_EQ (processor.getLoopStart(), 1.0);
    EXPECT_DOUBLE_EQ (processor.getLoopEnd(), 2.0);
    editor->playPressed();

    // Turning the loop off selects the whole track again.
    editor->loopPressed();
    EXPECT_FALSE (editor->getTransportBar().loopButton().getToggleState());
}

// Covers both directions of drum mode: it goes on when editorExport opens and off again when that
// tab is left. The header's toggle states have to move along with the model's tab.
TEST_F (EditorFixture, ATabSwitchStopsPlaybackAndSetsDrumMode)
{
    showResults (0);
    editor->playPressed();
    ASSERT_TRUE (processor.isTransportPlaying());

    editor->selectTab (EditorTab::editorExport);
    EXPECT_EQ (editor->getModel().getTab(), EditorTab::editorExport);
    EXPECT_FALSE (editor->isTransportPlaying());
    EXPECT_FALSE (editor->getTransportBar().playButton().getToggleState());
    EXPECT_FALSE (processor.isTransportPlaying());
    EXPECT_TRUE (processor.isDrumMode());
    EXPECT_TRUE (editor->getHeaderBar().tabButton (1).getToggleState());
    EXPECT_FALSE (editor->getHeaderBar().tabButton (0).getToggleState());
    EXPECT_TRUE (editor->getDrumEditor().isVisible());

    // Started again so that the second switch also has a running transport to stop.
    editor->playPressed();
    editor->selectTab (EditorTab::sampleExtractor);
    EXPECT_FALSE (processor.isTransportPlaying());
    EXPECT_FALSE (processor.isDrumMode());
    EXPECT_TRUE (editor->getExtractorPanel()->isVisible());
    // The extractor tab locks the play button but leaves the metronome's slider usable.
    EXPECT_FALSE (editor->getTransportBar().playButton().isEnabled());
    EXPECT_TRUE (editor->getTransportBar().metronomeSlider().isEnabled());
}

// An audition takes over gains, gates, solos, mutes, drum mode and metronome. The mix is set up
// once, before the loop, and not renewed between passes, so a setting that one ending fails to put
// back also shows up in the next pass.
TEST_F (EditorFixture, EveryEndOfAnAuditionRestoresTheFullMix)
{
    // The lanes' own mix: channel 2 gated at 0.3, channel 5 muted.
    for (int c = 0; c < kNumDrumChannels; ++c)
    {
        auto& lane = editor->getDrumEditor().laneForChannel (InstrumentTable::channelAt (c));
        lane.model.threshold = c == 2 ? 0.3f : 0.05f;
        // dontSendNotification changes the button without running its callbacks. The lanes hold
        // the wanted mix, and the mixer has to be brought back to it from there when an audition
        // ends.
        lane.muteButton.setToggleState (c == 5, juce::dontSendNotification);
        lane.soloButton.setToggleState (false, juce::dontSendNotification);
    }
    showResults (2);
    // A synchronous notification runs the knob's listeners before setValue() returns, so the -6 dB
    // are in place before the audition starts.
    editor->getStemStrip().gainKnob (0).setValue (-6.0, juce::sendNotificationSync);
    editor->getStemStrip().stemButton (1).setToggleState (true, juce::sendNotificationSync);
    // Switched on so that there is something to silence during the audition and to bring back
    // afterwards.
    editor->metronomePressed();
    ASSERT_TRUE (processor.isMetronomeOn());

    // The three ways out of an audition: leaving the tab, pressing stop, and reaching the end of
    // the region.
    enum class Ending
    {
        tabChange,
        stop,
        ownEnd
    };
    for (auto ending : { Ending::tabChange, Ending::stop, Ending::ownEnd })
    {
        SCOPED_TRACE ((int) ending);
        // The tab change ending leaves the editor on the summary, where an audition would be
        // refused, so the next pass has to return first.
        if (editor->getModel().getTab() != EditorTab::sampleExtractor)
            editor->selectTab (EditorTab::sampleExtractor);

        editor->startRegionAudition (0.5, 1.5, 0);
        ASSERT_TRUE (editor->isRegionAuditionActive());
        EXPECT_TRUE (processor.isDrumMode());
        EXPECT_FALSE (processor.isMetronomeOn());
        // Channel 0 is to be heard alone: the stem's gain drops to zero, its gate opens fully, it
        // is soloed, and channel 3 stands for the others being muted.
        EXPECT_EQ (processor.getStemGain (0), 0.0f);
        EXPECT_EQ (processor.getDrumMixer().getGateThreshold (0), 0.0f);
        EXPECT_TRUE (processor.getDrumMixer().isSoloed (0));
        EXPECT_TRUE (processor.getDrumMixer().isMuted (3));

        if (ending == Ending::tabChange)
            editor->selectTab (EditorTab::aiSummary);
        else if (ending == Ending::stop)
            editor->stopPressed();
        else
        {
            // Seeking to 1.6 skips playing the whole region up to 1.5. The blocks run the
            // processor at the new place, and the tick that follows has to notice the end.
            processor.seek (1.6);   // past the region's end
            render (4);
            editor->timerCallback();
        }

        EXPECT_FALSE (editor->isRegionAuditionActive());
        EXPECT_FALSE (processor.isTransportPlaying());
        // Drum mode goes back to what the current tab calls for, not simply off. Here the tab is
        // the summary or the extractor, so off is expected in all three passes.
        EXPECT_EQ (processor.isDrumMode(), editor->getModel().getTab() == EditorTab::editorExport);
        EXPECT_NEAR (db (processor.getStemGain (0)), -6.0f, 0.01f);
        EXPECT_TRUE (processor.isStemEnabled (1));
        EXPECT_FLOAT_EQ (processor.getDrumMixer().getGateThreshold (2), 0.3f);
        EXPECT_FLOAT_EQ (processor.getDrumMixer().getGateThreshold (0), 0.05f);
        for (int c = 0; c < 9; ++c)
        {
            EXPECT_FALSE (processor.getDrumMixer().isSoloed (c)) << c;
            // Channel 5 has to come back muted and the others unmuted, including channel 0, which
            // was soloed.
            EXPECT_EQ (processor.getDrumMixer().isMuted (c), c == 5) << c;
        }
        EXPECT_TRUE (processor.isMetronomeOn());
    }
}

// The refusal leaves no trace: no audition is marked active and the transport stays stopped.
TEST_F (EditorFixture, AuditionIsRefusedOutsideTheExtractorTab)
{
    showResults (0);
    editor->startRegionAudition (0.0, 1.0, 0);
    EXPECT_FALSE (editor->isRegionAuditionActive());
    EXPECT_FALSE (processor.isTransportPlaying());
}

TEST_F (EditorFixture, ModeCardsMoveToTheStartScreen)
{
    editor->getModel().setScreen (EditorScreen::fileLoaded);
    editor->updateControlsForState();
    EXPECT_TRUE (editor->getWelcomePage().fullMixCardButton().isVisible());
    editor->getWelcomePage().fullMixCardButton().triggerClick();
    // triggerClick() posts a message instead of calling the handler, so the message loop has to
    // run before the new screen can be checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::modeChosen);
    EXPECT_EQ (editor->getModel().track.selectedAudioType, "FULL_MIX");
    EXPECT_TRUE (editor->getWelcomePage().startAnalysisButton().isVisible());
    EXPECT_FALSE (editor->getWelcomePage().fullMixCardButton().isVisible());
}

TEST_F (EditorFixture, DrumsOnlyDisablesTheOtherStemStrips)
{
    // Set before showResults(), whose refresh of the controls applies the audio type to the
    // strips.
    editor->getModel().track.selectedAudioType = "DRUMS_ONLY";
    showResults (0);
    EXPECT_TRUE (editor->getStemStrip().stemButton (0).isEnabled());
    for (size_t i = 1; i < 4; ++i)
    {
        // The strips of the other stems keep their place: they stay visible, with the gain knob
        // disabled and the meter faded to 0.2.
        EXPECT_TRUE (editor->getStemStrip().stemButton (i).isVisible());
        EXPECT_FALSE (editor->getStemStrip().gainKnob (i).isEnabled());
        EXPECT_FLOAT_EQ (editor->getStemStrip().meter (i).getAlpha(), 0.2f);
    }
}

// updateControlsForState() has to be repeatable: it may derive the controls from the model but
// must not toggle or shift anything relative to what is already there.
TEST_F (EditorFixture, UpdatingTwiceChangesNothing)
{
    showResults (0);
    // Records visibility, enabled state and bounds of the editor's direct children. getChildren()
    // does not descend, so controls nested inside the pages are not compared.
    auto snapshot = [this]
    {
        juce::String s;
        for (auto* c : editor->getChildren())
            s << (int) c->isVisible() << (int) c->isEnabled() << c->getBounds().toString() << ";";
        return s;
    };
    const auto first = snapshot();
    editor->updateControlsForState();
    EXPECT_EQ (snapshot(), first);
}

TEST_F (EditorFixture, GainNearZeroSnapsAndPanIsSentAsSet)
{
    showResults (0);
    // 0.15 dB is pulled to exactly 0, while 0.3 dB is kept, so small moves around the centre end
    // on unity gain and larger ones stay untouched.
    editor->getStemStrip().gainKnob (1).setValue (0.15, juce::sendNotificationSync);
    EXPECT_EQ (editor->getStemStrip().gainKnob (1).getValue(), 0.0);
    editor->getStemStrip().gainKnob (1).setValue (0.3, juce::sendNotificationSync);
    EXPECT_NEAR (editor->getStemStrip().gainKnob (1).getValue(), 0.3, 1e-9);
    editor->getStemStrip().panKnob (2).setValue (-0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.getStemPan (2), -0.5f);
    EXPECT_EQ (editor->getStemStrip().panKnob (2).getTextFromValue (-0.5), "L 50 %");
    // Moving the mix knobs counts as an edit, which is what later makes quitting ask.
    EXPECT_TRUE (editor->getModel().hasUnsavedEdits);
}

TEST_F (EditorFixture, TheClockReadoutFollowsThePlayhead)
{
    showResults (0);
    // The transport is stopped, so the tick shows the position set here even though it lies beyond
    // the 4 s track. 59.996 also checks that the readout rounds before it splits off the minutes.
    editor->getModel().timeline.playheadPos = 59.996;
    editor->timerCallback();
    EXPECT_EQ (editor->getTransportBar().timeDisplay().getText(), "01:00.00");
}

//==============================================================================
// Quitting.

TEST_F (EditorFixture, QuitWithoutUnsavedEditsConfirmsAtOnce)
{
    int confirmed = 0, cancelled = 0;
    // With nothing to save, the callback runs inside this call: the message loop is not run here,
    // and no dialog is recorded.
    editor->confirmQuit ([&] { ++confirmed; }, [&] { ++cancelled; });
    EXPECT_EQ (confirmed, 1);
    EXPECT_EQ (cancelled, 0);
    EXPECT_TRUE (fakes.dialogs.shown.empty());
}

TEST_F (EditorFixture, QuitPromptAnswers)
{
    // One answer to the prompt and its outcome. answer is the button's index, or -1 for a box
    // closed without one; saves says whether the analysis file must change, stillUnsaved what the
    // model's flag must be afterwards.
    struct Case
    {
        int answer;
        bool saves;
        int confirmed, cancelled;
        bool stillUnsaved;
    };
    const Case cases[] = {
        { 0, true, 1, 0, false },    // Save, saved: the edits are in the file
        { 0, false, 0, 1, true },    // Save, failed
        { 1, false, 1, 0, false },   // Don't Save
        { 2, false, 0, 1, true },    // Cancel
        { -1, false, 0, 1, true },   // closed without a button
    };
    // A save writes the edits into the track's analysis file; with no track folder it fails
    // (without a box of its own).
    FixtureTrackFolder track (sandbox.file ("Library"));
    // Don't Save clears the unsaved flag although nothing is written. A failed save and a closed
    // box both count as cancelling, so edits are not lost without the user having said so.
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.answer);
        showResults (0);
        editor->getModel().hasUnsavedEdits = true;
        // Writes the file afresh for each row, so an earlier row's save cannot hide whether this
        // one changed it.
        track.writeAnalysis();
        const auto before = track.analysisFile().loadFileAsString();
        // Just the failing save gets an empty folder; the other rows could write, so an unchanged
        // file there shows that no save was attempted.
        editor->getModel().track.projectFolder = (c.answer == 0 && ! c.saves) ? juce::File() : track.folder();
        fakes.dialogs.shown.clear();
        // Queued before confirmQuit(), so the answer is waiting when the posted prompt appears.
        // Clearing the list above keeps the count of one valid for each row.
        fakes.dialogs.queueAnswer (c.answer);
        int confirmed = 0, cancelled = 0;
        editor->confirmQuit ([&] { ++confirmed; }, [&] { ++cancelled; });
        EXPECT_EQ (confirmed + cancelled, 0);   // the prompt comes from a posted message
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
        EXPECT_EQ (fakes.dialogs.shown[0].title, "Unsaved Changes");
        EXPECT_EQ (fakes.dialogs.shown[0].buttons, juce::StringArray ({ "Save", "Don't Save", "Cancel" }));
        EXPECT_EQ (confirmed, c.confirmed);
        EXPECT_EQ (cancelled, c.cancelled);
        EXPECT_EQ (editor->getModel().hasUnsavedEdits, c.stillUnsaved);
        EXPECT_EQ (track.analysisFile().loadFileAsString() != before, c.saves) << "the track's analysis file";
    }
}

TEST_F (EditorFixture, QuitConfirmsWhenTheEditorIsGoneBeforeTheAnswer)
{
    showResults (0);
    editor->getModel().hasUnsavedEdits = true;
    int confirmed = 0, cancelled = 0;
    editor->confirmQuit ([&] { ++confirmed; }, [&] { ++cancelled; });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    // No answer was queued this time, so the dialog stays open once the loop has shown it.
    ASSERT_EQ (fakes.dialogs.pending.size(), 1u);
    // The editor is destroyed while its dialog is still waiting. The answer's callback therefore
    // has to find out that the editor is gone before it uses it, and must still report back, or
    // the quit would hang.
    editor.reset();
    fakes.dialogs.answerPending (2);   // even Cancel: there is nothing left to save
    EXPECT_EQ (confirmed, 1);
    EXPECT_EQ (cancelled, 0);
}

//==============================================================================
// Teardown.

TEST_F (EditorFixture, ClosingSavesTheSessionAndSilencesTheTransport)
{
    showResults (1);
    editor->playPressed();
    // Set in the model alone, with no refresh of the controls, so the saved session has to come
    // from the model.
    editor->getModel().setSubTab (DrumSubTab::instrumentalMidi);
    // Destroying the editor stops the transport and stores the session in the processor, which
    // lives on and is read below.
    editor.reset();
    EXPECT_FALSE (processor.isTransportPlaying());
    const auto keys = SessionKeys::fromVar (SessionKeys::parse (processor.getSessionJson()), {});
    // The session keeps plain numbers: 4 for the results screen, 1 for the editorExport tab and 1
    // for the instrumentalMidi sub-tab.
    EXPECT_EQ (keys.appState, 4);
    EXPECT_EQ (keys.activeTab, 1);
    EXPECT_EQ (keys.activeSubTab, 1);
    // A count of zero shows that the test leaves no other editor alive either.
    EXPECT_EQ (TessikAudioProcessorEditor::liveInstanceCount(), 0);
}

TEST_F (EditorFixture, VersionButtonsFollowTheExtractorsVersions)
{
    // The extraction left two versions of the kick and four of the snare; the extractor
    // shows the kick, and version 2 is chosen on the summary page.
    juce::AudioBuffer<float> hit (1, 4410);
    // Samples alternate between 0.8 and -0.8, so each version holds loud audio and not silence.
    for (int i = 0; i < hit.getNumSamples(); ++i)
        hit.setSample (0, i, i % 2 == 0 ? 0.8f : -0.8f);
    auto& maps = processor.getSampleStore().editWorking();
    // The length of each list sets how many versions there are: two for the kick, four for the
    // snare.
    maps.versionSamples["Kick"] = { hit, hit };
    maps.versionSamples["Snare"] = { hit, hit, hit, hit };
    editor->getExtractorPanel()->currentSampleName = "Kick";
    showResults (0);
    editor->getSummaryPage().versionButtons()[1].triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    // Versions count from 0 here, so the second button selects 1.
    EXPECT_EQ (editor->getExtractorPanel()->getActiveVersion(), 1);
    editor->updateControlsForState();
    EXPECT_TRUE (editor->getSummaryPage().versionButtons()[1].getToggleState());
    for (size_t i = 2; i < 4; ++i)
    {
        auto& b = editor->getSummaryPage().versionButtons()[i];
        // A missing version's button stays enabled but cannot toggle and has left radio group 300.
        // A click on it can therefore neither light it nor switch off the version that is chosen.
        EXPECT_TRUE (b.isEnabled());
        EXPECT_FALSE (b.getToggleState());
        EXPECT_FALSE (b.getClickingTogglesState());
        EXPECT_EQ (b.getRadioGroupId(), 0);
        EXPECT_TRUE ((bool) b.getProperties()["unavailable"]);
        EXPECT_EQ (b.getTooltip(), "Version not available for this sample");
    }
    EXPECT_EQ (editor->getSummaryPage().versionButtons()[0].getRadioGroupId(), 300);

    // The summary's own instrument now decides, while the extractor still has the kick. The snare
    // has four versions, so the fourth button becomes available and rejoins the group.
    editor->getModel().summaryInstrument = "Snare";
    editor->updateControlsForState();
    EXPECT_FALSE ((bool) editor->getSummaryPage().versionButtons()[3].getProperties()["unavailable"]);
    EXPECT_EQ (editor->getSummaryPage().versionButtons()[3].getRadioGroupId(), 300);
}

// There is nothing to match until the beat grid is dynamic. From then on the button is enabled and
// red, and once the tempo is matched the average's label gets a green outline.
TEST_F (EditorFixture, TheTempoStateColoursTheMatchButton)
{
    showResults (0);
    EXPECT_FALSE (editor->getTransportBar().matchButton().isEnabled());
    editor->getModel().beatGrid.dynamicMode = true;
    editor->getModel().beatGrid.dynamicAverageBpm = 121.3;
    editor->updateControlsForState();
    EXPECT_TRUE (editor->getTransportBar().matchButton().isEnabled());
    EXPECT_EQ (editor->getTransportBar().matchButton().findColour (juce::TextButton::buttonColourId).getARGB(),
               0xffff4c4cu);
    editor->getModel().beatGrid.matchedBpmState = true;
    editor->updateControlsForState();
    EXPECT_EQ (editor->getTransportBar().dynamicAverageLabel().findColour (juce::Label::outlineColourId).getARGB(),
               0xff4caf50u);
}

TEST_F (EditorFixture, TheTickFillsTheResultsReadouts)
{
    // The extractor's LENGTH read-out of the selected sample reaches the summary's.
    editor->getExtractorPanel()->lengthLed.setText ("187.46");
    editor->getModel().summaryInstrument = "Hi-Hats";
    showResults (0);
    editor->timerCallback();
    EXPECT_EQ (editor->getSummaryPage().instrumentDisplay().getText(), "HI-HATS");
    EXPECT_EQ (editor->getSummaryPage().lengthDisplay().getText(), "187.5 ms");

    // Nothing of the results on the drop screen.
    editor->getModel().setScreen (EditorScreen::drop);
    editor->updateControlsForState();
    editor->getExtractorPanel()->lengthLed.setText ("5.0");
    editor->timerCallback();
    // The old text staying in place is the proof: a tick that still filled the summary would show
    // 5.0 ms here.
    EXPECT_EQ (editor->getSummaryPage().lengthDisplay().getText(), "187.5 ms");
}

// A single timerCallback() drives the frame ticker, the stem meters, the output meter and the CPU
// text. The levels are planted in the processor, so no audio has to be rendered.
TEST_F (EditorFixture, TheTickStepsTheFrameTickerAndTheMeters)
{
    int frames = 0;
    fakes.ticker.add ([&frames] (long) { ++frames; });
    showResults (0);
    processor.setMeterLevelsForTesting (1, 0.6f, 0.5f, 0.0f);
    // Fifteen ticks are as many as the CPU text's pacing needs for one refresh, and the ticker
    // must have fired once for each.
    for (int i = 0; i < 15; ++i)
        editor->timerCallback();
    EXPECT_EQ (frames, 15);
    EXPECT_FLOAT_EQ (editor->getStemStrip().meter (1).level, 0.6f);
    EXPECT_GT (editor->getStemStrip().meter (1).phase, 0.0f);
    // Takes the louder of the two sides, so the check holds whichever channel carries the 0.5.
    EXPECT_FLOAT_EQ (
        juce::jmax (editor->getTransportBar().outputMeter().levelL, editor->getTransportBar().outputMeter().levelR),
        0.5f);
    EXPECT_FLOAT_EQ (
        juce::jmax (editor->getTransportBar().outputMeter().peakL, editor->getTransportBar().outputMeter().peakR),
        0.5f);                                                            // held
    EXPECT_EQ (editor->getTransportBar().cpuDisplay().getText(), "0%");   // the audio callback has not run
}

TEST_F (EditorFixture, TheAudioPreviewLoopsTheCurrentPattern)
{
    showResults (0);
    // The current pattern is the bar from 1 s to 3 s; its MIDI preview plays, then AUDIO
    // is chosen.
    ArchetypePattern pattern;
    pattern.kick = { 0, 960, 1920, 2880 };
    pattern.barCount = 1;
    pattern.firstBarIndex = 1;
    // The bar's bounds are in seconds and come back below as the selection, the visible window and
    // the processor's loop.
    pattern.firstBarStart = 1.0;
    pattern.firstBarEnd = 3.0;
    editor->receiveArchetypePatterns ({ pattern });
    auto& page = editor->getSummaryPage();
    // onClick() is called directly, so the handler has finished when the next line runs and no
    // message loop is needed.
    page.patternPlayFace().onClick();
    ASSERT_TRUE (page.patternPlayButton().getToggleState());
    EXPECT_TRUE (processor.isPatternPlaying());
    // A real click toggles the button before its handler runs, so the test sets the state first,
    // silently, and then calls the handler.
    page.audioModeButton().setToggleState (true, juce::dontSendNotification);
    page.audioModeButton().onClick();
    // The two previews exclude each other: choosing audio ends the MIDI pattern and starts the
    // looping transport in its place.
    EXPECT_FALSE (processor.isPatternPlaying());
    EXPECT_TRUE (editor->isTransportPlaying());
    EXPECT_TRUE (editor->getTransportBar().loopButton().getToggleState());
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.trimStart, 1.0);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleEnd, 3.0);
    EXPECT_TRUE (processor.isLoopEnabled());
    EXPECT_DOUBLE_EQ (processor.getLoopStart(), 1.0);
    EXPECT_TRUE (processor.isTransportPlaying());

    // Opening another tab ends the summary's audio preview and selects the whole track again.
    editor->selectTab (EditorTab::sampleExtractor);
    EXPECT_FALSE (editor->getSummaryPage().patternPlayButton().getToggleState());
    EXPECT_FALSE (editor->getTransportBar().loopButton().getToggleState());
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.trimStart, 0.0);
    EXPECT_NEAR (editor->getModel().timeline.trimEnd, length, 0.01);
    EXPECT_FALSE (processor.isTransportPlaying());
}

TEST_F (EditorFixture, TabsSaveAndRestoreTheirViews)
{
    showResults (0);
    // An empty window, 0..0, is a view like any other to the summary: it is saved when the tab is
    // left and comes back below as 0..0.
    editor->getModel().timeline.visibleStart = 0.0;
    editor->getModel().timeline.visibleEnd = 0.0;

    // Without a saved view, the extractor tab opens on at most 5 s around the current view.
    editor->selectTab (EditorTab::sampleExtractor);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleStart, 0.0);
    EXPECT_NEAR (editor->getModel().timeline.visibleEnd, length, 0.01);   // the track is shorter than 5 s

    // Each tab comes back on the window it was left with.
    editor->getModel().timeline.visibleStart = 0.5;
    editor->getModel().timeline.visibleEnd = 1.5;
    editor->selectTab (EditorTab::aiSummary);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleStart, 0.0);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleEnd, 0.0);
    // Differs from the extractor's 0.5..1.5, so a mix-up between the two saved views would be
    // seen.
    editor->getModel().timeline.visibleStart = 1.0;
    editor->getModel().timeline.visibleEnd = 3.0;
    editor->selectTab (EditorTab::sampleExtractor);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleStart, 0.5);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleEnd, 1.5);
    editor->selectTab (EditorTab::aiSummary);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleStart, 1.0);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleEnd, 3.0);
}

TEST_F (EditorFixture, TabsSwitchWhilePlayingWithoutAnAudioCallback)
{
    // No processBlock runs here, as in a standalone without an audio device: stopping the
    // transport must not wait for a render that never comes, and must keep the place.
    int frames = 0;
    fakes.ticker.add ([&frames] (long) { ++frames; });
    showResults (0);
    editor->getModel().timeline.playheadPos = 1.5;
    editor->playPressed();
    ASSERT_TRUE (processor.isTransportPlaying());
    // The stem's source itself has to stand at the playhead; the model's value alone would not
    // show that playback starts in the right place.
    ASSERT_NEAR (processor.getStemSource (0).getCurrentPosition(), 1.5, 0.01);
    ASSERT_TRUE (processor.getStemSource (0).isPlaying());

    // Starting from tab 0, the order 2, 1, 0 makes each step a real change of tab. playPressed()
    // at the end of a pass sets up the next one, and the last leaves playback running for the
    // check after the loop.
    for (const int tab : { 2, 1, 0 })
    {
        // Taken before the switch: stopping must leave the source where it was, not rewind it.
        const auto place = processor.getStemSource (0).getCurrentPosition();
        const auto started = juce::Time::getMillisecondCounterHiRes();
        editor->selectTab (tabFromInt (tab));
        // A hang guard, not a speed target: a stop that waits for the audio thread takes
        // a second per playing source.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 500.0) << "tab " << tab;
        EXPECT_EQ (tabToInt (editor->getModel().getTab()), tab);
        EXPECT_TRUE (editor->getHeaderBar().tabButton (tab).getToggleState());
        EXPECT_FALSE (processor.isTransportPlaying());
        EXPECT_FALSE (processor.getStemSource (0).isPlaying());
        EXPECT_NEAR (processor.getStemSource (0).getCurrentPosition(), place, 0.01);
        editor->timerCallback();
        editor->playPressed();
    }
    // One tick per pass, so the frame ticker ran three times although no audio was processed.
    EXPECT_EQ (frames, 3);

    // Once the device renders, playback goes on from where it stood.
    ASSERT_TRUE (processor.getStemSource (0).isPlaying());
    const auto place = processor.getStemSource (0).getCurrentPosition();
    render (20);
    // 20 blocks are about 0.23 s at 44.1 kHz, so an advance of more than 0.1 s shows that the
    // source really plays on.
    EXPECT_GT (processor.getStemSource (0).getCurrentPosition(), place + 0.1);
}
