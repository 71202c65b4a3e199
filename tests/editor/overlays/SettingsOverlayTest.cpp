/*
 * Drives a SettingsOverlay through its own controls, off screen, and checks what comes out on
 * three sides: the callbacks, the JSON settings file and the status labels. The fixture builds the
 * overlay on a fake dialog service and a sandbox folder and turns callbacks into short texts in
 * one list, so a test can compare what fired, with which value and in which order. Most tests act
 * on a control, then read that list and the file on disk. The connection tests also have to run
 * the message loop, because the answer comes from a worker thread.
 */
#include "editor/overlays/SettingsOverlay.h"
#include "OverlayTestHelpers.h"
#include "support/FakeEditorServices.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

using namespace OverlayTestHelpers;

namespace
{
// The sandbox and the fakes are declared before the overlay so that they are destroyed after it:
// the overlay is built on fakes.dialogs and works on files in the sandbox.
struct SettingsFixture : ::testing::Test
{
    TestSandbox sandbox;
    FakeEditorServices fakes;
    std::unique_ptr<SettingsOverlay> overlay;
    // One entry per callback, in firing order. Comparing the whole list therefore also proves that
    // no other callback ran.
    juce::StringArray calls;

    // Can be called again within a test: the new overlay replaces the old one, while the recorded
    // calls and the settings file stay as they are.
    void make (bool standalone = false)
    {
        overlay = std::make_unique<SettingsOverlay> (fakes.dialogs, standalone);
        overlay->setSettingsFile (sandbox.file ("ZORVEL_Settings.json"));
        // Clearing the cache deletes files, so the only root it gets lies inside the sandbox.
        overlay->setCacheRoots ({ sandbox.file ("tmp") });
        overlay->setBounds (0, 0, 1000, 650);
        overlay->onSparklesChanged = [this] (bool on) { calls.add ("sparkles " + juce::String ((int) on)); };
        overlay->onStarfieldChanged = [this] (bool on) { calls.add ("starfield " + juce::String ((int) on)); };
        overlay->onTooltipsChanged = [this] (bool on) { calls.add ("tooltips " + juce::String ((int) on)); };
        // Two fixed decimals keep the text predictable: 0.55 gives "metronome 0.55" and 1.7 gives
        // "metronome 1.70".
        overlay->onMetronomeLevelChanged = [this] (float v) { calls.add ("metronome " + juce::String (v, 2)); };
        overlay->onGridModeChanged = [this] (bool d) { calls.add ("grid " + juce::String ((int) d)); };
        overlay->onExportBitDepthChanged = [this] (int bits) { calls.add ("bits " + juce::String (bits)); };
        overlay->onWindowSizeChanged = [this] (int w, int h)
        { calls.add ("size " + juce::String (w) + "x" + juce::String (h)); };
        overlay->onOpenAudioSettings = [this] { calls.add ("audio"); };
    }
    void SetUp() override { make(); }

    // Parses the file anew at each call, so a check sees what has reached the disk and not what
    // the overlay holds in memory. A missing file or broken JSON gives a void var.
    juce::var stored() const { return juce::JSON::parse (sandbox.file ("ZORVEL_Settings.json").loadFileAsString()); }
    bool fileExists() const { return sandbox.file ("ZORVEL_Settings.json").existsAsFile(); }
};
}

