// The editor itself: a WAV dropped through filesDropped leads to the mode cards, and the
// screens as the painter draws them inside the real editor.
#include "editor/TessikAudioProcessorEditor.h"
#include "cloud/PrivateTempFolders.h"
#include "support/FakeEditorServices.h"
#include "support/Snapshots.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// Writes a stereo 44.1 kHz file of short hits over a quiet 60 Hz tone into the sandbox, so the
// waveform has something to draw between the hits as well.
juce::File makeWav (const TestSandbox& sandbox, const juce::String& name, double seconds)
{
    const auto file = sandbox.file (name);
    auto audio = TestAudio::hits ({ 0.25, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25 }, seconds, 44100.0, 0.8f, 0.06, 2, 3);
    const auto bass = TestAudio::sine (60.0, seconds, 44100.0, 2, 0.3f);
    // Both buffers are made from the same length and rate; the tone must have at least as many
    // samples as the hits it is added to.
    for (int c = 0; c < 2; ++c)
        audio.addFrom (c, 0, bass, c, 0, audio.getNumSamples());
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE (TestAudio::write (file, audio, 44100.0));
    return file;
}

// An analysis whose jobs run nowhere, taken to the point where the service answered the
// status with this progress (its driver starts nothing, so nothing leaves the process).
std::unique_ptr<AnalysisSession> sessionReporting (const juce::File& source, float progress)
{
    auto session = std::make_unique<AnalysisSession> (AnalysisSession::Driver{});
    AnalysisSession::Inputs in;
    in.sourceFile = source;
    in.trimEnd = 20.0;
    in.service = ServiceConfig::make ("http://127.0.0.1:1");
    EXPECT_FALSE (session->start (in, 30.0, 1000).has_value());
    // Read after start, so that both events below carry the generation of this run.
    const auto g = session->getGeneration();
    // The events are handed in by direct calls, in the order of a run: first the upload's result,
    // then the answer to a status poll. The session takes its progress from the JSON body of the
    // second.
    session->onUploadEvent (g, { UploadJobEvent::Kind::processResult, 200, "abcd1234_Song" });
    StatusPollResult answer;
    answer.status = 200;
    answer.body = R"({"progress": )" + juce::String (progress) + "}";
    session->onPollResult (g, answer);
    EXPECT_FLOAT_EQ (session->getProgress(), progress);
    return session;
}

