/*
 * Checks the saved session from writing to restoring. SessionKeys is turned into JSON with a fixed
 * key order and read back through parse and fromVar, which clamp numbers, refuse values of the
 * wrong type and fall back on a current set of keys. planSessionRestore then chooses how much to
 * bring back from the saved state, the files on disk and the audio already loaded. The last piece,
 * ScopedApplyingState, is a guard that holds a flag true for a scope and puts back its earlier
 * value.
 */
#include "engine/ScopedApplyingState.h"
#include "engine/SessionKeys.h"
#include "engine/SessionRestorePlan.h"
#include "engine/UserEdits.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
// The comparison is by position, so adding, dropping or moving a key in the written text fails the
// tests that use this list.
const juce::StringArray sessionKeyOrder{ "app_state",
                                         "active_tab",
                                         "active_sub_tab",
                                         "project_folder",
                                         "loaded_file_path",
                                         "selected_audio_type",
                                         "active_song_name",
                                         "has_unsaved_edits",
                                         "visible_start",
                                         "visible_end",
                                         "trim_start_top",
                                         "trim_end_top",
                                         "playhead_pos",
                                         "repeat_on",
                                         "metronome_vol_top",
                                         "summary_instrument",
                                         "sample_extractor_mode",
                                         "sample_extractor_peak_idx",
                                         "stem_paths",
                                         "drum_paths" };

// Lists the top-level names in the order they were written. The text must hold a JSON object,
// because the result of getDynamicObject is used without a null check.
juce::StringArray keysOf (const juce::String& text)
{
    juce::StringArray keys;
    const auto root = juce::JSON::parse (text);
    for (const auto& p : root.getDynamicObject()->getProperties())
        keys.add (p.name.toString());
    return keys;
}
}

TEST (SessionKeys, WelcomeViewWritesExactlyTheTwentyKeys)
{
    SessionKeys s;
    // 0.1 has no exact binary form, so reading it back below shows that the text carries enough
    // digits.
    s.visibleEnd = 0.1;
    const auto text = s.toJson (buildUserEditsJson (UserEdits()));   // ignored outside the results view
    EXPECT_EQ (keysOf (text), sessionKeyOrder);
    EXPECT_TRUE (text.containsChar ('\n'));
    const auto root = juce::JSON::parse (text);
    EXPECT_DOUBLE_EQ ((double) root["visible_end"], 0.1);
    // The path lists are written with all their slots, four stems and nine drums, even when no
    // file is set.
    EXPECT_EQ (root["stem_paths"].size(), 4);
    EXPECT_EQ (root["drum_paths"].size(), 9);
}

TEST (SessionKeys, ResultsViewWritesTheUserEditsFirst)
{
    SessionKeys s;
    // State 4 is the results view, the state in which toJson puts the user edits into the text.
    s.appState = 4;
    const auto keys = keysOf (s.toJson (buildUserEditsJson (UserEdits())));
    // Ten user edit keys come first, at indices 0 to 9, so the session keys start at index 10 and
    // the total is 30.
    ASSERT_EQ (keys.size(), 10 + sessionKeyOrder.size());
    EXPECT_EQ (keys[0], "user_bpm");
    EXPECT_EQ (keys[9], "user_edits");
    for (int i = 0; i < sessionKeyOrder.size(); ++i)
        EXPECT_EQ (keys[10 + i], sessionKeyOrder[i]);
}

