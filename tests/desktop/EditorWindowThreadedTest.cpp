// The editor in real windows on a display with a window manager (scripts/with-display),
// opened and closed while the audio thread keeps rendering.
#include "editor/TessikAudioProcessorEditor.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace
{
// Tells only whether the variable is set, not whether the display can be opened.
bool haveDisplay()
{
    return std::getenv ("DISPLAY") != nullptr;
}

void pump (int ms)
{
    // Window events and posted messages are handled only while this loop runs, so the tests call
    // it after each step that needs them.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// The host's side of one open view: a desktop window holding the editor as its content.
class HostWindow : public juce::DocumentWindow
{
public:
    explicit HostWindow (juce::AudioProcessorEditor* editorToShow)
        : juce::DocumentWindow ("ZORVEL host", juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
        // Non-owned leaves deleting the editor to the test. The second argument makes the window
        // take its size from the editor and follow it when it changes.
        setContentNonOwned (editorToShow, true);
        setTopLeftPosition (40, 40);
        setVisible (true);
    }
    // The test decides when the window goes, so a press on the close button does nothing.
    void closeButtonPressed() override {}
};
}

TEST (EditorWindowThreaded, OpensAndClosesThreeTimesWhileTheAudioThreadRuns)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display (scripts/with-display)";

    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (44100.0, 256);
    processor.prepareToPlay (44100.0, 256);
    const auto stem = sandbox.file ("drums.wav");
    ASSERT_TRUE (TestAudio::write (stem, TestAudio::sine (110.0, 2.0, 44100.0), 44100.0));
    ASSERT_TRUE (processor.loadStems (stem.getFullPathName(), {}, {}, {}));

    std::atomic<bool> running{ true };
    // The thread uses processor and running by reference, so it has to be joined before either
    // goes away. A block of 256 frames lasts about 5.8 ms at 44100 Hz and the pause is 2 ms, so
    // blocks can come faster than in real time.
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            while (running.load())
            {
                processor.processBlock (buffer, midi);
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            }
        });

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        // This hands back the active editor if there still is one, so a round gets a new editor
        // only because the round before took its own down completely.
        auto* editor = dynamic_cast<TessikAudioProcessorEditor*> (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        {
            // The inner scope destroys the window before the editor it shows is deleted.
            HostWindow window (editor);
            pump (400);
            EXPECT_TRUE (editor->isShowing());
            EXPECT_EQ (editor->getWidth(), 1000);
            EXPECT_EQ (editor->getHeight(), 650);

            // Play on the summary and switch tabs while the window is up.
            editor->getModel().setScreen (EditorScreen::results);
            editor->updateControlsForState();
            editor->playPressed();
            pump (100);
            // The rounds select tabs 1, 2 and 1.
            editor->selectTab (tabFromInt (1 + round % 2));
            pump (100);

            // Size limits hold whatever the host asks for.
            auto* constrainer = editor->getConstrainer();
            // The last two flags say that the bottom and right edges are being dragged. A request
            // for 400 by 300 is raised to the minimum of 1000 by 650.
            constrainer->setBoundsForComponent (editor, { 0, 0, 400, 300 }, false, false, true, true);
            EXPECT_EQ (editor->getWidth(), 1000);
            EXPECT_EQ (editor->getHeight(), 650);
            // Too large a request is cut to 2500 by 1500.
            constrainer->setBoundsForComponent (editor, { 0, 0, 3000, 2000 }, false, false, true, true);
            EXPECT_EQ (editor->getWidth(), 2500);
            EXPECT_EQ (editor->getHeight(), 1500);
            // This size lies between the limits, so the width must come through unchanged.
            constrainer->setBoundsForComponent (editor, { 0, 0, 1312, 938 }, false, false, true, true);
            EXPECT_EQ (editor->getWidth(), 1312);
            pump (100);

            // Detaches the editor, so the window holds no pointer to it when it is destroyed.
            window.clearContentComponent();
        }
        // The processor must forget its active editor before the delete, or the next round would
        // be given a dangling pointer.
        processor.editorBeingDeleted (editor);
        delete editor;
        pump (50);
        EXPECT_EQ (TessikAudioProcessorEditor::liveInstanceCount(), 0);
        // Play was pressed in this round, so closing the editor must also have stopped the
        // transport.
        EXPECT_FALSE (processor.isTransportPlaying());
    }

    // The flag ends the loop and the join waits for the block in progress, so no processBlock call
    // can overlap releaseResources.
    running = false;
    audio.join();
    processor.releaseResources();
}
