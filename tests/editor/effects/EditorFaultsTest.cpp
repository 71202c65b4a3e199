// Controls of the assembled editor that once did nothing or lost what the user did: each is
// pressed as the user would, on the real processor with a track folder made here and the
// local analysis service on a free port, and its effect is read where the user notices it
// (the file on disk read back, the engine, a box shown, the drum editor's grid).
#include "editor/TessikAudioProcessorEditor.h"
#include "engine/ClickSounds.h"
#include "editor/pages/PageControls.h"
#include "core/AnalysisDataFile.h"
#include "editor/commands/EditorMenus.h"
#include "editor/services/StandaloneAudioHost.h"
#include "editor/timeline/WaveformGeometry.h"
#include "extractor/ExtractorNames.h"
#include "extractor/ui/SampleExtractorComponent.h"
#include "core/LibraryLocation.h"
#include "support/TestAudio.h"
#include "support/FakeEditorServices.h"
#include "support/FixtureTrackFolder.h"
#include "support/LocalServiceSuite.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
// Runs the JUCE message loop on the test thread for about this many milliseconds. Timers, posted
// messages and Button::triggerClick are delivered only while it runs, because triggerClick posts a
// message instead of clicking at once. A test therefore has to pump between a click and the check
// of its effect.
void pump (int ms = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// Reads the saved analysis back from disk, so a test compares what was really written and not what
// the editor holds in memory. The result of read is not checked: if root stays void, a lookup such
// as root["user_bpm"] converts to 0.0 and the caller's comparison with 104.0 fails.
juce::var readAnalysis (const juce::File& folder)
{
    juce::var root;
    AnalysisDataFile::read (AnalysisDataFile::inFolder (folder), root);
    return root;
}

// The standalone window as the editor sees it, with no device open until a test opens one.
struct FakeStandaloneWindow : juce::Component, StandaloneAudioHost
{
    // Hands out the current value of the field, so a test can change the device while the editor
    // is open and the next query reports the new one.
    Device currentDevice() override { return device; }
    void showAudioSettings() override
    {
        // Counts openings and is never lowered by closing, so a test can tell "was opened once"
        // from "is open now".
        ++shown;
        open = true;
    }
    void closeAudioSettings() override { open = false; }
    bool isAudioSettingsOpen() const override { return open; }

    Device device;   // none open
    int shown = 0;
    bool open = false;
};

// Common stage for the tests: a sandboxed home and library, the local service, fake dialogs,
// choosers and clock, and one real processor with one editor on it. SetUp builds these in
// dependency order, and tests that need different services change the fakes and then call
// makeEditor again.
class EditorFaults : public LocalServiceSuite
{
protected:
    void SetUp() override
    {
        LocalServiceSuite::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the set-up would carry on without a working service.
        if (HasFatalFailure())
            return;
        sandbox.useAsHome();
        sandbox.file ("Music").createDirectory();
        // The returned folder is kept, not the one passed in: the library root can lie below the
        // chosen folder, as the folder-change test expects with its ZORVEL_Library subfolder.
        library = LibraryLocation::setLibraryFolder (sandbox.file ("Music"));
        ASSERT_TRUE (library.isDirectory());
        makeLibrarySkeleton (library);
        fakes.tempRoot = sandbox.file ("tmp");
        fakes.tempRoot.createDirectory();

        // The address override the program reads, set before the editor exists.
        previousUrl = juce::SystemStats::getEnvironmentVariable ("ZORVEL_SERVICE_URL", {});
        // An unset variable and one set to an empty text both read back as an empty string above.
        // This flag keeps them apart, so that TearDown knows whether to restore the variable or
        // remove it.
        hadUrl = std::getenv ("ZORVEL_SERVICE_URL") != nullptr;
        // The last argument makes setenv replace a value that is already there. It copies the
        // text, so the temporary string may go away afterwards.
        setenv ("ZORVEL_SERVICE_URL", service().baseUrl().toRawUTF8(), 1);

        // prepareToPlay does not itself set what getSampleRate() and getBlockSize() report. A host
        // sets them first, so the test does the same with equal values.
        processor.setRateAndBufferSizeDetails (44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        makeEditor();
    }

    void TearDown() override
    {
        // The editor goes first, while the processor it refers to is still prepared and the
        // service address is still set. The pump that follows delivers messages left over from
        // closing it.
        editor.reset();
        pump (20);
        processor.releaseResources();
        if (hadUrl)
            setenv ("ZORVEL_SERVICE_URL", previousUrl.toRawUTF8(), 1);
        else
            unsetenv ("ZORVEL_SERVICE_URL");
        pump (50);
    }

    // Also called in the middle of a test, either to open a track afresh, as after a restart, or
    // to let changed fakes such as isStandalone reach a new editor.
    void makeEditor()
    {
        // The old editor has to be gone before the new one is constructed. Assigning over it would
        // build the second first, and for a moment two editors would share the processor.
        editor.reset();
        editor = std::make_unique<TessikAudioProcessorEditor> (processor, fakes.services());
        editor->setSize (1200, 760);
        pump();
    }

    // A fixture track in the library, opened as the user opens it from the table.
    juce::File openFixtureTrack (double detectedBpm = 96.0)
    {
        // The tempo is set between creating the fixture and writeAll, so it is part of the files
        // that loadTrackFolder reads. The checks here are EXPECT and not ASSERT because a fatal
        // assertion cannot be used in a function that returns a value.
        fixture = std::make_unique<FixtureTrackFolder> (library, "Fixture Song", "track_01");
        fixture->analysis().setProperty ("bpm", detectedBpm);
        fixture->writeAll();
        EXPECT_TRUE (editor->loadTrackFolder (fixture->folder()));
        pump (50);
        EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);
        return fixture->folder();
    }

    void typeTempo (const juce::String& text)
    {
        // The box's own editor commits the typed text to the slot the handlers read.
        PageControls::typeTempo (editor->getTransportBar().tempoBox(), text);
        pump();
    }

    // Calls the editor's handler directly, so no window or keyboard focus is needed. The result
    // tells whether the editor consumed the key.
    bool pressKey (int code, juce::ModifierKeys mods = {})
    {
        return editor->keyPressed (juce::KeyPress (code, mods, 0));
    }

    // Two clocks are at work: the real one limits the wait, while the fake one is pushed on by 20
    // ms in each pass, next to a 20 ms pump. Running out of time is not reported here, so the
    // caller must check the screen afterwards.
    void waitWhileAnalysing (int limitMs = 60000)
    {
        const auto giveUp = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
        while (editor->getModel().getScreen() == EditorScreen::analysing
               && juce::Time::getMillisecondCounter() < giveUp)
        {
            fakes.clock.now += 20.0;   // the editor's clock moves on with the loop: polls come due
            pump (20);
        }
    }

    // Gives null while no box has been shown, so tests assert on it before the first use. The
    // pointer leads into the fake's own list: fetch it again after anything that may show another
    // box instead of keeping it.
    const MessageBoxRequest* lastBox() const
    {
        return fakes.dialogs.shown.empty() ? nullptr : &fakes.dialogs.shown.back();
    }

    // Members are destroyed in reverse order, so the editor goes before the processor and the
    // fakes it was built with, and the sandbox goes after them all.
    TestSandbox sandbox;
    juce::File library;
    FakeEditorServices fakes;
    TessikAudioProcessor processor;
    std::unique_ptr<TessikAudioProcessorEditor> editor;
    std::unique_ptr<FixtureTrackFolder> fixture;
    juce::String previousUrl;
    bool hadUrl = false;
};
}

