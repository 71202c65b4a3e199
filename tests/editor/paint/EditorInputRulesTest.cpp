/*
 * Checks how raw input (files, clicks, drags, keys, the wheel) becomes a decision, by calling free
 * functions with plain values and comparing the results. No editor is built, so the view state
 * travels as a number from 0 to 4, where 3 is the progress screen and 4 the results. Tests that
 * write audio or text files do so in a TestSandbox, and pressInput gives the waveform tests one
 * shared geometry in which 100 px are one second.
 */
#include "editor/paint/EditorInputRules.h"
#include "cloud/PrivateTempFolders.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

using namespace EditorInputRules;

TEST (EditorInputRules, FileDropByViewState)
{
    TestSandbox sandbox;
    const auto wav = sandbox.file ("loop.wav");
    // One letter is enough: acceptsDrop needs an existing file, not one that decodes. Decoding is
    // left to readableDuration.
    wav.replaceWithText ("x");
    const juce::StringArray one{ wav.getFullPathName() };
    const juce::StringArray missing{ sandbox.file ("gone.wav").getFullPathName() };
    const juce::StringArray folder{ sandbox.root().getFullPathName() };

    struct Case
    {
        int state;
        bool interested;
        bool accepts;
    };
    const Case cases[] = {
        { 0, true, true },   { 1, true, true },
        { 2, true, true },   { 3, false, false },   // progress screen: no highlight, the drop is ignored
        { 4, false, false },                        // results screen likewise
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (isInterestedInFileDrag (c.state), c.interested) << c.state;
        EXPECT_EQ (acceptsDrop (c.state, one), c.accepts) << c.state;
        // These refusals hold in all five states, so a missing file, a folder or an empty list is
        // turned down even where a real file is accepted.
        EXPECT_FALSE (acceptsDrop (c.state, missing));
        EXPECT_FALSE (acceptsDrop (c.state, folder));
        EXPECT_FALSE (acceptsDrop (c.state, {}));
    }
    // Only the first path counts.
    EXPECT_FALSE (acceptsDrop (0, { missing[0], wav.getFullPathName() }));
}

// The second argument is the applying flag and it wins over the state: state 4 marks edits with
// false and does not with true.
TEST (EditorInputRules, UnsavedEditsOnlyInTheResultsViewAndNeverWhileApplying)
{
    for (int state = 0; state <= 4; ++state)
    {
        EXPECT_EQ (marksUnsavedEdits (state, false), state == 4);
        EXPECT_FALSE (marksUnsavedEdits (state, true));
    }
}

