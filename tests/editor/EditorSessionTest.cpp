// The session text between the processor and the editor it creates, as a host drives it.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/QuitRequest.h"
#include "core/LibraryLocation.h"
#include "support/FakeEditorServices.h"
#include "support/FifoFixture.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// Wraps the session JSON in the XML and binary form that setStateInformation takes, so the tests
// deliver a session by the same route as a host.
juce::MemoryBlock hostState (const SessionKeys& keys)
{
    juce::XmlElement xml ("ZORVEL_STATE");
    xml.setAttribute ("version", 1);
    xml.setAttribute ("session_json", keys.toJson ({}));
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

// Changes a single field from its default; the tests then recognise a restored session by the
// metronome's volume.
SessionKeys metronomeSession (double volume)
{
    SessionKeys k;
    k.metronomeVol = volume;
    return k;
}

// Closes the view the way the framework's wrapper does: the processor first forgets it.
struct CloseView
{
    void operator() (juce::AudioProcessorEditor* e) const
    {
        // unique_ptr does not call its deleter for null, so this matters only for a direct call.
        if (e == nullptr)
            return;
        // JUCE's editor destructor asserts in debug builds that the processor no longer names it
        // as the active editor, so this has to come before the delete.
        e->processor.editorBeingDeleted (e);
        delete e;
    }
};

using OpenView = std::unique_ptr<TessikAudioProcessorEditor, CloseView>;

// The caller owns the result and should put it in an OpenView. While a view is open,
// createEditorIfNeeded returns that same one, so two OpenViews must not be filled from one
// processor at a time. Null means the processor's editor is of another type.
TessikAudioProcessorEditor* openEditor (TessikAudioProcessor& p)
{
    return dynamic_cast<TessikAudioProcessorEditor*> (p.createEditorIfNeeded());
}
}

TEST (EditorSession, CreateEditorMakesTheProgramsEditor)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor p;
    // Held by its base type first, so a failed cast below fails the test and the editor is still
    // closed properly.
    std::unique_ptr<juce::AudioProcessorEditor, CloseView> editor (p.createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<TessikAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 650);
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The smallest size equals the opening size, so the window can grow up to 2500 by 1500 but not
    // shrink below how it opens.
    EXPECT_EQ (constrainer->getMinimumWidth(), 1000);
    EXPECT_EQ (constrainer->getMinimumHeight(), 650);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2500);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1500);
}

TEST (EditorSession, ASessionDeliveredWhileTheEditorIsOpenIsAppliedOnce)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor p;
    OpenView editor (openEditor (p));
    ASSERT_NE (editor, nullptr);
    // Taken after opening, so the checks below count only what the delivery adds.
    const int before = editor->restoredSessionCount();

    const auto state = hostState (metronomeSession (2.5));
    p.setStateInformation (state.getData(), (int) state.getSize());
    // No timer tick has run yet: with a view open, the session is applied within
    // setStateInformation itself.
    EXPECT_EQ (editor->restoredSessionCount(), before + 1);
    EXPECT_DOUBLE_EQ (editor->getTransportBar().metronomeSlider().getValue(), 2.5);
    EXPECT_FLOAT_EQ (p.getMetronomeVolume(), 2.5f);

    // Ticks are called by hand because the timer also picks up pending sessions; a session already
    // applied must not be taken again.
    for (int i = 0; i < 5; ++i)
        editor->timerCallback();
    EXPECT_EQ (editor->restoredSessionCount(), before + 1);
    EXPECT_FALSE (p.isSessionRestorePending());
}

TEST (EditorSession, ASessionDeliveredBeforeTheEditorOpensIsAppliedOnce)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor p;
    const auto state = hostState (metronomeSession (0.4));
    p.setStateInformation (state.getData(), (int) state.getSize());
    // With no view to take it, the session waits in the processor.
    ASSERT_TRUE (p.isSessionRestorePending());

    OpenView editor (openEditor (p));
    // Opening the view applies the waiting session, before the first tick.
    EXPECT_EQ (editor->restoredSessionCount(), 1);
    EXPECT_DOUBLE_EQ (editor->getTransportBar().metronomeSlider().getValue(), 0.4);
    for (int i = 0; i < 5; ++i)
        editor->timerCallback();
    EXPECT_EQ (editor->restoredSessionCount(), 1);

    // A second delivery before the next tick is applied once as well.
    editor.reset();
    // The view is closed by now, so both deliveries reach a processor without an editor. The count
    // belongs to the editor, and the new one must show 1, not 2.
    p.setStateInformation (state.getData(), (int) state.getSize());
    p.setStateInformation (state.getData(), (int) state.getSize());
    editor.reset (openEditor (p));
    editor->timerCallback();
    EXPECT_EQ (editor->restoredSessionCount(), 1);
}