//==============================================================================
TEST_F (EditorFaults, StartAnalysisUpdateCheckAndConnectionTestUseTheConfiguredAddress)
{
    const auto source = sandbox.file ("Beat 01.wav");
    ASSERT_TRUE (writeHitRecording (source, 12.0, 22050.0));
    editor->filesDropped ({ source.getFullPathName() }, 10, 10);
    // The screen is asserted after each step because the next button belongs to the screen just
    // reached. A failure then points at the step that broke and not at the end of the chain.
    ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::fileLoaded);
    editor->getWelcomePage().fullMixCardButton().triggerClick();
    pump();
    ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::modeChosen);
    editor->getWelcomePage().startAnalysisButton().triggerClick();
    pump();
    // Without this check, an analysis that never started would make the wait below return at once.
    ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::analysing);
    waitWhileAnalysing();

    // No error box: the track came from the service on its own port.
    EXPECT_FALSE (editor->getOverlays().isVisible (OverlayId::analysisError))
        << editor->getOverlays().analysisError.getErrorCode();
    // Any box at all is a failure here, and its title and text are put into the test output to
    // show what went wrong.
    for (auto& b : fakes.dialogs.shown)
        ADD_FAILURE() << b.title << ": " << b.message;
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);
    EXPECT_FALSE (service().requestsTo ("/upload").isEmpty());
    EXPECT_FALSE (service().requestsTo ("/status").isEmpty());

    // The update check and the connection test ask the same service.
    editor->handleHelpMenuResult (EditorMenus::checkUpdates);
    // This wait watches the service's request log in real time for up to 10 s. It ends as soon as
    // the first /version request arrives.
    const auto giveUp = juce::Time::getMillisecondCounter() + 10000;
    while (service().requestsTo ("/version").isEmpty() && juce::Time::getMillisecondCounter() < giveUp)
        pump (20);
    EXPECT_FALSE (service().requestsTo ("/version").isEmpty());
    EXPECT_EQ (editor->getOverlays().settings.getServerUrl(), service().baseUrl());
}