TEST (EditorInputRules, ChooserExtensions)
{
    struct Case
    {
        const char* name;
        bool accepted;
    };
    // Case does not matter, and the name alone is judged, as no file is created here. A file
    // called wav has no dot, so its extension is empty and it is refused.
    const Case cases[] = {
        { "song.WAV", true }, { "song.wav", true },  { "song.aif", true },   { "song.aiff", true },
        { "song.Mp3", true }, { "song.flac", true }, { "song.m4a", true },   { "song.ogg", true },
        { "song.aac", true }, { "song.wma", true },  { "song.opus", false }, { "song.txt", false },
        { "song", false },    { "wav", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isChooserExtensionAccepted (juce::File ("/music").getChildFile (c.name)), c.accepted) << c.name;

    EXPECT_EQ (unsupportedAudioMessage (juce::File ("/music/notes.wav")),
               "Could not read \"notes.wav\". Please select a valid audio file (WAV, MP3, AIFF, FLAC, M4A, OGG, AAC).");
    EXPECT_EQ (unsupportedAudioTitle(), "Unsupported Audio File");
    EXPECT_EQ (unsupportedTypeTitle(), "Unsupported File Type");
}

TEST (EditorInputRules, DroppedFilesMustDecode)
{
    TestSandbox sandbox;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto wav = sandbox.file ("beat.wav");
    ASSERT_TRUE (TestAudio::write (wav, TestAudio::sine (100.0, 1.5, 48000.0), 48000.0));
    const auto text = sandbox.file ("notes.wav");   // a text file with an audio name
    text.replaceWithText ("not audio");
    const auto empty = sandbox.file ("empty.wav");
    // A proper file of two channels and no samples. It must give no value at all, not a duration
    // of 0.
    ASSERT_TRUE (TestAudio::write (empty, juce::AudioBuffer<float> (2, 0), 48000.0));

    // ASSERT, because the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE (readableDuration (formats, wav).has_value());
    EXPECT_NEAR (*readableDuration (formats, wav), 1.5, 1e-9);
    EXPECT_FALSE (readableDuration (formats, text).has_value());
    EXPECT_FALSE (readableDuration (formats, empty).has_value());
    EXPECT_FALSE (readableDuration (formats, sandbox.file ("missing.wav")).has_value());
}

TEST (EditorInputRules, ChosenFiles)
{
    TestSandbox sandbox;
    // song.opus has to exist so that its refusal comes from the type. The content is not audio,
    // and the action is chosen without decoding it.
    for (auto name : { "song.WAV", "song.aif", "song.opus" })
        sandbox.file (name).replaceWithText ("x");
    struct Case
    {
        const char* name;
        int state;
        ChosenFile action;
    };
    // State 4 has old results to clear before the drop, and state 3 ignores even a good file.
    // missing.wav has an accepted extension and state, so its absence alone makes it ignored.
    const Case cases[] = {
        { "song.WAV", 0, ChosenFile::drop },
        { "song.aif", 2, ChosenFile::drop },
        { "song.WAV", 4, ChosenFile::resetThenDrop },
        { "song.WAV", 3, ChosenFile::ignore },
        { "song.opus", 0, ChosenFile::unsupportedType },
        { "missing.wav", 0, ChosenFile::ignore },
    };
    for (const auto& c : cases)
        EXPECT_EQ (chosenFileAction (sandbox.file (c.name), c.state), c.action) << c.name << " " << c.state;
}

TEST (EditorInputRules, OnlyTheProgramsOwnUploadCopyIsDeletedOnANewDrop)
{
    TestSandbox sandbox;
    // A user's folder may have a cache-like name. Judging by such a name alone would delete the
    // user's own file on the next drop.
    const auto users = sandbox.file ("Projects/ZORVEL_Cache/Beat.wav");
    users.getParentDirectory().createDirectory();
    users.replaceWithText ("mine");
    const auto own = PrivateTempFolders::newCacheFile (".flac");
    own.replaceWithText ("copy");
    EXPECT_FALSE (shouldDeleteUploadFile (users));
    EXPECT_TRUE (shouldDeleteUploadFile (own));
    own.deleteFile();
}

TEST (EditorInputRules, GridClicks)
{
    // Cells of 28 by 18 px on a pitch of 30 by 20 px, which leaves gaps of 2 px between them.
    std::array<std::array<juce::Rectangle<float>, 16>, 9> cells{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 16; ++c)
            cells[(size_t) r][(size_t) c] = { 100.0f + 30.0f * c, 50.0f + 20.0f * r, 28.0f, 18.0f };
    PatternGrid grid;
    grid.set (0, 2, 4);
    grid.set (1, 18, 2);
    std::array<bool, 9> mutes{};
    mutes[3] = true;
    const auto available = [] (int row) { return row != 5; };
    const auto at = [&] (int r, int c) { return cells[(size_t) r][(size_t) c].getCentre(); };

    struct Case
    {
        juce::Point<float> p;
        bool right;
        int page;
        GridClick::Kind kind;
        int row, step, count;
    };
    // Row 1, column 2 on page 1 is step 16 + 2 = 18, and its 2 hits become 3. Row 8 has a refusal
    // of its own, since the available callback returns true for it. A refused click still reports
    // its row and step, while a point outside the cells gives -1 for both.
    const Case cases[] = {
        { at (0, 2), false, 0, GridClick::cellEdited, 0, 2, 1 },    // 4 hits: a left click gives 1
        { at (0, 2), true, 0, GridClick::cellEdited, 0, 2, 0 },     // a right click clears
        { at (0, 3), false, 0, GridClick::cellEdited, 0, 3, 1 },    // empty: 1
        { at (1, 2), false, 1, GridClick::cellEdited, 1, 18, 3 },   // page 2: step 18 had 2
        { at (8, 0), false, 0, GridClick::shakerUnavailable, 8, 0, 0 },
        { at (5, 0), false, 0, GridClick::instrumentUnavailable, 5, 0, 0 },
        { at (3, 7), false, 0, GridClick::mutedRow, 3, 7, 0 },
        { { 10.0f, 10.0f }, false, 0, GridClick::none, -1, -1, 0 },
    };
    for (const auto& c : cases)
    {
        const auto click = gridClick (cells, c.p, c.right, grid, c.page, mutes, available);
        EXPECT_EQ (click.kind, c.kind) << c.p.toString();
        EXPECT_EQ (click.row, c.row);
        EXPECT_EQ (click.step, c.step);
        if (click.kind == GridClick::cellEdited)
        {
            EXPECT_EQ (click.newCount, c.count);
        }
    }
    // Left clicks go round from 4 back to 1 and skip 0, so emptying a cell takes the right button.
    const int counts[][2] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 1 } };
    for (const auto& c : counts)
        EXPECT_EQ (nextCellCount (c[0], false), c[1]);
}