TEST (EditorSession, TheResultsViewComesBackForTheProcessorsOwnTrack)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor p;
    const auto folder = sandbox.file ("Full_Mixes/Song/track_01");
    folder.createDirectory();
    // An empty JSON object and 64 silent samples are enough here, since the test looks at the
    // state of the view and not at the results' content.
    folder.getChildFile ("analysis_data.json").replaceWithText ("{}");
    p.setLoadedTrackFolder (folder);
    juce::AudioBuffer<float> sample (1, 64);
    sample.clear();
    p.storeBestSample ("Kick", sample);

    SessionKeys k;
    k.appState = 4;
    k.activeTab = 1;
    k.activeSubTab = 1;
    // Names the same folder the processor has loaded; the next test names a missing one and ends
    // on the drop screen.
    k.projectFolder = folder.getFullPathName();
    k.visibleStart = 1.0;
    k.visibleEnd = 3.0;
    k.hasUnsavedEdits = true;
    const auto state = hostState (k);
    p.setStateInformation (state.getData(), (int) state.getSize());

    OpenView editor (openEditor (p));
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);
    EXPECT_EQ (editor->getModel().getTab(), EditorTab::editorExport);
    EXPECT_EQ (editor->getModel().getSubTab(), DrumSubTab::instrumentalMidi);
    EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleStart, 1.0);
    EXPECT_TRUE (editor->getModel().hasUnsavedEdits);
    EXPECT_TRUE (p.isDrumMode());
    EXPECT_TRUE (editor->getHeaderBar().tabButton (1).getToggleState());
    EXPECT_FALSE (editor->getWelcomePage().fullMixesTable().isVisible());

    // Closing and reopening the view keeps the screen.
    editor.reset();
    // The empty reset before this is needed. The argument is evaluated before the old editor is
    // deleted, so with the view still open openEditor would return that same editor.
    editor.reset (openEditor (p));
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::results);
    EXPECT_EQ (editor->getModel().getSubTab(), DrumSubTab::instrumentalMidi);
}

TEST (EditorSession, ResultsOfAnotherTrackAreNotShownOverThisOne)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor p;
    SessionKeys k;
    k.appState = 4;
    k.activeTab = 2;
    // This folder is never created and the processor has no track loaded, so there is nothing the
    // stored results could belong to.
    k.projectFolder = sandbox.file ("missing").getFullPathName();
    const auto state = hostState (k);
    p.setStateInformation (state.getData(), (int) state.getSize());
    OpenView editor (openEditor (p));
    EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::drop);
    // The stored tab 2 is not kept either; the view starts on the first tab.
    EXPECT_EQ (editor->getModel().getTab(), EditorTab::aiSummary);
}

// A project reopened in the host brings its track back from the folder (cold), and a view
// reopened on the live processor from the processor's audio (warm). Either way the window,
// playhead and tab of the session stay when the track's waveform arrives afterwards, and
// closing the view writes them back.
TEST (EditorSession, TheSessionsWindowStaysWhenTheWaveformArrives)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    FixtureTrackFolder fixture (LibraryLocation::getLibraryFolder());
    fixture.writeAll();
    TessikAudioProcessor p;

    SessionKeys k;
    k.appState = 4;
    k.activeTab = 1;
    k.projectFolder = fixture.folder().getFullPathName();
    k.visibleStart = 1.0;
    k.visibleEnd = 3.0;
    k.playheadPos = 2.5;
    const auto state = hostState (k);
    p.setStateInformation (state.getData(), (int) state.getSize());

    // The strings only label the trace; the passes differ by what the processor holds. The session
    // is delivered once, before the loop, so the second pass relies on what the first view wrote
    // back when it closed.
    for (const auto* path : { "cold", "warm" })
    {
        SCOPED_TRACE (path);
        OpenView editor (openEditor (p));
        ASSERT_EQ (editor->getModel().getScreen(), EditorScreen::results);
        ASSERT_EQ (editor->getModel().track.projectFolder, fixture.folder());
        // The track has to reach beyond 3.0, otherwise a window reset to the track's full length
        // could end where the session's does.
        ASSERT_GT (editor->getStemThumbnails()[0]->getTotalLength(), 3.0);

        // Calls by hand what the thumbnail's change message would trigger, at the moment a window
        // could be reset to the whole track.
        editor->changeListenerCallback (editor->getStemThumbnails()[0].get());
        for (int i = 0; i < 3; ++i)
            editor->timerCallback();
        EXPECT_EQ (editor->getModel().getTab(), EditorTab::editorExport);
        EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleStart, 1.0);
        EXPECT_DOUBLE_EQ (editor->getModel().timeline.visibleEnd, 3.0);
        EXPECT_DOUBLE_EQ (editor->getModel().timeline.playheadPos, 2.5);

        // Closing the view writes the session, so the JSON is read only afterwards.
        editor.reset();
        const auto written = SessionKeys::fromVar (SessionKeys::parse (p.getSessionJson()), {});
        EXPECT_EQ (written.activeTab, 1);
        EXPECT_DOUBLE_EQ (written.visibleStart, 1.0);
        EXPECT_DOUBLE_EQ (written.visibleEnd, 3.0);
        EXPECT_DOUBLE_EQ (written.playheadPos, 2.5);
        // The processor keeps the track's audio, so the next view takes the warm path.
        EXPECT_EQ (p.getLoadedTrackFolder(), fixture.folder());
        EXPECT_GT (p.getReferenceAudio().getNumSamples(), 0);
    }
}