TEST_F (EditorFaults, TypedTempoIsSavedIntoTheFileAndReopened)
{
    const auto folder = openFixtureTrack (96.0);
    typeTempo ("104");
    // The engine must have the typed tempo before anything is saved.
    EXPECT_DOUBLE_EQ (processor.getBpm(), 104.0);
    EXPECT_TRUE (pressKey ('s', juce::ModifierKeys::ctrlModifier));
    pump (100);

    const auto root = readAnalysis (folder);
    // One typed tempo goes into three properties, and all must agree: the user's tempo, the tempo
    // of the base grid and the one kept for the library. The last is compared with the library
    // table's row in a later test.
    EXPECT_DOUBLE_EQ ((double) root["user_bpm"], 104.0);
    EXPECT_DOUBLE_EQ ((double) root["user_base_grid_bpm"], 104.0);
    EXPECT_DOUBLE_EQ ((double) root["library_bpm"], 104.0);
    EXPECT_FALSE (editor->getModel().hasUnsavedEdits);

    // A new editor opening the track from the library shows the saved tempo.
    makeEditor();
    ASSERT_TRUE (editor->loadTrackFolder (folder));
    pump (50);
    // The box shows two decimals, while the library table shows the same tempo with one, as
    // "104.0".
    EXPECT_EQ (PageControls::shownTempo (editor->getTransportBar().tempoBox()), "104.00");
    EXPECT_DOUBLE_EQ (editor->getDrumEditor().bpm, 104.0);
}

TEST_F (EditorFaults, TempoChangesMoveTheDrumEditorGridAndItsExports)
{
    openFixtureTrack (96.0);
    editor->getHeaderBar().tabButton (1).triggerClick();
    pump();
    typeTempo ("100");

    // A beat every 0.6 s in the drum editor: its ruler, ranges and snapping.
    const auto& grid = editor->getDrumEditor().beatGrid;
    EXPECT_DOUBLE_EQ (editor->getDrumEditor().bpm, 100.0);
    // At 100 beats per minute a beat lasts 60 / 100 = 0.6 s. Taking the difference of two
    // neighbouring beats makes the check independent of where the grid starts.
    EXPECT_NEAR (grid.beatToSeconds (5.0) - grid.beatToSeconds (4.0), 0.6, 1e-6);

    // "RESET GRID" goes back to the detected tempo; the drum editor follows again.
    editor->getTransportBar().resetGridButton().triggerClick();
    pump();
    // Compared with the tempo box and not with a literal 96, so this checks that the two views
    // agree after the reset.
    EXPECT_NEAR (editor->getDrumEditor().bpm, editor->tempoBoxValue(), 1e-9);

    // The grid mode: switching it rebuilds the drum editor's grid from the beat list.
    editor->setDynamicGridMode (false, true);
    EXPECT_NEAR (editor->getDrumEditor().bpm, editor->getModel().beatGrid.baseGridBpm, 1e-9);
}

TEST_F (EditorFaults, LibraryTableShowsTheTempoBoxValue)
{
    const auto folder = openFixtureTrack (96.0);
    typeTempo ("104");
    editor->handleFileMenuResult (EditorMenus::save);

    // The Full Mixes row of the track shows the saved tempo once the table has re-read it.
    const auto rowTempo = [&]
    {
        // The row is found by its track folder, and its tempo is text. While the row is missing
        // the lambda gives an empty string, which differs from "104.0" and so keeps the loop below
        // waiting.
        for (const auto& row : editor->getWelcomePage().library().view.fullMixesModel.rows)
            if (row.trackFolder == folder)
                return row.bpm;
        return juce::String();
    };
    // The table is re-read some time after the save, so the row is polled for up to 5 s. The check
    // after the loop decides, whether the loop ended by success or by time.
    const auto giveUp = juce::Time::getMillisecondCounter() + 5000;
    while (rowTempo() != "104.0" && juce::Time::getMillisecondCounter() < giveUp)
        pump (20);
    EXPECT_EQ (rowTempo(), "104.0");
    EXPECT_DOUBLE_EQ ((double) readAnalysis (folder)["library_bpm"], 104.0);
}

TEST_F (EditorFaults, NewSessionKeepsTheUsersOwnFileInAFolderNamedLikeTheCache)
{
    openFixtureTrack();
    const auto userFolder = sandbox.file ("Projects/ZORVEL_Cache");
    ASSERT_TRUE (userFolder.createDirectory());
    const auto userFile = userFolder.getChildFile ("my take.flac");
    ASSERT_TRUE (userFile.replaceWithText ("the user's recording"));
    // Registers the user's file as the session's temporary upload, so that starting a new session
    // has to decide whether to delete it. The folder's name alone must not count as proof that the
    // file is a cached copy.
    editor->setTempUploadFile (userFile);

    // The answer is queued before the command, so the confirmation is answered when it appears and
    // the command can run to its end.
    fakes.dialogs.queueAnswer (0);   // "Continue"
    editor->handleFileMenuResult (EditorMenus::newSession);
    pump (50);
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::drop);
    EXPECT_TRUE (userFile.existsAsFile());
    // The session must still let go of the file, even though it stays on disk.
    EXPECT_EQ (editor->getTempUploadFile(), juce::File());
}