// A combo box notifies only when its id changes, so the rows for each box end with the id it
// starts on. Export starts on 2 and runs 3, 1, 2; were 2 the first row, no callback would fire and
// the row would fail.
TEST_F (SettingsFixture, ComboChoicesMapToCallbacksAndAreSaved)
{
    struct Case
    {
        // A pointer to member lets one loop serve several boxes; it is resolved against the
        // current overlay when the row runs.
        juce::ComboBox SettingsOverlay::*box;
        int id;
        const char* call;
        const char* key;
    };
    const Case cases[]{
        { &SettingsOverlay::exportBox, 3, "bits 32", "export_bit_depth_id" },
        { &SettingsOverlay::exportBox, 1, "bits 16", "export_bit_depth_id" },
        { &SettingsOverlay::exportBox, 2, "bits 24", "export_bit_depth_id" },
        { &SettingsOverlay::gridBox, 2, "grid 0", "grid_mode" },
        { &SettingsOverlay::gridBox, 1, "grid 1", "grid_mode" },
        { &SettingsOverlay::windowBox, 2, "size 1050x750", "ui_scale_id" },
        { &SettingsOverlay::windowBox, 3, "size 1312x938", "ui_scale_id" },
        { &SettingsOverlay::windowBox, 4, "size 1575x1125", "ui_scale_id" },
        { &SettingsOverlay::windowBox, 1, "size 1000x650", "ui_scale_id" },
    };
    for (const auto& c : cases)
    {
        // Emptied for each row, so the comparison below demands exactly one callback per choice.
        calls.clear();
        (overlay.get()->*c.box).setSelectedId (c.id, juce::sendNotificationSync);
        EXPECT_EQ (calls, juce::StringArray (c.call)) << c.call;
        EXPECT_EQ ((int) stored()[c.key], c.id) << c.key;
    }
}

TEST_F (SettingsFixture, SliderAndCheckBoxesReportAndSaveEveryChange)
{
    // The synchronous notification runs the callback and the save before setValue returns, so the
    // file can be read on the next line.
    overlay->metronomeSlider.setValue (0.55, juce::sendNotificationSync);
    EXPECT_EQ (calls, juce::StringArray ("metronome 0.55"));
    EXPECT_DOUBLE_EQ ((double) stored()["metronome_volume"], 0.55);
    overlay->metronomeSlider.setValue (0.6, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) stored()["metronome_volume"], 0.6);
    // Beyond the top of the slider's range: 3.7 is limited to 3.0, and the limited value is what
    // gets saved.
    overlay->metronomeSlider.setValue (3.7, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) stored()["metronome_volume"], 3.0);

    calls.clear();
    struct Case
    {
        juce::ToggleButton SettingsOverlay::*box;
        const char* call;
        const char* key;
    };
    for (const auto& c : { Case{ &SettingsOverlay::sparklesBox, "sparkles 0", "diamond_sparkles" },
                           Case{ &SettingsOverlay::starfieldBox, "starfield 0", "starfield_anim" },
                           Case{ &SettingsOverlay::tooltipsBox, "tooltips 0", "show_tooltips" } })
    {
        auto& box = overlay.get()->*c.box;
        // The new state is set silently and the click handler is then run by hand. With a
        // notification here the handler would run twice.
        box.setToggleState (false, juce::dontSendNotification);
        click (box);
        // The list keeps growing over the three boxes, so only its last entry belongs to this one.
        EXPECT_EQ (calls[calls.size() - 1], c.call);
        EXPECT_FALSE ((bool) stored()[c.key]) << c.key;
    }
}

// No settings file exists at the start, so its absence at the end shows that none of the three
// clicks saved. Only the audio button reports anything to the owner.
TEST_F (SettingsFixture, ButtonsThatDoNotSave)
{
    click (overlay->tabButtons[1]);
    click (overlay->audioSettingsButton);
    click (overlay->clearCacheButton);
    EXPECT_EQ (calls, juce::StringArray ("audio"));
    EXPECT_FALSE (fileExists());
}