namespace
{
// Builds a press on a view of 10 s across 1000 px, so x is the time times 100. The trim handles
// stand 20 px apart, less than twice their reach of 14 px, so a press between them can be near
// both.
WaveformPressInput pressInput (float x, float y)
{
    WaveformPressInput in;
    in.press = { x, y };
    in.timeStrip = { 0, 100, 1000, 15 };
    in.beatStrip = { 0, 135, 1000, 15 };
    in.waveform = { 0, 150, 1000, 75 };
    in.viewState = 1;
    in.visibleStart = 0.0;
    in.visibleEnd = 10.0;
    in.trackLength = 10.0;
    in.trimStart = 2.0;   // x 200
    in.trimEnd = 2.2;     // x 220
    in.playhead = 6.0;    // x 600
    return in;
}
}

TEST (EditorInputRules, WaveformPressPicksGridTrimScrubOrSeek)
{
    std::vector<double> beats{ 4.0, 5.0 };   // x 400, 500
    struct Case
    {
        float x, y;
        int state, tab;
        bool withBeats;
        WaveformPress::Kind kind;
        double time;
    };
    // The nearer handle within 14 px wins: x 213 is 13 px from the start and 7 from the end, so
    // the end is taken; x 186 is exactly 14 px away and still counts. A seek is clamped to the
    // trim range, so x 900, or 9.0 s, becomes 2.2. A grid grab gives the time of the beat, not of
    // the press: x 405 is 4.05 s and gives 4.0.
    const Case cases[] = {
        { 210.0f, 180.0f, 1, 0, false, WaveformPress::trimStart, 2.1 },   // exactly between: the start handle
        { 213.0f, 180.0f, 1, 0, false, WaveformPress::trimEnd, 2.13 },
        { 186.0f, 180.0f, 2, 0, false, WaveformPress::trimStart, 1.86 },
        { 210.0f, 180.0f, 4, 0, false, WaveformPress::seek, 2.1 },   // no trim handles on the results
        { 612.0f, 180.0f, 1, 0, false, WaveformPress::scrub, 6.12 },
        { 900.0f, 180.0f, 1, 0, false, WaveformPress::seek, 2.2 },      // seeking stays in the selection
        { 405.0f, 140.0f, 4, 0, true, WaveformPress::gridGrab, 4.0 },   // beat strip, 5 px from a beat
        { 405.0f, 170.0f, 4, 0, true, WaveformPress::gridGrab, 4.0 },   // 20 px into the waveform
        { 405.0f, 200.0f, 4, 0, true, WaveformPress::seek, 2.2 },       // too far down to grab
        { 405.0f, 140.0f, 4, 2, true, WaveformPress::seek, 2.2 },       // grid grabs only on the summary
        { 405.0f, 140.0f, 4, 1, true, WaveformPress::none, 0.0 },       // drum editor tab: nothing
        { 405.0f, 90.0f, 1, 0, false, WaveformPress::none, 0.0 },       // above every strip
    };
    for (const auto& c : cases)
    {
        auto in = pressInput (c.x, c.y);
        in.viewState = c.state;
        in.activeTab = c.tab;
        if (c.withBeats)
            in.activeBeats = beats;
        const auto p = waveformPress (in);
        EXPECT_EQ (p.kind, c.kind) << c.x << "," << c.y << " state " << c.state << " tab " << c.tab;
        // A grab carries its time in beatTime, the other kinds in time, and none has no time to
        // compare.
        if (p.kind == WaveformPress::gridGrab)
        {
            EXPECT_DOUBLE_EQ (p.beatTime, c.time);
        }
        else if (p.kind != WaveformPress::none)
        {
            EXPECT_NEAR (p.time, c.time, 1e-9);
        }
    }

    auto longView = pressInput (405.0f, 140.0f);
    longView.viewState = 4;
    longView.visibleEnd = 20.0;   // 20 s or more: the grid cannot be grabbed
    longView.activeBeats = beats;
    EXPECT_NE (waveformPress (longView).kind, WaveformPress::gridGrab);
    auto empty = pressInput (300.0f, 180.0f);
    empty.trackLength = 0.0;
    EXPECT_EQ (waveformPress (empty).kind, WaveformPress::none);
}