// Lets the thumbnail read the file and the band overview post its result.
void pumpUntil (const std::function<bool()>& done, int timeoutMs = 5000)
{
    // Running out of time is not reported: the function just returns. A caller that depends on the
    // condition has to check it again afterwards.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    // The condition is tested before the first slice, so a result that is already there costs no
    // wait. The 20 ms slices let queued messages run on this thread, where the asynchronous
    // results are delivered.
    while (! done() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
}

TEST (EditorDrop, AWavDroppedOnTheWelcomeScreenShowsTheModeCards)
{
    TestSandbox sandbox;
    // The home folder is switched before the processor and editor are built, so their constructors
    // already see the sandbox. Locals are destroyed in reverse order, so the editor goes before
    // the fakes and the processor it was given, and the sandbox goes last.
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    const auto wav = makeWav (sandbox, "Drop Me.wav", 4.0);

    ASSERT_EQ (editor.getModel().getScreen(), EditorScreen::drop);
    EXPECT_TRUE (editor.isInterestedInFileDrag ({ wav.getFullPathName() }));
    editor.filesDropped ({ wav.getFullPathName() }, 500, 300);

    EXPECT_EQ (editor.getModel().getScreen(), EditorScreen::fileLoaded);
    EXPECT_EQ (editor.getModel().track.loadedFile, wav);
    // Checked before any message has run, so the 4 seconds must be known from the drop itself and
    // not from the thumbnail, which loads later.
    EXPECT_NEAR (editor.getModel().timeline.trimEnd, 4.0, 1e-6);
    EXPECT_NEAR (editor.getModel().timeline.visibleEnd, 4.0, 1e-6);
    EXPECT_TRUE (fakes.dialogs.shown.empty());
    // Two results arrive separately, the thumbnail and the band overview. A snapshot taken earlier
    // could miss the waveform.
    pumpUntil (
        [&]
        { return editor.getStemThumbnails()[0]->isFullyLoaded() && editor.getSurface().waveformOverview.isReady(); });
    ASSERT_TRUE (editor.getStemThumbnails()[0]->isFullyLoaded());

    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    Snapshots::write ("editor", "drop-to-mode-cards", image);
    const auto& l = editor.currentLayout();
    ASSERT_FALSE (l.fullMixCardButton.isEmpty());
    ASSERT_FALSE (l.drumsOnlyCardButton.isEmpty());
    // The rectangles are shrunk before looking for ink, so that a frame along the card's edge does
    // not count as its text.
    EXPECT_TRUE (Snapshots::hasInk (image, l.fullMixCardButton.reduced (20, 10), 60));     // "FULL MIX ANALYSIS"
    EXPECT_TRUE (Snapshots::hasInk (image, l.drumsOnlyCardButton.reduced (20, 10), 60));   // "DIRECT DRUM ANALYSIS"
    EXPECT_TRUE (Snapshots::hasInk (image, l.waveformBody.reduced (30, 10), 60));   // the dropped file's waveform
    EXPECT_EQ (editor.getSurface().painter.getWaveformView().getSourceImageBuilds() > 0, true);

    // The progress and results screens ignore a drop.
    for (int state : { 3, 4 })
    {
        editor.getModel().setScreen (screenFromInt (state));
        EXPECT_FALSE (editor.isInterestedInFileDrag ({ wav.getFullPathName() }));
        // A different file is used on purpose: dropping the first one again would leave loadedFile
        // the same even if the drop were accepted.
        const auto other = makeWav (sandbox, "Other " + juce::String (state) + ".wav", 2.0);
        // Called although isInterestedInFileDrag has just said no, so filesDropped has to turn the
        // file away by itself.
        editor.filesDropped ({ other.getFullPathName() }, 10, 10);
        EXPECT_EQ (screenToInt (editor.getModel().getScreen()), state);
        EXPECT_EQ (editor.getModel().track.loadedFile, wav);
    }
}

TEST (EditorDrop, TheRoadFromTheDropToTheProgressScreenAsTheEditorPaintsIt)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    const auto wav = makeWav (sandbox, "Road Test.wav", 6.0);
    const auto welcome = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    Snapshots::write ("editor", "road-0-welcome", welcome);
    EXPECT_TRUE (Snapshots::hasInk (welcome, { 35, 50, 200, 16 }));   // HOW TO USE

    editor.filesDropped ({ wav.getFullPathName() }, 0, 0);
    pumpUntil (
        [&]
        { return editor.getStemThumbnails()[0]->isFullyLoaded() && editor.getSurface().waveformOverview.isReady(); });
    // Moved after the wait, with the 6 second file already loaded, so the next snapshot draws the
    // handles at 1 and 5 seconds.
    editor.getModel().timeline.trimStart = 1.0;
    editor.getModel().timeline.trimEnd = 5.0;
    // Stands in for a mouse over the end handle, so the snapshot includes its hover look.
    editor.getSurface().trimEndHovered = true;
    Snapshots::write ("editor", "road-1-mode-cards",
                      editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f));

    editor.chooseAudioType ("DRUMS_ONLY");
    // Everything below draws the start button, which belongs to this screen, so the test stops
    // here if the choice did not lead to it.
    ASSERT_EQ (editor.getModel().getScreen(), EditorScreen::modeChosen);
    const auto start = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    Snapshots::write ("editor", "road-2-start", start);
    EXPECT_TRUE (Snapshots::hasInk (start, editor.currentLayout().startAnalysisButton.reduced (20, 8), 60));

    // The analysis is not really started: the screen is set by hand and a prepared session is put
    // in its place.
    editor.getModel().setScreen (EditorScreen::analysing);
    editor.adoptAnalysisSession (sessionReporting (wav, 0.6f));
    // The displayed progress is kept apart from the session's own. Left alone, the card would
    // still read 0% although the session reports 0.6.
    editor.setDisplayedProgress (0.6f);
    // Setting the screen on the model does not go through the controls, so they are brought in
    // line before the snapshot.
    editor.updateControlsForState();
    const auto progress = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    Snapshots::write ("editor", "road-3-analysing", progress);
    const auto& l = editor.currentLayout();
    // The card has no rectangle of its own in the layout; its bounds are worked out from the
    // panels around it and the editor's height.
    const auto card = EditorPaintRules::analysisCardBounds (l.content, l.libraryPanel, editor.getHeight(),
                                                            l.transportPanel, l.headerRow);
    EXPECT_TRUE (Snapshots::hasInk (progress, card.toNearestInt().reduced (30, 20), 60));
}