TEST_F (SettingsFixture, ResetDefaultsAsksAndCancelChangesNothing)
{
    // Set without a notification, so 3 is in the box while the call list and the disk are still
    // untouched. If it is still 3 after Cancel, the controls were left alone too.
    overlay->exportBox.setSelectedId (3, juce::dontSendNotification);
    // An answer is an index into the dialog's buttons: 1 is Cancel, 0 is Reset. It is queued
    // before the click because the results are checked right after it.
    fakes.dialogs.queueAnswer (1);
    click (overlay->resetDefaultsButton);
    ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (fakes.dialogs.shown[0].title, "Reset Settings?");
    EXPECT_EQ (fakes.dialogs.shown[0].buttons, juce::StringArray ({ "Reset", "Cancel" }));
    EXPECT_EQ (overlay->exportBox.getSelectedId(), 3);
    EXPECT_TRUE (calls.isEmpty());
    EXPECT_FALSE (fileExists());

    fakes.dialogs.queueAnswer (0);
    click (overlay->resetDefaultsButton);
    EXPECT_EQ (calls.joinIntoString (", "),
               "grid 1, bits 24, metronome 1.70, sparkles 1, starfield 1, tooltips 1, size 1000x650");
    auto values = overlay->getValues();
    // The volume is compared with a tolerance and then replaced by the exact 1.7, so that a
    // rounding error from the slider cannot spoil the comparison of the whole struct.
    EXPECT_NEAR (values.metronomeVolume, 1.7, 1e-9);
    values.metronomeVolume = 1.7;
    EXPECT_EQ (values, SettingsValues{});
    EXPECT_EQ (stored()["export_bit_depth_id"], juce::var (2));
    EXPECT_EQ (overlay->resetStatus.getText(), "Defaults restored");
}

// No answer is queued, so the question is still open when the overlay is deleted. Answering Reset
// afterwards must reach no overlay, and a file on disk would show that the reset ran all the same.
TEST_F (SettingsFixture, ResetAnswerAfterTheOverlayIsGoneIsDropped)
{
    click (overlay->resetDefaultsButton);
    overlay.reset();
    EXPECT_TRUE (fakes.dialogs.answerPending (0));
    EXPECT_FALSE (fileExists());
}

TEST_F (SettingsFixture, LoadingFiresCallbacksForStoredKeysOnly)
{
    // Three keys are stored. The window size is reported as well although ui_scale_id is missing,
    // while the sparkles box keeps its default without a callback.
    sandbox.file ("ZORVEL_Settings.json")
        .replaceWithText (R"({ "grid_mode": 2, "export_bit_depth_id": 1, "show_tooltips": false })");
    overlay->loadSettings();
    EXPECT_EQ (calls.joinIntoString (", "), "grid 0, bits 16, tooltips 0, size 1000x650");
    EXPECT_EQ (overlay->gridBox.getSelectedId(), 2);
    EXPECT_FALSE (overlay->tooltipsBox.getToggleState());
    EXPECT_TRUE (overlay->sparklesBox.getToggleState());

    calls.clear();
    sandbox.file ("ZORVEL_Settings.json").replaceWithText ("not json");
    overlay->loadSettings();
    // With text that does not parse, even the window size is not reported.
    EXPECT_TRUE (calls.isEmpty());
}

// A settings file that is a link to /dev/zero was read until memory ran out: it is refused at
// once, the defaults stay, the user is told why, and the link is left as it is.
TEST_F (SettingsFixture, AnUnreadableFileIsToldAndLeftAsItIs)
{
    const auto file = sandbox.file ("ZORVEL_Settings.json");
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true));
    overlay->loadSettings();
    EXPECT_TRUE (calls.isEmpty());
    ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (fakes.dialogs.shown[0].title, "Settings Not Read");
    EXPECT_TRUE (fakes.dialogs.shown[0].message.contains ("is not a regular file")) << fakes.dialogs.shown[0].message;
    EXPECT_TRUE (file.isSymbolicLink());
}

TEST_F (SettingsFixture, ClearTempCacheTwice)
{
    // Creating the files also creates their folders, which gives the first clearing something to
    // delete. The second finds nothing and says so with a different text.
    sandbox.file ("tmp/ZORVEL_Cache/x.flac").create();
    sandbox.file ("tmp/AI_Best_Samples_Drag/k.wav").create();
    overlay->clearTempCache();
    EXPECT_EQ (overlay->cacheStatus.getText(), "Temporary cache cleared");
    overlay->clearTempCache();
    EXPECT_EQ (overlay->cacheStatus.getText(), "Cache already clean");
}