TEST (EditorInputRules, HoverUsesFourteenPixels)
{
    // x 186 is 14 px from the start handle at x 200 and in reach; 185 is 15 px away and is not,
    // yet it still lies over the waveform.
    EXPECT_TRUE (waveformHover (pressInput (186.0f, 180.0f)).trimStart);
    EXPECT_FALSE (waveformHover (pressInput (185.0f, 180.0f)).trimStart);
    EXPECT_TRUE (waveformHover (pressInput (185.0f, 180.0f)).overArea);
    EXPECT_TRUE (waveformHover (pressInput (214.0f, 180.0f)).trimEnd);
    EXPECT_TRUE (waveformHover (pressInput (590.0f, 180.0f)).resizeCursor);   // the playhead
    EXPECT_FALSE (waveformHover (pressInput (400.0f, 180.0f)).resizeCursor);
}

TEST (EditorInputRules, GridDragSnapsAndEndsAsAnOffsetModuloBars)
{
    const std::vector<double> kickSnare{ 1.00, 2.03 };
    const std::vector<double> peaks{ 3.02 };
    // The first two arguments are a beat and how far it was dragged. The result is again a
    // distance, not a time: 1.5 + 0.5 = 2.0 snaps to 2.03, so 2.03 - 1.5 = 0.53 comes back.
    EXPECT_NEAR (snapGridDelta (1.5, 0.5, kickSnare, peaks), 0.53, 1e-9);   // 2.0 -> the snare at 2.03
    EXPECT_NEAR (snapGridDelta (2.5, 0.5, kickSnare, peaks), 0.52, 1e-9);   // 3.0 -> the raw peak at 3.02
    EXPECT_NEAR (snapGridDelta (3.5, 0.5, kickSnare, peaks), 0.5, 1e-9);    // nothing near 4.0

    // 120 BPM: bars of 2 s. The beat dragged to 5.3 s with the anchor at 0.1 s: offset 1.2 s - 2 s.
    EXPECT_NEAR (gridOffsetAfterDrag (5.3, 120.0, 100.0, 0.1, 0.0), 5.3 - 6.0 - 0.1, 1e-9);
    // A tempo of 0 and an anchor of -1 count as not set, so the arguments after them step in. The
    // nearest whole number of bars is taken off: (5.3 - 0.5) / 2 = 2.4 gives 2 bars, or 4 s, while
    // 5.2 / 2 = 2.6 in the case above gave 3.
    EXPECT_NEAR (gridOffsetAfterDrag (5.3, 0.0, 120.0, -1.0, 0.5), 5.3 - 4.0 - 0.5, 1e-9);   // tempo box, first beat
}