TEST_F (EditorFaults, ResetAllChangesAndNewSessionResetTheLanesAndPads)
{
    const auto folder = openFixtureTrack();
    auto& kick = editor->getDrumEditor().laneForChannel (DrumChannel::Kick);
    // The synchronous notification runs the listeners before the call returns, so the processor's
    // gain can be checked below without pumping.
    kick.volFader.setValue (0.3, juce::sendNotificationSync);
    kick.muteButton.setToggleState (true, juce::sendNotificationSync);
    kick.snapCombo.setSelectedId (2, juce::sendNotificationSync);
    // Each control is first moved away from the value expected after the reset: fader 0.3 against
    // 1.0, snap id 2 against 6, threshold 0.9 against 0.4. Otherwise a reset that did nothing
    // would pass.
    editor->getExtractorPanel()->channelThresholds[0] = 0.9f;
    const int kickChannel = (int) DrumChannel::Kick;
    ASSERT_NEAR (processor.getChannelGain (kickChannel), 0.3f, 1e-6f);

    fakes.dialogs.queueAnswer (0);   // "Reset"
    editor->handleFileMenuResult (EditorMenus::resetAll);
    pump (100);
    ASSERT_NE (lastBox(), nullptr);
    EXPECT_EQ (lastBox()->title, "Reset All Changes?");

    EXPECT_DOUBLE_EQ (kick.volFader.getValue(), 1.0);
    EXPECT_FALSE (kick.muteButton.getToggleState());
    EXPECT_EQ (kick.snapCombo.getSelectedId(), 6);
    // The engine is checked as well as the fader, since a fader moved back without a notification
    // would leave the old gain of 0.3 sounding.
    EXPECT_NEAR (processor.getChannelGain (kickChannel), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ (editor->getExtractorPanel()->channelThresholds[0], 0.4f);
    // Reset All Changes undoes the edits but keeps the track open, unlike the new session below.
    EXPECT_EQ (editor->getModel().track.projectFolder, folder);

    // New / Clear Session: no lane keeps the old track's hits.
    fakes.dialogs.queueAnswer (0);
    editor->handleFileMenuResult (EditorMenus::newSession);
    pump (50);
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::drop);
    for (int i = 0; i < DrumEditorComponent::numLanes; ++i)
        EXPECT_TRUE (editor->getDrumEditor().lane (i).model.hits.isEmpty()) << i;
}

TEST_F (EditorFaults, BestSamplesBoxNamesTheSelectedPadsInstrument)
{
    openFixtureTrack();
    const int snarePad = ExtractorNames::padIndexForInstrument ("Snare");
    ASSERT_NE (snarePad, ExtractorNames::noPad);
    editor->getExtractorPanel()->selectPad (snarePad, 0);
    // Calls the editor's timer tick directly instead of waiting for the real timer.
    editor->timerCallback();
    EXPECT_EQ (editor->getSummaryPage().instrumentDisplay().getText(), "SNARE");
}

TEST_F (EditorFaults, PatternMidiExportWritesTheRankedFilesIntoTheChosenFolder)
{
    openFixtureTrack();
    const auto target = sandbox.file ("Exports");
    ASSERT_TRUE (target.createDirectory());
    // Stands for the folder the user would pick. It has to be set before the command, which asks
    // the fake chooser.
    fakes.choosers.nextResult = target;
    editor->handleFileMenuResult (EditorMenus::exportPatternMidi);
    pump (100);

    ASSERT_FALSE (fakes.choosers.titles.isEmpty());
    EXPECT_EQ (fakes.choosers.titles.strings.getLast(), "Select Folder to Save MIDI Patterns...");
    const auto rank1 = target.getChildFile ("AI_Frequent_Patterns/4_4/Rank_1.mid");
    ASSERT_TRUE (rank1.existsAsFile());
    juce::FileInputStream in (rank1);
    juce::MidiFile midi;
    // Parsing the file back shows that it is a readable MIDI file and not merely present.
    ASSERT_TRUE (midi.readFrom (in));
    ASSERT_GT (midi.getNumTracks(), 0);
    int kicks = 0;
    // Note 36 is the bass drum in the General MIDI drum map. isNoteOn() leaves out note-ons with
    // velocity 0, which count as note-offs, so only real hits are counted.
    for (const auto* e : *midi.getTrack (0))
        if (e->message.isNoteOn() && e->message.getNoteNumber() == 36)
            ++kicks;
    EXPECT_GT (kicks, 0);
    ASSERT_NE (lastBox(), nullptr);
    EXPECT_EQ (lastBox()->title, "Export Complete");
}