TEST (SessionKeys, RestoreClampsAndKeepsCurrentValues)
{
    // These are the values fromVar falls back on. They differ from what the cases pass in, so a
    // kept value can be told from a restored one.
    SessionKeys current;
    current.activeTab = 1;
    current.visibleStart = 2.0;
    current.visibleEnd = 8.0;
    current.trimEnd = 30.0;
    current.metronomeVol = 1.5;
    current.hasUnsavedEdits = true;
    current.summaryInstrument = "Kick";
    current.appState = 4;

    struct Case
    {
        const char* name;
        const char* json;
        std::function<void (const SessionKeys&)> check;
    };
    // Out-of-range integers move to the nearest bound: tab 0 to 2, sub-tab and mode 0 to 1, peak
    // index 0 up to the largest int. The 1e40 case needs the clamp to happen before the
    // conversion, as that value does not fit an int.
    const Case cases[] = {
        { "tab 7", R"({"active_tab": 7})", [] (const SessionKeys& s) { EXPECT_EQ (s.activeTab, 2); } },
        { "tab -1", R"({"active_tab": -1})", [] (const SessionKeys& s) { EXPECT_EQ (s.activeTab, 0); } },
        { "sub-tab -3", R"({"active_sub_tab": -3})", [] (const SessionKeys& s) { EXPECT_EQ (s.activeSubTab, 0); } },
        { "sub-tab 5", R"({"active_sub_tab": 5})", [] (const SessionKeys& s) { EXPECT_EQ (s.activeSubTab, 1); } },
        { "mode 4", R"({"sample_extractor_mode": 4})",
          [] (const SessionKeys& s) { EXPECT_EQ (s.sampleExtractorMode, 1); } },
        { "peak -5", R"({"sample_extractor_peak_idx": -5})",
          [] (const SessionKeys& s) { EXPECT_EQ (s.sampleExtractorPeakIdx, 0); } },
        { "peak huge", R"({"sample_extractor_peak_idx": 1e40})",
          [] (const SessionKeys& s) { EXPECT_EQ (s.sampleExtractorPeakIdx, std::numeric_limits<int>::max()); } },
        { "empty window kept", R"({"visible_start": 10, "visible_end": 10})",
          [] (const SessionKeys& s)
          {
              // A window whose start equals its end has no width, so both values are refused and
              // the current pair stays.
              EXPECT_DOUBLE_EQ (s.visibleStart, 2.0);
              EXPECT_DOUBLE_EQ (s.visibleEnd, 8.0);
          } },
        { "window needs both", R"({"visible_end": 20})",
          [] (const SessionKeys& s) { EXPECT_DOUBLE_EQ (s.visibleEnd, 8.0); } },
        { "window taken", R"({"visible_start": 1, "visible_end": 3})",
          [] (const SessionKeys& s)
          {
              EXPECT_DOUBLE_EQ (s.visibleStart, 1.0);
              EXPECT_DOUBLE_EQ (s.visibleEnd, 3.0);
          } },
        { "trim end below start", R"({"trim_start_top": 12, "trim_end_top": 5})",
          [] (const SessionKeys& s)
          {
              // The trim values are judged singly, unlike the window: 12 is taken as the start,
              // while the end of 5 lies below it and gives way to the current 30.
              EXPECT_DOUBLE_EQ (s.trimStart, 12.0);
              EXPECT_DOUBLE_EQ (s.trimEnd, 30.0);
          } },
        { "missing keys", "{}",
          [] (const SessionKeys& s)
          {
              // The state and the unsaved flag do not fall back on current, which holds 4 and true
              // here; without their keys they become 0 and false. The volume and the tab do keep
              // their current values.
              EXPECT_EQ (s.appState, 0);
              EXPECT_FALSE (s.hasUnsavedEdits);
              EXPECT_DOUBLE_EQ (s.metronomeVol, 1.5);
              EXPECT_EQ (s.activeTab, 1);
          } },
        { "empty instrument kept", R"({"summary_instrument": ""})",
          [] (const SessionKeys& s) { EXPECT_EQ (s.summaryInstrument, "Kick"); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto root = SessionKeys::parse (c.json);
        ASSERT_TRUE (root.getDynamicObject() != nullptr);
        c.check (SessionKeys::fromVar (root, current));
    }
    // Empty text, a root that is not an object and malformed JSON all give a void value, so a
    // caller can detect every unusable session in the same way.
    EXPECT_TRUE (SessionKeys::parse ("").isVoid());
    EXPECT_TRUE (SessionKeys::parse ("[1]").isVoid());
    EXPECT_TRUE (SessionKeys::parse ("{oops").isVoid());
}

TEST (SessionKeys, SavedTextRestoresTheSameKeys)
{
    // All numbers lie within the ranges that fromVar accepts, so clamping cannot change them on
    // the way back.
    SessionKeys s;
    s.appState = 2;
    s.activeTab = 2;
    s.activeSubTab = 1;
    s.projectFolder = "/music/Track";
    s.loadedFilePath = "/music/song.wav";
    s.selectedAudioType = "DRUMS_ONLY";
    s.activeSongName = "Song";
    s.visibleStart = 1.25;
    s.visibleEnd = 9.5;
    s.trimStart = 3.0;
    s.trimEnd = 40.0;
    s.playheadPos = 4.5;
    s.repeatOn = true;
    s.metronomeVol = 2.0;
    s.summaryInstrument = "Snare";
    s.sampleExtractorMode = 1;
    s.sampleExtractorPeakIdx = 12;
    // The empty second path must survive, because a stem is known by its position in the list.
    s.stemPaths = { "a", "", "c", "d" };
    s.drumPaths = { "1", "2", "3", "4", "5", "6", "7", "8", "9" };
    const auto text = s.toJson ({});
    // The fallback is a default SessionKeys, so a key lost in reading would come back as its
    // default and make the second text differ wherever that is not the value set above.
    EXPECT_EQ (SessionKeys::fromVar (SessionKeys::parse (text), SessionKeys()).toJson ({}), text);
}

TEST (SessionRestorePlan, WarmOnlyForTheProcessorsOwnTrack)
{
    TestSandbox sandbox;
    const auto track = sandbox.file ("Track");
    const auto other = sandbox.file ("Other");
    track.createDirectory();
    other.createDirectory();
    // Only this folder gets an analysis file. The other one exists without it, which separates a
    // folder with results from one that is merely there.
    track.getChildFile ("analysis_data.json").replaceWithText ("{}");
    const auto source = sandbox.file ("song.wav");
    source.replaceWithText ("x");

    struct Case
    {
        const char* name;
        // In the rows below: saved state, session folder, source file, whether audio is loaded,
        // the folder that audio belongs to and the file it was decoded from.
        SessionRestoreInputs in;
        SessionRestorePath path;
        bool alreadyLoaded;
    };
    // In state 4 the folder must contain the analysis file; the plan is then warm if the loaded
    // audio belongs to that same folder, and cold otherwise. States 1 and 2 need an existing
    // source file, which counts as already loaded only when the audio came from it. States 0 and 3
    // restore just the metronome even with every file and the audio in place.
    const Case cases[] = {
        { "same track with audio", { 4, track, {}, true, track, {} }, SessionRestorePath::warmResults, false },
        { "audio of another track", { 4, track, {}, true, other, {} }, SessionRestorePath::coldResults, false },
        { "audio without a known folder", { 4, track, {}, true, {}, {} }, SessionRestorePath::coldResults, false },
        { "no audio", { 4, track, {}, false, track, {} }, SessionRestorePath::coldResults, false },
        { "no analysis file", { 4, other, {}, false, {}, {} }, SessionRestorePath::metronomeOnly, false },
        { "folder deleted", { 4, sandbox.file ("Gone"), {}, false, {}, {} }, SessionRestorePath::metronomeOnly, false },
        { "empty session folder", { 4, {}, {}, true, {}, {} }, SessionRestorePath::metronomeOnly, false },
        { "source file, decoded", { 2, {}, source, true, {}, source }, SessionRestorePath::sourceFile, true },
        { "source file, other audio",
          { 1, {}, source, true, {}, sandbox.file ("b.wav") },
          SessionRestorePath::sourceFile,
          false },
        { "source file missing",
          { 1, {}, sandbox.file ("none.wav"), false, {}, {} },
          SessionRestorePath::metronomeOnly,
          false },
        { "welcome", { 0, track, source, true, track, source }, SessionRestorePath::metronomeOnly, false },
        { "analysing", { 3, track, source, true, track, source }, SessionRestorePath::metronomeOnly, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto plan = planSessionRestore (c.in);
        EXPECT_EQ (plan.path, c.path);
        EXPECT_EQ (plan.sourceAlreadyLoaded, c.alreadyLoaded);
    }
}

TEST (ScopedApplyingState, PreviousValueBackOnEveryExit)
{
    bool applying = false;
    // Has two return statements, so the guard is tested on an early exit as well as at the end of
    // the scope.
    const auto earlyReturn = [&] (bool leaveEarly)
    {
        ScopedApplyingState scope (applying);
        EXPECT_TRUE (applying);
        if (leaveEarly)
            return 1;
        return 2;
    };
    earlyReturn (true);
    EXPECT_FALSE (applying);
    earlyReturn (false);
    EXPECT_FALSE (applying);

    try
    {
        // The exception is caught outside this block, so unwinding runs the guard's destructor
        // before the check that follows.
        ScopedApplyingState scope (applying);
        throw std::runtime_error ("load failed");
    }
    catch (const std::exception&)
    {
    }
    EXPECT_FALSE (applying);

    // The inner guard must put back the value it found, true. Simply clearing the flag on exit
    // would end the outer apply's protection too soon.
    applying = true;   // nested: the outer apply's flag survives the inner one
    {
        ScopedApplyingState inner (applying);
    }
    EXPECT_TRUE (applying);
}

// A session from the host may hold any JSON: numbers, objects or relative text where the
// folder and file paths belong would reach juce::File (which asserts on relative paths in the Debug build and
// names a file relative to wherever the host runs), and text keys of the wrong type would
// come back as the framework's description of the value.
TEST (SessionKeys, ValuesOfTheWrongTypeAreNotTaken)
{
    // Each value is valid JSON, so parse accepts the text and the refusals have to come from
    // fromVar, key by key. Numbers inside quotes count as text here.
    const auto root = SessionKeys::parse (R"({
        "app_state": 4, "project_folder": 42, "loaded_file_path": "relative/song.wav",
        "selected_audio_type": {"a": 1}, "active_song_name": [1, 2], "summary_instrument": 7,
        "stem_paths": [1, "/abs/drums.wav", "rel.wav", null],
        "drum_paths": [{"x": 1}, "/abs/kick.wav"],
        "visible_start": "0", "visible_end": "1e999", "playhead_pos": "nan", "metronome_vol_top": [2]
    })");
    ASSERT_NE (root.getDynamicObject(), nullptr);
    SessionKeys current;
    current.summaryInstrument = "Kick";
    current.playheadPos = 3.0;
    current.metronomeVol = 1.5;
    const auto keys = SessionKeys::fromVar (root, current);
    // A number is not turned into the text "42", and the relative path on the next line is refused
    // too.
    EXPECT_EQ (keys.projectFolder, "");
    EXPECT_EQ (keys.loadedFilePath, "");
    EXPECT_EQ (keys.selectedAudioType, "");
    EXPECT_EQ (keys.activeSongName, "");
    EXPECT_EQ (keys.summaryInstrument, "Kick");
    // Entries that are not text become empty strings instead of being removed, so "/abs/drums.wav"
    // stays at index 1. A relative path is kept at this stage, unlike the one for the loaded file.
    EXPECT_EQ (keys.stemPaths, juce::StringArray ({ "", "/abs/drums.wav", "rel.wav", "" }));
    // A short list is not padded: two entries in, two out, not nine.
    EXPECT_EQ (keys.drumPaths, juce::StringArray ({ "", "/abs/kick.wav" }));
    EXPECT_EQ (keys.visibleStart, current.visibleStart);
    EXPECT_EQ (keys.visibleEnd, current.visibleEnd);
    // The text "nan" is refused like the other quoted values, so the current playhead position
    // stays.
    EXPECT_EQ (keys.playheadPos, 3.0);
    EXPECT_EQ (keys.metronomeVol, 1.5);
}