TEST (EditorDrop, ATextFileNamedWavIsRefusedAndThePreviousFileKept)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    const auto wav = makeWav (sandbox, "Good.wav", 3.0);
    editor.filesDropped ({ wav.getFullPathName() }, 0, 0);
    ASSERT_EQ (editor.getModel().getScreen(), EditorScreen::fileLoaded);

    const auto fake = sandbox.file ("Notes.wav");
    // The extension is accepted but the content cannot be read as audio, so the refusal has to
    // come from opening the file.
    fake.replaceWithText ("not audio");
    editor.filesDropped ({ fake.getFullPathName() }, 0, 0);
    // The count is asserted first because the next lines index into the list.
    ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (fakes.dialogs.shown[0].title, "Unsupported Audio File");
    EXPECT_EQ (fakes.dialogs.shown[0].message,
               "Could not read \"Notes.wav\". Please select a valid audio file (WAV, MP3, AIFF, FLAC, M4A, OGG, AAC).");
    EXPECT_EQ (editor.getModel().track.loadedFile, wav);

    // The chooser: song.opus is refused by its extension; an upper-case .WAV is taken.
    const auto opus = sandbox.file ("song.opus");
    opus.replaceWithText ("x");
    editor.importChosenAudioFile (opus);
    // The list keeps the earlier dialog, so the second refusal makes two. Its different title
    // shows that the extension was judged, not the content, which is no audio either.
    ASSERT_EQ (fakes.dialogs.shown.size(), 2u);
    EXPECT_EQ (fakes.dialogs.shown[1].title, "Unsupported File Type");
    const auto upper = makeWav (sandbox, "song.WAV", 2.0);
    editor.importChosenAudioFile (upper);
    EXPECT_EQ (editor.getModel().track.loadedFile, upper);
}

TEST (EditorDrop, AnUploadCopyIsDeletedOnlyFromTheRealCacheFolder)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    const auto wav = makeWav (sandbox, "Song.wav", 2.0);

    // The folder is named like a cache but lies among the user's own files, so a check by folder
    // name alone would delete the user's audio.
    const auto usersFile = sandbox.file ("Beats/ZORVEL_Cache/Source.wav");
    usersFile.getParentDirectory().createDirectory();
    usersFile.replaceWithText ("the user's audio");
    editor.setTempUploadFile (usersFile);
    editor.filesDropped ({ wav.getFullPathName() }, 0, 0);
    EXPECT_TRUE (usersFile.existsAsFile());
    // The editor forgets the path even though it leaves the file in place, so no later drop can
    // come back to it.
    EXPECT_EQ (editor.getTempUploadFile(), juce::File());

    const auto own = PrivateTempFolders::newCacheFile (".flac");
    // Writing the text creates the file; without it the last check would pass with nothing ever
    // deleted.
    own.replaceWithText ("upload copy");
    editor.setTempUploadFile (own);
    // The first drop has moved the editor on, so it is put back to the welcome screen. The same
    // WAV is dropped again, so the clean-up has to happen even when the loaded file does not
    // change.
    editor.getModel().setScreen (EditorScreen::drop);
    editor.filesDropped ({ wav.getFullPathName() }, 0, 0);
    EXPECT_FALSE (own.existsAsFile());
}

TEST (EditorDrop, WheelAndKeysOverTheRealEditor)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    const auto wav = makeWav (sandbox, "Long.wav", 8.0);
    editor.filesDropped ({ wav.getFullPathName() }, 0, 0);
    // Only the thumbnail is awaited, since nothing here looks at the painted overview.
    pumpUntil ([&] { return editor.getStemThumbnails()[0]->isFullyLoaded(); });

    const auto w = editor.currentLayout().waveformBody;
    ASSERT_FALSE (w.isEmpty());
    // Builds a wheel event at a point in editor coordinates, with the editor as both target and
    // source. The handler is called directly, so the point must lie in the waveform for the zoom
    // to apply.
    const auto at = [&] (juce::Point<float> p)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &editor, &editor, now, p, now, 1, false);
    };
    const auto centre = w.getCentre().toFloat();
    editor.mouseWheelMove (at (centre), { 0.3f, 0.0f, false, false, false });   // sideways only: no zoom
    EXPECT_NEAR (editor.getModel().timeline.visibleEnd - editor.getModel().timeline.visibleStart, 8.0, 1e-9);
    // A vertical turn of 0.5 narrows the view from 8.0 to 6.8 seconds, which is 85 percent of it.
    editor.mouseWheelMove (at (centre), { 0.0f, 0.5f, false, false, false });
    EXPECT_NEAR (editor.getModel().timeline.visibleEnd - editor.getModel().timeline.visibleStart, 6.8, 1e-9);
    // The overview bar must show the new range as soon as the wheel call returns, with no message
    // run in between.
    EXPECT_NEAR (editor.getOverviewBar().getGeometry().viewEnd - editor.getOverviewBar().getGeometry().viewStart, 6.8,
                 1e-9);

    // The command modifier is Cmd on macOS and Ctrl elsewhere. The fake chooser only notes its
    // title, so no window opens and the test does not block.
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('o', juce::ModifierKeys::commandModifier, 'o')));
    ASSERT_EQ (fakes.choosers.titles.size(), 1);
    EXPECT_EQ (fakes.choosers.titles[0], "Select an Audio File...");
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress (juce::KeyPress::F1Key)));
    ASSERT_EQ (fakes.urls.opened.size(), 1);
    EXPECT_TRUE (fakes.urls.opened[0].endsWith ("/how-to-use"));
    // A key the editor has no use for must return false, so that it can be passed on to whoever
    // else handles keys.
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress ('q', {}, 'q')));
}