TEST_F (EditorFaults, AudioSettingsOpenTheStandalonesSelectorAndPlayWithoutADeviceSaysWhy)
{
    // Set before makeEditor, because the services are handed to the editor when it is constructed.
    fakes.isStandalone = true;
    FakeStandaloneWindow window;
    makeEditor();
    window.setSize (1200, 760);
    // Making the editor a child of the window is the only link this test creates between the two,
    // so the editor has to reach the audio settings through its parent.
    window.addAndMakeVisible (*editor);
    openFixtureTrack();

    editor->openSettingsPage();
    editor->getOverlays().settings.audioSettingsButton.triggerClick();
    pump();
    EXPECT_EQ (window.shown, 1);

    // No device is open: Play says so and shows no playing state.
    const auto boxes = fakes.dialogs.shown.size();
    // Leaves the settings page first, so that Play is pressed on the plain editor.
    editor->getOverlays().hideAll();
    editor->getTransportBar().playButton().triggerClick();
    pump();
    // Button, editor and engine are checked separately, as a refused Play must leave none of them
    // in the playing state.
    EXPECT_FALSE (editor->getTransportBar().playButton().getToggleState());
    EXPECT_FALSE (editor->isTransportPlaying());
    EXPECT_FALSE (processor.isTransportPlaying());
    ASSERT_EQ (fakes.dialogs.shown.size(), boxes + 1);
    EXPECT_EQ (lastBox()->title, "No Audio Device");
    // The window is a local and ends before the fixture's editor, so the editor is taken out while
    // both still exist.
    window.removeChildComponent (editor.get());
}