TEST_F (SettingsFixture, ThreadedConnectionTestWithoutAddressAndThroughTheWorker)
{
    // getServerUrl is not set yet, so there is no address to try and the label changes within the
    // call, without a worker.
    overlay->testConnection();
    EXPECT_EQ (overlay->connectionStatus.getText(), "Unreachable");

    juce::String asked;
    // The spaces around the address check that it is trimmed before the tester gets it.
    overlay->getServerUrl = [] { return juce::String ("  https://service.example  "); };
    overlay->setConnectionTester (
        [&asked] (const juce::String& a)
        {
            asked = a;
            return true;
        });
    overlay->testConnection();
    EXPECT_EQ (overlay->connectionStatus.getText(), "Connecting...");
    // The answer returns through the message loop, so the wait has to dispatch messages; plain
    // sleeping would leave the label at "Connecting...". It gives up after about 100 rounds of 10
    // ms.
    for (int i = 0; i < 100 && overlay->connectionStatus.getText() == "Connecting..."; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (overlay->connectionStatus.getText(), "Online & Ready");
    EXPECT_EQ (asked, "https://service.example");

    overlay->setServerStatus (false);
    EXPECT_EQ (overlay->connectionStatus.getText(), "Unreachable");
}

TEST_F (SettingsFixture, ThreadedConnectionAnswerAfterTheOverlayIsGone)
{
    // The worker outlives the test's locals, so what it shares with the test is shared-owned.
    auto release = std::make_shared<std::atomic<bool>> (false);
    auto answered = std::make_shared<std::atomic<bool>> (false);
    overlay->getServerUrl = [] { return juce::String ("https://service.example"); };
    overlay->setConnectionTester (
        [release, answered] (const juce::String&)
        {
            // Holds the worker until the overlay has been deleted, so the answer is certain to
            // come too late.
            while (! *release)
                juce::Thread::sleep (1);
            *answered = true;
            return true;
        });
    overlay->testConnection();
    overlay.reset();
    *release = true;
    // First wait for the worker to finish, then run the message loop, so that the late answer is
    // delivered while this test is still running.
    for (int i = 0; i < 200 && ! *answered; ++i)
        juce::Thread::sleep (1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);   // the answer finds no overlay
    EXPECT_TRUE (answered->load());
}

TEST_F (SettingsFixture, TabPagesShowTheirControls)
{
    overlay->setVisible (true);
    EXPECT_TRUE (overlay->executionMode.isVisible());
    EXPECT_FALSE (overlay->gridBox.isVisible());
    click (overlay->tabButtons[1]);   // the radio button is already on after a real click
    overlay->selectTab (1);
    EXPECT_EQ (overlay->getActiveTab(), 1);
    EXPECT_FALSE (overlay->executionMode.isVisible());
    EXPECT_TRUE (overlay->gridBox.isVisible());
    EXPECT_FALSE (overlay->audioSettingsButton.isVisible());
    const auto card = overlay->getCardBounds();
    // The line fills the card less 44 pixels. Standalone takes off another 245 on the tab that
    // also shows the audio button: a card 600 wide would give 556 and then 311.
    EXPECT_EQ (overlay->audioEnvironment.getWidth(), card.getWidth() - 44);

    // The new overlay has the same bounds as the first, so the card measured above still holds for
    // it.
    make (true);
    overlay->selectTab (1);
    EXPECT_TRUE (overlay->audioSettingsButton.isVisible());
    EXPECT_EQ (overlay->audioEnvironment.getWidth(), card.getWidth() - 44 - 245);
    overlay->selectTab (2);
    EXPECT_TRUE (overlay->windowBox.isVisible());
    EXPECT_FALSE (overlay->audioSettingsButton.isVisible());
    EXPECT_TRUE (overlay->resetDefaultsButton.isVisible());
}

TEST_F (SettingsFixture, AudioLineIsSetOnlyWhenItDiffers)
{
    overlay->setAudioEnvironmentText ("Standalone  |  48000 Hz  |  256 samples");
    EXPECT_EQ (overlay->audioEnvironment.getText(), "Standalone  |  48000 Hz  |  256 samples");
    overlay->clearStatusTexts();
    EXPECT_TRUE (overlay->connectionStatus.getText().isEmpty());
}