TEST (QuitRequest, ConfirmsAtOnceWithoutAnEditorOfTheProgram)
{
    int confirmed = 0, cancelled = 0;
    requestQuit (
        nullptr, [&] { ++confirmed; }, [&] { ++cancelled; });
    // No message loop has run, so the callback must have been called inside requestQuit.
    EXPECT_EQ (confirmed, 1);

    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor p;
    requestQuit (
        &p, [&] { ++confirmed; }, [&] { ++cancelled; });   // no view open
    // The counters carry on from the first call, so one more confirmation makes 2.
    EXPECT_EQ (confirmed, 2);
    EXPECT_EQ (cancelled, 0);
}

TEST (QuitRequest, AnOpenEditorWithUnsavedEditsAsksFirst)
{
    // The prompt is looked for among the windows on the desktop, which on Linux needs a running X
    // server.
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (scripts/with-display)";
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor p;
    OpenView editor (openEditor (p));
    editor->getModel().setScreen (EditorScreen::results);
    editor->getModel().hasUnsavedEdits = true;

    int confirmed = 0, cancelled = 0;
    requestQuit (
        &p, [&] { ++confirmed; }, [&] { ++cancelled; });
    // Neither callback may run before the user has answered.
    EXPECT_EQ (confirmed + cancelled, 0);   // the prompt is on its way

    // The real prompt: Escape takes its last button, "Cancel".
    juce::AlertWindow* box = nullptr;
    // The prompt opens asynchronously, so this waits up to 50 rounds of 20 ms, about one second,
    // and stops as soon as a box is found.
    for (int i = 0; i < 50 && box == nullptr; ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        for (int c = juce::Desktop::getInstance().getNumComponents(); --c >= 0;)
            if (auto* w = dynamic_cast<juce::AlertWindow*> (juce::Desktop::getInstance().getComponent (c)))
                box = w;
    }
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getName(), "Unsaved Changes");
    // The call through Component is virtual and still reaches AlertWindow's own key handling.
    static_cast<juce::Component*> (box)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // The answer also comes back through the message loop, with the same limit of about a second.
    for (int i = 0; i < 50 && cancelled == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (confirmed, 0);
    EXPECT_EQ (cancelled, 1);
}

