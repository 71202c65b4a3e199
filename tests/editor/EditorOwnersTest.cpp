// What the editor shows of facts others own (the processor's transport, pattern player and
// metronome, the settings page's export depth): a change made elsewhere shows on the next
// frame, where the user looks for it.
#include "editor/TessikAudioProcessorEditor.h"
#include "support/ProcessorEditorFixture.h"
#include "support/TestAudio.h"
#include <gtest/gtest.h>

namespace
{
struct EditorOwners : ProcessorEditorFixture
{
    void prepareProcessor() override
    {
        const auto stem = sandbox.file ("drums.wav");
        ASSERT_TRUE (TestAudio::write (stem, TestAudio::sine (220.0, 4.0, 44100.0), 44100.0));
        ASSERT_TRUE (processor.loadStems (stem.getFullPathName(), {}, {}, {}));
    }

    void showResults (int tab)
    {
        editor->getModel().setScreen (EditorScreen::results);
        editor->getModel().setTab (tabFromInt (tab));
        editor->updateControlsForState();
    }

    juce::Image shotOf (juce::Rectangle<int> area) { return editor->createComponentSnapshot (area, true, 1.0f); }

    static int differing (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }
};
}

TEST_F (EditorOwners, TransportStartedElsewhereLightsPlayAndSpaceStopsIt)
{
    showResults (0);
    const auto area = editor->currentLayout().playButton;
    editor->timerCallback();
    ASSERT_FALSE (editor->getTransportBar().playButton().getToggleState());
    const auto stopped = shotOf (area);

    // The summary's audio loop starts the transport through its own binding to the processor.
    processor.setPlaying (true);
    editor->timerCallback();
    EXPECT_TRUE (editor->getTransportBar().playButton().getToggleState());
    EXPECT_GT (differing (stopped, shotOf (area)), 20) << "Play is lit on the screen";

    // Space stops what plays, as a press on the lit Play would.
    EXPECT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    pump (50);
    // The click flashes the button down until it has been drawn once and its timer ran.
    shotOf (area);
    pump (150);
    EXPECT_FALSE (processor.isTransportPlaying());
    editor->timerCallback();
    EXPECT_FALSE (editor->getTransportBar().playButton().getToggleState());
    EXPECT_EQ (differing (stopped, shotOf (area)), 0) << "Play is out again";
}

TEST_F (EditorOwners, TheSummaryGridShowsThePatternPlayersStep)
{
    showResults (0);
    const auto grid = editor->currentLayout().leftSummaryPanel;
    ASSERT_FALSE (grid.isEmpty());
    const auto idle = shotOf (grid);
    EXPECT_EQ (editor->paintState().playingStep, -1);

    processor.setPatternPlaying (true);
    processor.setPatternPosition (5.5);
    const auto s = editor->paintState();
    EXPECT_EQ (s.playingStep, 5);
    EXPECT_FLOAT_EQ (s.stepPhase, 0.5f);
    EXPECT_GT (differing (idle, shotOf (grid)), 20) << "the playing column is marked";

    processor.setPatternPlaying (false);
    EXPECT_EQ (editor->paintState().playingStep, -1);
    EXPECT_EQ (differing (idle, shotOf (grid)), 0);
}

TEST_F (EditorOwners, AnAuditionSilencesTheClicksAndKeepsTheMetronomeAsTheUserSetIt)
{
    showResults (2);
    editor->metronomePressed();
    ASSERT_TRUE (processor.isMetronomeOn());

    editor->startRegionAudition (0.5, 1.5, 0);
    EXPECT_FALSE (processor.isMetronomeOn());
    editor->timerCallback();
    EXPECT_TRUE (editor->getTransportBar().metronomeButton().getToggleState()) << "the user's metronome stays lit";
    editor->endRegionAudition();
    EXPECT_TRUE (processor.isMetronomeOn());

    // Switched off during an audition: its end keeps the clicks off.
    editor->startRegionAudition (0.5, 1.5, 0);
    editor->metronomePressed();
    editor->timerCallback();
    EXPECT_FALSE (editor->getTransportBar().metronomeButton().getToggleState());
    editor->endRegionAudition();
    EXPECT_FALSE (processor.isMetronomeOn());

    // Clicks switched on elsewhere light the button on the next frame.
    processor.setMetronome (true, { 0.5, 1.0 }, 0.0);
    editor->timerCallback();
    EXPECT_TRUE (editor->getTransportBar().metronomeButton().getToggleState());
    EXPECT_TRUE (editor->isMetronomeOn());
}

TEST_F (EditorOwners, TheInspectedHitIsWrittenAtTheDepthTheSettingsShow)
{
    auto& panel = *editor->getExtractorPanel();
    panel.hitAudio.setSize (1, 4410);
    for (int i = 0; i < panel.hitAudio.getNumSamples(); ++i)
        panel.hitAudio.setSample (0, i, 0.5f * std::sin ((float) i * 0.05f));
    panel.inspectedHitTime = 1.25;
    panel.hitStartFraction = 0.0;
    panel.hitEndFraction = 0.5;

    struct Case
    {
        int id, bits;
    };
    for (const auto c : { Case{ 1, 16 }, Case{ 3, 32 }, Case{ 2, 24 } })
    {
        SCOPED_TRACE (c.bits);
        editor->getOverlays().settings.exportBox.setSelectedId (c.id, juce::sendNotificationSync);
        const juce::File file (panel.getHitExportFile());
        ASSERT_TRUE (file.existsAsFile());
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (file.createInputStream().release(), true));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ ((int) reader->bitsPerSample, c.bits);
    }
}