TEST (EditorDrop, ATrimDraggedBeforeTheWaveformArrivesIsKept)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    editor.setSize (1000, 650);
    const auto wav = makeWav (sandbox, "Trim Me.wav", 4.0);
    editor.filesDropped ({ wav.getFullPathName() }, 0, 0);
    ASSERT_EQ (editor.getModel().getScreen(), EditorScreen::fileLoaded);

    // What a drag of the start handle leaves behind, before the thumbnail has read the file.
    editor.getModel().timeline.trimStart = 1.0;
    editor.getModel().timeline.trimEnd = 3.0;
    // None of the four values equals the full range of 0 to 4 seconds, so a reset to the whole
    // file would show in each of them.
    editor.getModel().timeline.visibleStart = 0.5;
    editor.getModel().timeline.visibleEnd = 3.5;
    // This flag marks the range as the user's own; it is set along with the values, before any
    // message has run since the drop.
    editor.getSurface().trimEditedByUser = true;

    pumpUntil ([&] { return editor.getStemThumbnails()[0]->isFullyLoaded(); });
    // Called by hand with the thumbnail as its source, so the test does not depend on whether the
    // wait above already delivered this notification. The range has to survive it either way.
    editor.changeListenerCallback (editor.getStemThumbnails()[0].get());
    EXPECT_DOUBLE_EQ (editor.getModel().timeline.trimStart, 1.0);
    EXPECT_DOUBLE_EQ (editor.getModel().timeline.trimEnd, 3.0);
    EXPECT_DOUBLE_EQ (editor.getModel().timeline.visibleStart, 0.5);
    EXPECT_DOUBLE_EQ (editor.getModel().timeline.visibleEnd, 3.5);
}

TEST (EditorDrop, TheProgressCardShowsWhatTheAnalysisReportsOnTheNextPaint)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    const auto wav = makeWav (sandbox, "Progress.wav", 4.0);
    editor.filesDropped ({ wav.getFullPathName() }, 0, 0);
    editor.chooseAudioType ("FULL_MIX");
    editor.getModel().setScreen (EditorScreen::analysing);
    editor.updateControlsForState();

    const auto& l = editor.currentLayout();
    const auto card = EditorPaintRules::analysisCardBounds (l.content, l.libraryPanel, editor.getHeight(),
                                                            l.transportPanel, l.headerRow)
                          .toNearestInt();
    // The two lines the card writes, from what the next paint reads.
    const auto shownText = [&]
    {
        const auto s = editor.paintState();
        return EditorPaintRules::progressLabel (s.analysisProgress, s.displayedProgress) + " | "
            + EditorPaintRules::statusLine (s.analysisProgress, s.displayedProgress);
    };
    // Limited to the card, so changes elsewhere in the editor cannot add to the pixel count.
    const auto shot = [&] { return editor.createComponentSnapshot (card, true, 1.0f); };

    // No session has been adopted yet, and the card shows that as a connection error.
    EXPECT_EQ (shownText(), "ERR | Connection error. Retrying...");
    const auto before = shot();

    // The service's answer reaches the card without a tick of the editor in between.
    editor.adoptAnalysisSession (sessionReporting (wav, 0.6f));
    // The session reports 0.6, but the displayed progress has not moved because no tick has run.
    // The card therefore leaves the error state at once and starts from 0%.
    EXPECT_EQ (shownText(), "0% | Preparing audio...");
    const auto after = shot();
    // Both images cover the same fixed rectangle, so they can be compared pixel by pixel.
    int differing = 0;
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x)
            differing += after.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 50) << "the card's text changed on the screen";

    // A cancelled analysis reports nothing again, and the card says so at once.
    editor.getAnalysisSession()->cancel();
    // The text is the same as before a session was adopted: on the card, a cancelled analysis and
    // none at all look alike.
    EXPECT_EQ (shownText(), "ERR | Connection error. Retrying...");
}