// A saved session naming a FIFO as its audio file blocked the message thread on the open,
// and a WAV whose header claims 4 GB ran the peak scan over samples the file does not hold
// for minutes. The FIFO is reported and the screen stays; the WAV comes back with the
// samples it holds.
TEST (EditorSession, ASessionsAudioFileIsOpenedOnlyAsTheRegularFileItIs)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    FifoFixture fifo (sandbox.file ("song.wav"));
    ASSERT_TRUE (fifo.ok());

    const auto wav = sandbox.file ("claims4gb.wav");
    ASSERT_TRUE (TestAudio::write (wav, TestAudio::sine (220.0, 0.5, 44100.0, 1, 0.3f), 44100.0, 16));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (wav.loadFileAsData (bytes));
    auto* b = static_cast<char*> (bytes.getData());
    // 4294967040 bytes, just under 4 GiB. At two bytes a sample that claims over two billion
    // samples, where the file holds 22050. Offset 4 is the size field of the RIFF header.
    const juce::uint32 huge = 0xFFFFFF00u;
    std::memcpy (b + 4, &huge, 4);
    // Starts behind the 12 bytes of "RIFF", size and "WAVE". The bound leaves room for a chunk's
    // four-byte name and four-byte length, so the write below stays inside the block.
    for (size_t i = 12; i + 8 <= bytes.getSize(); ++i)
        if (std::memcmp (b + i, "data", 4) == 0)
        {
            std::memcpy (b + i + 4, &huge, 4);
            break;
        }
    ASSERT_TRUE (wav.replaceWithData (bytes.getData(), bytes.getSize()));

    for (const auto& file : { fifo.getFile(), wav })
    {
        SCOPED_TRACE (file.getFileName());
        TessikAudioProcessor p;
        FakeEditorServices fakes;
        // Constructed directly and not through createEditorIfNeeded, so the processor does not
        // hold it as its active editor and the session stays pending until the tick below. The
        // processor and the fakes are declared first because they must outlive the editor.
        TessikAudioProcessorEditor editor (p, fakes.services());
        SessionKeys k;
        k.appState = 1;
        k.loadedFilePath = file.getFullPathName();
        const auto state = hostState (k);
        p.setStateInformation (state.getData(), (int) state.getSize());
        ASSERT_TRUE (p.isSessionRestorePending());

        {
            // Set up before the tick because the restore runs inside timerCallback; a blocking
            // open would otherwise hang the test. The inner scope ends the watch right after the
            // check.
            FifoFixture::Watchdog watchdog (fifo, std::chrono::seconds (20));
            editor.timerCallback();
            ASSERT_FALSE (watchdog.fired()) << "the restore blocked";
        }

        if (file == wav)
        {
            EXPECT_EQ (editor.getModel().getScreen(), EditorScreen::fileLoaded);
            EXPECT_EQ (editor.getModel().track.loadedFile, wav);
            // Half a second at 44100 Hz is 22050 samples, so the length comes from the data
            // present and not from the header's claim.
            EXPECT_NEAR (p.getReferenceAudio().getNumSamples(), 22050, 64);
            EXPECT_TRUE (fakes.dialogs.shown.empty());
        }
        else
        {
            EXPECT_EQ (editor.getModel().getScreen(), EditorScreen::drop);
            EXPECT_EQ (editor.getModel().track.loadedFile, juce::File());
            // Exactly one message, naming the full path, tells the user which file was refused.
            ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
            EXPECT_EQ (fakes.dialogs.shown[0].title, "Cannot Restore Session");
            EXPECT_TRUE (fakes.dialogs.shown[0].message.contains (file.getFullPathName()));
        }
    }
}

// The extractor's form and the hit it showed come back with the host's project.
TEST (EditorSession, TheExtractorsModeAndHitComeBackWithTheSession)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    FixtureTrackFolder fixture (LibraryLocation::getLibraryFolder());
    fixture.writeAll();

    juce::MemoryBlock saved;
    {
        TessikAudioProcessor p;
        OpenView editor (openEditor (p));
        ASSERT_NE (editor, nullptr);
        ASSERT_TRUE (editor->loadTrackFolder (fixture.folder()));
        editor->selectTab (EditorTab::sampleExtractor);
        ASSERT_NE (editor->getExtractorPanel(), nullptr);
        auto& panel = *editor->getExtractorPanel();
        const auto click = [] (juce::Button& b)
        {
            // The click is only posted, so the loop runs after each one; the next press then
            // starts from the hit the last one reached.
            b.triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        };
        click (editor->getExtractorEditorExportButton());
        ASSERT_EQ (panel.mode, 1);
        // Three presses lead from hit 0 to hit 3, which exists only if there are at least four.
        ASSERT_GE (panel.hitBrowser().numHits(), 4);
        for (int i = 0; i < 3; ++i)
            click (panel.nextHitButton);
        ASSERT_EQ (panel.hitBrowser().getCurrentHit(), 3);
        editor.reset();
        // Saved after the view has closed, since closing writes the panel's state into the
        // processor.
        p.getStateInformation (saved);
    }

    // A new processor, so the mode and the hit can only have come through the saved block.
    TessikAudioProcessor p;
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    OpenView editor (openEditor (p));
    ASSERT_NE (editor, nullptr);
    ASSERT_EQ (editor->getModel().getTab(), EditorTab::sampleExtractor);
    ASSERT_NE (editor->getExtractorPanel(), nullptr);
    EXPECT_EQ (editor->getExtractorPanel()->mode, 1);
    EXPECT_TRUE (editor->getExtractorEditorExportButton().getToggleState());
    EXPECT_TRUE (editor->getExtractorPanel()->instrumentCombo.isVisible());
    EXPECT_EQ (editor->getExtractorPanel()->hitBrowser().getCurrentHit(), 3);
    // Hits are indexed from zero but labelled from one, so index 3 reads as 4.
    EXPECT_TRUE (editor->getExtractorPanel()->hitLabel.getText().contains ("4"))
        << editor->getExtractorPanel()->hitLabel.getText();
}