TEST (EditorInputRules, Keys)
{
    const auto ctrl = juce::ModifierKeys::commandModifier;
    const auto ctrlShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;
    struct Case
    {
        juce::KeyPress key;
        KeyAction action;
    };
    // Shift tells redo from undo, not the capital letter: Z with the command modifier alone is
    // still undo. A bare s does nothing, as the letters need the modifier.
    const Case cases[] = {
        { juce::KeyPress (juce::KeyPress::spaceKey), KeyAction::space },
        { juce::KeyPress (juce::KeyPress::escapeKey), KeyAction::escape },
        { juce::KeyPress (juce::KeyPress::F1Key), KeyAction::help },
        { juce::KeyPress ('z', ctrl, 'z'), KeyAction::undo },
        { juce::KeyPress ('Z', ctrl, 'Z'), KeyAction::undo },
        { juce::KeyPress ('Z', ctrlShift, 'Z'), KeyAction::redo },
        { juce::KeyPress ('o', ctrl, 'o'), KeyAction::open },
        { juce::KeyPress ('N', ctrl, 'N'), KeyAction::newSession },
        { juce::KeyPress ('s', ctrl, 's'), KeyAction::save },
        { juce::KeyPress ('l', ctrl, 'l'), KeyAction::revealLibrary },
        { juce::KeyPress ('r', ctrl, 'r'), KeyAction::refreshLibrary },
        { juce::KeyPress ('s', {}, 's'), KeyAction::none },
        { juce::KeyPress ('x', ctrl, 'x'), KeyAction::none },
        { juce::KeyPress (juce::KeyPress::returnKey), KeyAction::none },
    };
    for (const auto& c : cases)
        EXPECT_EQ (keyAction (c.key), c.action) << c.key.getTextDescription();
    EXPECT_TRUE (howToUseAddress().startsWith ("https://"));
    EXPECT_TRUE (howToUseAddress().endsWith ("/how-to-use"));
}

TEST (EditorInputRules, SpaceAndTheActivePlayButton)
{
    using T = SpaceTarget;
    struct Case
    {
        bool playing, patternLit;
        int tab;
        bool activeIsPattern;
        T target;
    };
    // Playback comes first, then a lit pattern button, then the button used last. That last one
    // counts on tab 0; on tab 2 the same flag is passed over and the transport gets the key.
    const Case cases[] = {
        { true, true, 0, true, T::playButton },   // during playback always the transport
        { false, true, 1, false, T::patternPlayButton }, { false, false, 0, true, T::patternPlayButton },
        { false, false, 0, false, T::playButton },       { false, false, 2, true, T::playButton },
    };
    for (const auto& c : cases)
        EXPECT_EQ (spaceTarget (c.playing, c.patternLit, c.tab, c.activeIsPattern), c.target);

    PlayAreas areas;
    areas.gridArea = { 0, 300, 600, 300 };
    areas.padsArea = { 600, 300, 400, 300 };
    areas.waveform = { 0, 150, 1000, 75 };
    // On tab 0 the area pressed picks the button, and a press outside the areas gives nullopt,
    // which is no choice at all. On tab 2 even a point in the grid picks the transport.
    EXPECT_EQ (activePlayButtonAfterPress (0, { 100, 400 }, areas), T::patternPlayButton);
    EXPECT_EQ (activePlayButtonAfterPress (0, { 700, 400 }, areas), T::playButton);
    EXPECT_EQ (activePlayButtonAfterPress (0, { 10, 10 }, areas), std::nullopt);
    EXPECT_EQ (activePlayButtonAfterPress (2, { 100, 400 }, areas), T::playButton);

    EXPECT_TRUE (wheelZoomsWaveform (0, { 10, 160 }, areas.waveform, 5.0));
    EXPECT_FALSE (wheelZoomsWaveform (1, { 10, 160 }, areas.waveform, 5.0));
    EXPECT_FALSE (wheelZoomsWaveform (0, { 10, 100 }, areas.waveform, 5.0));
    EXPECT_FALSE (wheelZoomsWaveform (0, { 10, 160 }, areas.waveform, 0.0));
}