TEST_F (EditorFaults, CheckForUpdatesAnswersInEveryCase)
{
    // Runs one update check and waits until its /version request has arrived and, if a box is
    // expected, until the number of boxes differs from boxesBefore. The caller passes the count
    // shown so far: 0, 1, 2 and 3 for the four checks below.
    const auto checkAndWait = [&] (std::function<void()> ask, size_t boxesBefore, bool expectBox)
    {
        const auto versionsBefore = service().requestsTo ("/version").size();
        ask();
        const auto giveUp = juce::Time::getMillisecondCounter() + 10000;
        while (juce::Time::getMillisecondCounter() < giveUp
               && (service().requestsTo ("/version").size() == versionsBefore
                   || (expectBox && fakes.dialogs.shown.size() == boxesBefore)))
            pump (20);
        // A little more time for late effects. It lets an unwanted second box appear, and for the
        // silent check, which waits only for the request, it lets the answer be handled.
        pump (100);
    };

    // Up to date, asked from the Help menu and from About: one "ZORVEL Updates" box each.
    service().setScenario (R"({"version": {"latest_version": " 1.0.0 ", "summary": "Stable"}})");
    checkAndWait ([&] { editor->handleHelpMenuResult (EditorMenus::checkUpdates); }, 0, true);
    // Exactly one box. The spaces around " 1.0.0 " in the service's answer must not make it count
    // as a different version.
    ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (lastBox()->title, "ZORVEL Updates");
    EXPECT_EQ (lastBox()->message, "You are running ZORVEL v1.0.0.\nYour software is up to date!");
    checkAndWait ([&] { editor->getOverlays().about.onCheckForUpdates(); }, 1, true);
    ASSERT_EQ (fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ (lastBox()->title, "ZORVEL Updates");

    // Offline: the box says so, and the stored answer is kept.
    service().setScenario (R"({"status": {"version": 503}})");
    checkAndWait ([&] { editor->handleHelpMenuResult (EditorMenus::checkUpdates); }, 2, true);
    ASSERT_EQ (fakes.dialogs.shown.size(), 3u);
    EXPECT_EQ (lastBox()->message, "Unable to check for updates. Please check your internet connection.");
    // This is still the answer from the first check: the failed request must not overwrite the
    // stored result.
    EXPECT_TRUE (editor->getUpdateInfo().ok);
    EXPECT_EQ (editor->getUpdateInfo().summary, "Stable");

    // A newer version found by the silent start-up check opens the update overlay, no box.
    service().setScenario (R"({"version": {"latest_version": "1.0.1"}})");
    // The silent check expects no box, so only the request is waited for. The count of 3 checked
    // afterwards shows that none was added.
    checkAndWait ([&] { editor->requestUpdateCheck (true); }, 3, false);
    EXPECT_TRUE (editor->getOverlays().isVisible (OverlayId::updateAvailable));
    EXPECT_EQ (fakes.dialogs.shown.size(), 3u);
}

TEST_F (EditorFaults, EscapeClosesTheNotificationsFlyout)
{
    editor->getOverlays().toggleFlyout();
    ASSERT_TRUE (editor->getOverlays().flyout.isVisible());
    EXPECT_TRUE (pressKey (juce::KeyPress::escapeKey));
    EXPECT_FALSE (editor->getOverlays().flyout.isVisible());
    // With nothing to close, Escape is left to others.
    EXPECT_FALSE (pressKey (juce::KeyPress::escapeKey));
}

TEST_F (EditorFaults, StarfieldSwitchChangesTheBackground)
{
    const auto area = juce::Rectangle<int> (0, 60, 1200, 500);
    // At scale 1 one image pixel is one editor pixel, and the image starts at the area's own
    // corner. That is why the loops below count from 0 and not from y = 60.
    const auto shot = [&] { return editor->createComponentSnapshot (area, true, 1.0f); };
    editor->getOverlays().settings.starfieldBox.setToggleState (true, juce::sendNotificationSync);
    const auto withStars = shot();
    editor->getOverlays().settings.starfieldBox.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (editor->paintState().starfield);
    const auto without = shot();
    int differing = 0;
    // Every second pixel in both directions gives 600 x 250 = 150000 samples, of which more than
    // 50 must differ.
    for (int y = 0; y < area.getHeight(); y += 2)
        for (int x = 0; x < area.getWidth(); x += 2)
            if (withStars.getPixelAt (x, y) != without.getPixelAt (x, y))
                ++differing;
    EXPECT_GT (differing, 50);
}

TEST_F (EditorFaults, AnalysisErrorShowsTheNativeAlertThenTheOverlay)
{
    const auto source = sandbox.file ("Gone.wav");
    ASSERT_TRUE (writeHitRecording (source, 6.0, 22050.0));
    editor->filesDropped ({ source.getFullPathName() }, 10, 10);
    editor->getWelcomePage().fullMixCardButton().triggerClick();
    pump();
    ASSERT_TRUE (source.deleteFile());   // the file went away since it was chosen
    editor->getWelcomePage().startAnalysisButton().triggerClick();
    pump();

    ASSERT_NE (lastBox(), nullptr);
    EXPECT_EQ (lastBox()->title, "ZORVEL - Analysis Error");
    EXPECT_TRUE (lastBox()->message.contains ("\nError Code: ZORVEL-"));
    // No answer was queued, so the box is still open and the overlay must wait for it.
    EXPECT_FALSE (editor->getOverlays().isVisible (OverlayId::analysisError));

    // Answers the open box now, and only then may the overlay appear. The last check ties the two
    // together: both must show the same error code.
    ASSERT_TRUE (fakes.dialogs.answerPending (0));
    EXPECT_TRUE (editor->getOverlays().isVisible (OverlayId::analysisError));
    EXPECT_TRUE (lastBox()->message.endsWith (editor->getOverlays().analysisError.getErrorCode()));
}

TEST_F (EditorFaults, ChangingAndResettingTheLibraryFolderConfirmsAndLists)
{
    const auto chosen = sandbox.file ("Elsewhere");
    ASSERT_TRUE (chosen.createDirectory());
    // The new library brings its own metronome click, which the transport must then play.
    const auto ownClick = TestAudio::sine (2000.0, 0.0321, 44100.0, 1);
    // The click is placed where the new library's root will be, the ZORVEL_Library folder inside
    // the chosen one, and before the change, so that it is there when the library is switched.
    const auto clickFile = chosen.getChildFile ("ZORVEL_Library/Metronome").getChildFile (ClickSounds::highFileName);
    ASSERT_TRUE (clickFile.getParentDirectory().createDirectory());
    ASSERT_TRUE (TestAudio::write (clickFile, ownClick, 44100.0));
    const auto defaultClickLength = processor.getHighClick().getNumSamples();
    // The clicks are told apart by their sample count alone: 0.0321 s at 44100 Hz is about 1416
    // samples. If the default click had the same length, the checks below would prove nothing.
    ASSERT_NE (defaultClickLength, ownClick.getNumSamples());
    fakes.choosers.nextResult = chosen;
    editor->getLibraryMenuActions().handleLibraryMenuResult ((int) LibraryMenuCommand::changeFolder);
    pump (50);
    ASSERT_FALSE (fakes.choosers.titles.isEmpty());
    EXPECT_EQ (fakes.choosers.titles.strings.getLast(), "Choose Custom ZORVEL Library Folder...");
    ASSERT_NE (lastBox(), nullptr);
    EXPECT_EQ (lastBox()->title, "Library Folder Updated");
    const auto newRoot = chosen.getChildFile ("ZORVEL_Library");
    EXPECT_TRUE (lastBox()->message.endsWith (newRoot.getFullPathName()));
    EXPECT_EQ (LibraryLocation::getLibraryFolder(), newRoot);
    EXPECT_TRUE (newRoot.getChildFile ("Metronome").isDirectory());
    EXPECT_EQ (processor.getHighClick().getNumSamples(), ownClick.getNumSamples())
        << "the old library's click is still loaded";

    editor->getLibraryMenuActions().handleLibraryMenuResult ((int) LibraryMenuCommand::resetFolder);
    pump (50);
    EXPECT_EQ (lastBox()->title, "Default Folder Restored");
    EXPECT_NE (LibraryLocation::getLibraryFolder(), newRoot);
    // Going back must load the default click again, not just change the folder.
    EXPECT_EQ (processor.getHighClick().getNumSamples(), defaultClickLength);
}

TEST_F (EditorFaults, SummaryRowsWithoutASampleWarnWithoutToggling)
{
    // A song whose separated snare channel is silent: its extraction finds no snare sample.
    fixture = std::make_unique<FixtureTrackFolder> (library, "Fixture Song", "track_01");
    fixture->writeAll();
    // Written after writeAll, so that the silent channel is the version on disk when the track is
    // loaded.
    fixture->writeChannel (1, {}, 0.0f);
    ASSERT_TRUE (editor->loadTrackFolder (fixture->folder()));
    pump (50);
    ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::results);
    ASSERT_FALSE (editor->getExtractorController()->isSampleAvailable ("Snare"));
    // The kick must be available, which shows that the extraction ran and that the missing snare
    // is not just an empty result.
    ASSERT_TRUE (editor->getExtractorController()->isSampleAvailable ("Kick"));
    const auto order = editor->getPatternSummary().summaryButtonOrder();
    int snareButton = -1;
    // The buttons follow the summary's own order and not the table's, so the snare's button is
    // looked up by its row. If none matches, the index stays -1 and the assertion stops the test
    // before it is used.
    for (int k = 0; k < 9; ++k)
        if (InstrumentTable::rowAt (order[(size_t) k]) == PatternRow::Snare)
            snareButton = k;
    ASSERT_GE (snareButton, 0);
    auto& b = editor->getSummaryPage().summaryInstrumentButtons()[(size_t) snareButton];
    EXPECT_EQ (b.getTooltip(), "No sample detected in this song");
    EXPECT_FALSE (b.getToggleState());

    const auto boxes = fakes.dialogs.shown.size();
    // JUCE drops triggerClick on a disabled button, so it is enabled first to make sure that the
    // click reaches the handler.
    b.setEnabled (true);
    b.triggerClick();
    pump();
    EXPECT_FALSE (b.getToggleState());
    ASSERT_EQ (fakes.dialogs.shown.size(), boxes + 1);
}

TEST_F (EditorFaults, AnAuditionMovesThePlayheadAndLightsPlay)
{
    openFixtureTrack();
    editor->getHeaderBar().tabButton (2).triggerClick();
    pump();
    ASSERT_EQ (editor->getModel().getTab(), EditorTab::sampleExtractor);
    // Calls the callback the panel has for auditioning, with start and end in seconds.
    editor->getExtractorPanel()->onAuditionRange (1.0, 1.2);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.playheadPos, 1.0);
    EXPECT_TRUE (editor->getTransportBar().playButton().getToggleState());
    EXPECT_TRUE (processor.isTransportPlaying());
    // The engine's position gets some tolerance because it may move on once playing, while the
    // model's playhead must be exactly at the start.
    EXPECT_NEAR (processor.getPosition(), 1.0, 0.05);
}

TEST_F (EditorFaults, SettingsAudioLineFollowsTheStandalonesDeviceAndARateChangeClosesItsWindow)
{
    fakes.isStandalone = true;
    FakeStandaloneWindow window;
    window.device = { true, 96000.0, 128 };
    makeEditor();
    window.setSize (1200, 760);
    window.addAndMakeVisible (*editor);

    editor->openSettingsPage();
    EXPECT_EQ (editor->getOverlays().settings.audioEnvironment.getText(), "Standalone  |  96000 Hz  |  128 samples");

    // Changed while the page stays open: the line follows within a few frames.
    window.device = { true, 48000.0, 256 };
    // Forty ticks called directly stand for the passing frames. The page is not reopened, so the
    // line has to be refreshed by the timer.
    for (int i = 0; i < 40; ++i)
        editor->timerCallback();
    EXPECT_EQ (editor->getOverlays().settings.audioEnvironment.getText(), "Standalone  |  48000 Hz  |  256 samples");

    // A sample-rate change of a loaded session closes the device window and shows the notice.
    editor->getOverlays().settings.audioSettingsButton.triggerClick();
    pump();
    // The window must really be open first, or the check that the rate change closes it would pass
    // without proving anything.
    ASSERT_TRUE (window.open);
    editor->showSampleRateChange (96000.0, 48000.0);
    EXPECT_FALSE (window.open);
    EXPECT_TRUE (editor->getOverlays().isVisible (OverlayId::sampleRateChange));
    window.removeChildComponent (editor.get());
}

TEST_F (EditorFaults, DraggingABeatLineMovesTheGridAndAClickOnItSeeks)
{
    openFixtureTrack (120.0);
    ASSERT_EQ (editor->getModel().getTab(), EditorTab::aiSummary);
    editor->setDynamicGridMode (false, true);
    // Cleared after the grid mode is set, so that any edit seen below comes from the mouse.
    editor->getModel().hasUnsavedEdits = false;
    editor->resized();
    const auto& body = editor->currentLayout().waveformBody;
    const double span = editor->getModel().timeline.visibleEnd - editor->getModel().timeline.visibleStart;
    ASSERT_GT (span, 0.0);
    // Tolerances below are two pixels turned into seconds, span / width * 2. With a 20 s span on a
    // body 1000 pixels wide that is 0.04 s, still clearly less than the 0.1 s drag.
    ASSERT_LT (span, 20.0);
    ASSERT_GE (editor->getModel().beatGrid.staticBeatTimes.size(), 4);
    const double beat = editor->getModel().beatGrid.staticBeatTimes[2];
    const auto xOf = [&] (double t)
    {
        return (float) WaveformGeometry::timeToX (t, editor->getModel().timeline.visibleStart, span, body.getX(),
                                                  body.getWidth());
    };
    const float y = (float) body.getY() + 10.0f;
    // Builds a left-button event at x whose press position is always on the beat line. For a drag,
    // the distance travelled is therefore the difference between x and that line.
    const auto at = [&] (float x, bool dragged)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::Point<float> down (xOf (beat), y);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y },
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, editor.get(),
                                 editor.get(), now, down, now, 1, dragged);
    };

    // A click on the line without moving it seeks there and edits nothing.
    editor->mouseDown (at (xOf (beat), false));
    editor->mouseUp (at (xOf (beat), false));
    EXPECT_FALSE (editor->getModel().hasUnsavedEdits);
    EXPECT_NEAR (editor->getModel().timeline.playheadPos, beat, span / body.getWidth() * 2.0);

    // A drag by a tenth of a second moves every beat by it (modulo whole bars).
    const auto before = editor->getModel().beatGrid.staticBeatTimes;
    const float to = xOf (beat + 0.1);
    editor->mouseDown (at (xOf (beat), false));
    editor->mouseDrag (at (to, true));
    // While it is held, the painted grid moves with the line.
    const auto shown = editor->paintState().waveform.staticBeatTimes;
    ASSERT_EQ ((int) shown.size(), before.size());
    EXPECT_NEAR (shown[2], beat + 0.1, span / body.getWidth() * 2.0);
    // ... and so do the metronome's clicks, before any rebuild.
    const auto clicked = processor.getMetronomeBeatTimes();
    // The sizes are asserted first, so that index 2 exists and still means the line being held.
    ASSERT_EQ (clicked.size(), before.size());
    EXPECT_NEAR (clicked[2], beat + 0.1, span / body.getWidth() * 2.0);
    editor->mouseUp (at (to, true));
    EXPECT_TRUE (editor->getModel().hasUnsavedEdits);
    // Releasing the button makes the move permanent: the pivot lands on the new position of the
    // line and the session counts as edited.
    EXPECT_NEAR (editor->getModel().analysis.pivotTime, beat + 0.1, span / body.getWidth() * 2.0);
    bool found = false;
    // Searches all beats instead of index 2, since the rebuilt list may start a whole number of
    // bars earlier or later and so number its beats differently.
    for (auto t : editor->getModel().beatGrid.staticBeatTimes)
        found = found || std::abs (t - (beat + 0.1)) < span / body.getWidth() * 2.0;
    EXPECT_TRUE (found);
    EXPECT_NE (editor->getModel().beatGrid.staticBeatTimes, before);
}

TEST_F (EditorFaults, ExtractorTabOpensOnItsHitKeepsItAndTheOverviewReleaseAuditionsOne)
{
    openFixtureTrack();
    editor->getHeaderBar().tabButton (2).triggerClick();
    pump();
    ASSERT_EQ (editor->getModel().getTab(), EditorTab::sampleExtractor);
    auto& browser = editor->getExtractorPanel()->hitBrowser();
    ASSERT_GE (browser.numHits(), 3) << "the fixture's channel has hits";
    // Tells whether the visible range contains the current hit. It reads both anew on each call,
    // so it can be used again after the tab has changed.
    const auto holdsCurrentHit = [&]
    {
        const double t = browser.currentHitTime();
        return t >= editor->getModel().timeline.visibleStart && t <= editor->getModel().timeline.visibleEnd;
    };
    EXPECT_TRUE (holdsCurrentHit());

    // The third hit, then away and back: the tab comes back on it.
    editor->getExtractorPanel()->nextHit();
    editor->getExtractorPanel()->nextHit();
    // Read back instead of assumed, so the return to the tab is compared with the hit that was
    // really selected.
    const int chosen = browser.getCurrentHit();
    ASSERT_GT (chosen, 0);
    editor->getHeaderBar().tabButton (0).triggerClick();
    pump();
    // Moves the browser off the chosen hit while another tab is open. Coming back must restore the
    // choice, and merely leaving the browser alone would not pass.
    browser.setCurrentHit (0);
    editor->getHeaderBar().tabButton (2).triggerClick();
    pump();
    EXPECT_EQ (browser.getCurrentHit(), chosen);
    EXPECT_TRUE (holdsCurrentHit());

    // Releasing the overview bar over the first hit makes it current and plays it.
    const double first = browser.hitTimes().front();
    // Shows half a second on each side of the hit, cut off at 0: a first hit at 0.2 s gives the
    // range 0.0 to 0.7.
    editor->setVisibleRange (juce::jmax (0.0, first - 0.5), first + 0.5);
    editor->getOverviewBar().onDragEnded (first);
    EXPECT_EQ (browser.getCurrentHit(), 0);
    // Either way of sounding the hit counts, the preview buffer or the transport.
    EXPECT_TRUE (processor.isPreviewBufferPlaying() || processor.isTransportPlaying());
}
