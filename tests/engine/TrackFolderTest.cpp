/*
 * Loads track folders built in temporary sandboxes and checks what reaches the analysis and the
 * engine. The helpers come first: finding audio files, checking and decoding JSON, and resolving
 * stored paths inside the library root. The load tests then follow the whole path, from
 * analysis_data.json through the validated contents into a TrackAnalysis and a TrackEngine, after
 * which deriveLocalOnsets or applyGridStart may run on the result. One engine records calls, one
 * decodes audio and one drives the processor, so a test can look at the calls, the audio or the
 * real playback state.
 */
#include "core/AnalysisJson.h"
#include "engine/DecodedTrackEngine.h"
#include "engine/LocalOnsets.h"
#include "engine/ProcessorTrackEngine.h"
#include "engine/TessikAudioProcessor.h"
#include "engine/TrackFolder.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
juce::Array<double> arrayOf (std::initializer_list<double> values)
{
    juce::Array<double> a;
    for (auto v : values)
        a.add (v);
    return a;
}

// Records every engine call, so a test can tell whether the engine was touched.
class RecordingEngine : public TrackEngine
{
public:
    void setBpm (double bpm) override { calls.add ("setBpm " + juce::String (bpm)); }
    // Succeeds without opening a file, so tests can name stems that do not exist or hold no audio.
    bool loadStems (const juce::String& d, const juce::String& b, const juce::String& o, const juce::String& v) override
    {
        calls.add ("loadStems");
        stems = { d, b, o, v };
        return true;
    }
    void loadDrumChannels (const juce::StringArray& paths) override
    {
        calls.add ("loadDrumChannels");
        drums = paths;
    }
    bool loadChannelAudio (int channel, const juce::String& path) override
    {
        // An empty path leaves a space at the end of the entry, and tests that look for a channel
        // without a file have to include that space.
        calls.add ("loadChannelAudio " + juce::String (channel) + " " + path);
        return true;
    }
    // The caller gets a reference, so the silent buffer is a member that lives as long as the
    // engine. No samples and zero lengths mean that no channel has audio to derive hits from.
    const juce::AudioBuffer<float>& getChannelAudio (int) const override { return empty; }
    double getStemLengthSeconds (int) const override { return 0.0; }
    double getChannelLengthSeconds (int) const override { return 0.0; }

    juce::StringArray calls, stems, drums;
    juce::AudioBuffer<float> empty;
};

// The parent folders are made first, since writing a file needs its folder. The content is not
// audio, so such a file serves only where its presence counts and nothing decodes it.
void touch (const juce::File& f)
{
    f.getParentDirectory().createDirectory();
    f.replaceWithText ("x");
}
}

TEST (TrackFolderHelpers, FindStemFilePrecedence)
{
    struct Case
    {
        const char* name;
        juce::StringArray present;
        juce::String expected;
    };
    // Neither the file type nor singular before plural decides alone: kicks.flac beats kick.wav,
    // yet kick.mp3 beats kicks.wav. Names in another case are looked at only after the exact
    // names, so kick.wav wins over KICK.FLAC although flac ranks higher.
    const Case cases[] = {
        { "flac before wav", { "kick.flac", "kick.wav" }, "kick.flac" },
        { "plural flac before singular wav", { "kicks.flac", "kick.wav" }, "kicks.flac" },
        { "singular mp3 before plural wav", { "kicks.wav", "kick.mp3" }, "kick.mp3" },
        { "plural wav before plural mp3", { "kicks.mp3", "kicks.wav" }, "kicks.wav" },
        { "plural mp3 last", { "kicks.mp3" }, "kicks.mp3" },
        { "other extensions are not used", { "kick.ogg", "kick.aiff" }, "" },
        { "nothing there", {}, "" },
        { "case differs: found as a fallback", { "Kick.WAV" }, "Kick.WAV" },
        { "exact name wins over another case of a better type", { "KICK.FLAC", "kick.wav" }, "kick.wav" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestSandbox sandbox;
        for (const auto& name : c.present)
            touch (sandbox.file (name));
        const auto found = findStemFile (sandbox.root(), "kick", "kicks");
        EXPECT_EQ (found, c.expected.isEmpty() ? juce::String() : sandbox.file (c.expected).getFullPathName());
    }
}

TEST (TrackFolderHelpers, FindStemFileIgnoresFoldersAndMissingFolder)
{
    TestSandbox sandbox;
    // The folder carries the best-ranked name, so the wav file is found only if the search asks
    // for a file and not merely for something that exists.
    sandbox.file ("kick.flac").createDirectory();
    touch (sandbox.file ("kick.wav"));
    EXPECT_EQ (findStemFile (sandbox.root(), "kick", "kicks"), sandbox.file ("kick.wav").getFullPathName());
    EXPECT_EQ (findStemFile (sandbox.file ("missing"), "kick", "kicks"), juce::String());
}

TEST (TrackFolderHelpers, ReadJsonDoubleArray)
{
    struct Case
    {
        const char* json;
        juce::Array<double> expected;
    };
    // The type of each element has to be checked before conversion, because juce::var would turn
    // the string "1.5" into 1.5 and true into 1. The last row therefore keeps 1 and 0.25 and drops
    // the rest, including the number inside the nested array.
    const Case cases[] = {
        { R"({"k": ["1.5", 2]})", arrayOf ({ 2.0 }) },   // a string is not a number
        { R"({"k": 5})", {} },
        { R"({"k": "3"})", {} },
        { R"({"other": [1]})", {} },
        { R"({"k": []})", {} },
        { R"({"k": [1, true, "x", 0.25, null, [3], {"a": 1}]})", arrayOf ({ 1.0, 0.25 }) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.json);
        auto list = arrayOf ({ 9.0, 9.0 });
        readJsonDoubleArray (juce::JSON::parse (c.json), "k", list);
        EXPECT_EQ (list, c.expected) << "the previous values are always cleared";
    }
}

TEST (TrackFolderHelpers, ReadJsonDoubleArrayIfEmpty)
{
    struct Case
    {
        const char* json;
        juce::Array<double> before, expected;
    };
    // Unlike the reader above, this one fills a list only when it is empty: a list holding 7 keeps
    // it, whether the key offers numbers or something unusable.
    const Case cases[] = {
        { R"({"k": [1, 2]})", {}, arrayOf ({ 1.0, 2.0 }) },
        { R"({"k": [1, 2]})", arrayOf ({ 7.0 }), arrayOf ({ 7.0 }) },
        { R"({"k": 4})", arrayOf ({ 7.0 }), arrayOf ({ 7.0 }) },
        { R"({})", {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.json);
        auto list = c.before;
        readJsonDoubleArrayIfEmpty (juce::JSON::parse (c.json), "k", list);
        EXPECT_EQ (list, c.expected);
    }
}

TEST (TrackFolderHelpers, WellFormedJson)
{
    // The raw strings hold NUL as a written escape of six characters, so the conversion from a C
    // string below does not cut them short. An escaped NUL at the end of a key is accepted, but at
    // its start it would leave the key empty, which is refused. Nesting of 100 passes and 200 does
    // not, so the limit lies between them.
    const std::pair<std::string, bool> cases[] = {
        { R"({"a": 1})", true },
        { " \r\n{\"a\": [1, -2.5e3, 0.25, true, false, null, \"x\"]}\r\n", true },
        { R"({"a": "", "b": ["", ""], "c": {}})", true },
        { R"({"a\"": "", "\\": 1, "a\u0000": 2, "s": "\u00e9\/\b\f\n\r\t"})", true },
        { R"([1, 2])", true },
        { R"({"": 1})", false },   // the framework cannot hold an empty key
        { R"({"a": {"" : 2}})", false },
        { R"({"\u0000": 1})", false },
        { R"({"\U0000abc": 1})", false },
        { R"({"")", false },
        { R"({"a": -.2})", false },
        { R"({"a": 1.})", false },
        { R"({"a": 1e})", false },
        { R"({"a": -})", false },
        { R"({"a": NaN})", false },
        { R"({"a": 1,})", false },
        { R"({"a" 1})", false },
        { R"({"a": "\x"})", false },
        { R"({"a": "\u12"})", false },
        { R"({"a": 1} x)", false },
        { R"({"bpm": 120, "grid": [0.5, 1)", false },
        { "", false },
        { "{\"a\\", false },                                          // ends inside an escape
        { std::string (200, '[') + std::string (200, ']'), false },   // deeper than the limit
        { std::string (100, '[') + std::string (100, ']'), true },
    };
    for (const auto& [json, expected] : cases)
        EXPECT_EQ (isWellFormedJson (juce::String::fromUTF8 (json.c_str())), expected) << json.substr (0, 80);
}

TEST (TrackFolderHelpers, JsonTextFromBytes)
{
    struct Case
    {
        std::string bytes;
        juce::String expected;
    };
    // The single byte e9 before a quote is not valid UTF-8, so the text is read with one character
    // per byte. The row with a NUL gives its length of 7 explicitly, since a plain C string would
    // end at the NUL and the bytes after it would never be tested.
    const Case cases[] = {
        { "{\"a\": 1}", "{\"a\": 1}" },
        { "\xef\xbb\xbf{\"a\": 1}", "{\"a\": 1}" },   // byte-order mark
        { "{\"t\": \"Caf\xc3\xa9\"}", juce::String::fromUTF8 ("{\"t\": \"Caf\xc3\xa9\"}") },
        { "{\"t\": \"Caf\xe9\"}", juce::String ("{\"t\": \"Caf") + juce::String::charToString (0xe9) + "\"}" },
        { std::string ("{}\0junk", 7), "{}" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (jsonTextFromBytes (c.bytes.data(), c.bytes.size()), c.expected) << c.bytes;

    // A file that is not UTF-8 still loads when its structure is sound.
    TestSandbox sandbox;
    // The byte f6 followed by a plain letter cannot be UTF-8. In the source, that letter also ends
    // the hex escape; a letter from a to f there would be swallowed by it.
    const std::string latin1 = "{\"bpm\": 97, \"artist\": \"Bj\xf6rk\"}";
    sandbox.file ("t/analysis_data.json").getParentDirectory().createDirectory();
    sandbox.file ("t/analysis_data.json").replaceWithData (latin1.data(), latin1.size());
    const auto read = TrackFolder::read (sandbox.file ("t"), sandbox.root());
    // Stops the test before the next line reads an optional tempo that a failed read may not have
    // set.
    ASSERT_TRUE (read.ok);
    EXPECT_EQ (*read.contents.bpm, 97.0);
}

TEST (TrackFolderHelpers, ResolveLibraryPathStaysInsideTheRoot)
{
    TestSandbox sandbox;
    const auto root = sandbox.file ("lib");
    root.createDirectory();
    touch (sandbox.file ("outside/secret.wav"));
    touch (root.getChildFile ("Full_Mixes/Song/t/drums.wav"));
    // The link's own path lies inside the library while its target does not, so comparing path
    // text alone would accept link/secret.wav. The links have to be followed before the result is
    // compared with the root.
    sandbox.file ("outside").createSymbolicLink (root.getChildFile ("link"), true);

    const auto inside = root.getChildFile ("Full_Mixes/Song/t/drums.wav").getFullPathName();
    struct Case
    {
        juce::String stored;
        juce::String expected;
    };
    // Stored paths are relative and may use either slash. A step up is fine as long as the result
    // stays below the root, so x/../t works even though x does not exist. The file itself need not
    // exist either: a missing one still gives its full path. The root itself, written as a dot or
    // an empty string, gives nothing.
    const Case cases[] = {
        { "Full_Mixes/Song/t/drums.wav", inside },
        { "Full_Mixes\\Song\\t\\drums.wav", inside },
        { "Full_Mixes/Song/x/../t/drums.wav", inside },
        { "Full_Mixes/Song/t/missing.wav", root.getChildFile ("Full_Mixes/Song/t/missing.wav").getFullPathName() },
        { "../outside/secret.wav", "" },
        { "..\\outside\\secret.wav", "" },
        { "Full_Mixes/../../outside/secret.wav", "" },
        { sandbox.file ("outside/secret.wav").getFullPathName(), "" },
        { inside, "" },   // absolute, even inside the root
        { "C:\\Music\\drums.wav", "" },
        { "~/drums.wav", "" },
        { "link/secret.wav", "" },   // a link out of the library
        { "", "" },
        { "..", "" },
        { ".", "" },
        { juce::String::fromUTF8 (u8"Full_Mixes/Caf\u00e9 \u00dcber/t/drums.wav"),
          root.getChildFile (juce::String::fromUTF8 (u8"Full_Mixes/Caf\u00e9 \u00dcber/t/drums.wav"))
              .getFullPathName() },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TrackFolder::resolveLibraryPath (root, c.stored), c.expected) << c.stored;
}

TEST (TrackFolderLoad, FixtureFolderLoadsWithDefaults)
{
    TestSandbox sandbox;
    FixtureTrackFolder fixture (sandbox.file ("lib"));
    fixture.writeAll();

    TrackAnalysis analysis;
    DecodedTrackEngine engine;
    // Loading comes before deriving hits, because the engine has to hold the decoded channels by
    // then.
    const auto result = TrackFolder::load (fixture.folder(), fixture.libraryRoot(), analysis, engine);
    ASSERT_TRUE (result.ok) << result.errorMessage;

    EXPECT_EQ (result.contents.audioType, "FULL_MIX");
    EXPECT_DOUBLE_EQ (analysis.detectedBpm, 120.0);
    EXPECT_DOUBLE_EQ (analysis.originalBpm, 120.0);
    EXPECT_DOUBLE_EQ (analysis.baseGridBpm, 120.0);
    EXPECT_DOUBLE_EQ (engine.getBpm(), 120.0);
    // Eight beats fit the 4 s track at 120 BPM, one every 0.5 s.
    EXPECT_EQ (analysis.analysisGrid.size(), 8);
    EXPECT_DOUBLE_EQ (analysis.anchorTime, 0.0);
    EXPECT_NEAR (result.trackLengthSeconds, FixtureTrackFolder::defaultSeconds, 1e-6);

    // The order is drums, bass, other, vocals, as in loadStems, so checking index 0 and index 3
    // pins both ends. The size is asserted first because the following lines index into the list.
    ASSERT_EQ (analysis.stemPaths.size(), 4);
    EXPECT_EQ (analysis.stemPaths[0], fixture.folder().getChildFile ("drums.wav").getFullPathName());
    EXPECT_EQ (analysis.stemPaths[3], fixture.folder().getChildFile ("vocals.wav").getFullPathName());
    EXPECT_EQ (engine.getStemPaths(), analysis.stemPaths);
    ASSERT_EQ (analysis.drumPaths.size(), 9);
    for (int ch = 0; ch < 9; ++ch)
    {
        EXPECT_EQ (
            analysis.drumPaths[ch],
            fixture.drumFolder().getChildFile (FixtureTrackFolder::defaultChannelFileName (ch)).getFullPathName());
        EXPECT_GT (engine.getChannelAudio (ch).getNumSamples(), 0);
    }

    // Nothing was delivered, so every channel's hits come from its audio.
    std::array<double, kNumDrumChannels> lengths{};
    for (int ch = 0; ch < 9; ++ch)
        lengths[(size_t) ch] = engine.getChannelLengthSeconds (ch);
    // This overload takes the channel lengths and the length of the drums stem from the caller.
    // The array starts zeroed, so an entry that is not filled in counts as a channel without
    // length.
    deriveLocalOnsets (analysis, engine, lengths, engine.getStemLengthSeconds (0));
    for (int ch = 0; ch < 9; ++ch)
    {
        SCOPED_TRACE (ch);
        const auto& expected = FixtureTrackFolder::defaultHitTimes()[(size_t) ch];
        // The counts must agree before the loop, which indexes both lists. Derived times may be up
        // to 10 ms off, since they are measured from audio and not copied.
        ASSERT_EQ ((size_t) analysis.channelPeaks[(size_t) ch].size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (analysis.channelPeaks[(size_t) ch][(int) i], expected[i], 0.010);
        // The envelope has a value per frame over the whole track, so its size follows from the
        // track length and not from the number of hits.
        EXPECT_EQ (analysis.channelOnsets[(size_t) ch].size(),
                   LocalOnsets::frameCount (0, FixtureTrackFolder::defaultSeconds, 0, 0));
    }
    EXPECT_FALSE (analysis.rawPeaks.isEmpty());
}

TEST (TrackFolderLoad, DeliveredArraysAndTempoLimits)
{
    struct Case
    {
        const char* name;
        juce::var bpm;
        juce::var anchor;
        double expectedBpm;
        double expectedAnchor;
    };
    // A refused tempo leaves the old 77 in place, whereas a refused or negative anchor does not
    // keep the old 3.0 but becomes -1. An anchor of 0 is valid, as the zero bpm row shows. The
    // overflowing string would convert to infinity, so the limits have to be applied after
    // conversion too.
    const Case cases[] = {
        { "bpm 300 is kept unclamped", 300.0, 1.5, 300.0, 1.5 },
        { "numeric strings count", "98.5", "0.25", 98.5, 0.25 },
        { "negative anchor counts as absent", 100.0, -0.5, 100.0, -1.0 },
        { "zero bpm is refused", 0.0, 0.0, 77.0, 0.0 },
        { "huge values are refused", 1.0e300, 1.0e300, 77.0, -1.0 },
        { "overflowing strings are refused", "1e999", "1e999", 77.0, -1.0 },
        { "non-numbers are refused", juce::var (juce::Array<juce::var>{ 1 }), juce::var (juce::Array<juce::var>{ 1 }),
          77.0, -1.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestSandbox sandbox;
        FixtureTrackFolder fixture (sandbox.file ("lib"));
        fixture.analysis().setProperty ("bpm", c.bpm);
        fixture.analysis().setProperty ("anchor_time", c.anchor);
        // Lists are stricter than single values: bpm and anchor_time accept a numeric string, but
        // in a hit list the string is dropped.
        fixture.analysis().setProperty ("kick_peaks", juce::Array<juce::var>{ 1.0, "2.5" });
        fixture.analysis().setProperty ("hihats_onset", juce::Array<juce::var>{ 0.1, 0.9 });
        fixture.writeAnalysis();

        TrackAnalysis analysis;
        // Distinct values from a previous track tell a field that was left alone from one that was
        // reset.
        analysis.detectedBpm = analysis.originalBpm = analysis.baseGridBpm = 77.0;
        analysis.anchorTime = 3.0;
        RecordingEngine engine;
        ASSERT_TRUE (TrackFolder::load (fixture.folder(), fixture.libraryRoot(), analysis, engine).ok);
        EXPECT_DOUBLE_EQ (analysis.detectedBpm, c.expectedBpm);
        EXPECT_DOUBLE_EQ (analysis.originalBpm, c.expectedBpm);
        EXPECT_DOUBLE_EQ (analysis.anchorTime, c.expectedAnchor);
        EXPECT_EQ (analysis.channelPeaks[0], arrayOf ({ 1.0 })) << "the string \"2.5\" is no hit time";
        EXPECT_EQ (analysis.channelOnsets[2], arrayOf ({ 0.1, 0.9 }));
        // The engine hears of a tempo only when one was accepted. No row delivers 77 itself, so
        // that value can stand for a refusal.
        EXPECT_EQ (engine.calls.contains ("setBpm " + juce::String (c.expectedBpm)), c.expectedBpm != 77.0);
    }
}

TEST (TrackFolderLoad, MissingOrCorruptFileChangesNothing)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* message;
    };
    // A null text means the file is never written, which gives a different message from a file
    // that exists but is empty. A truncated file must be refused as a whole, although its first
    // key could still be read.
    const Case cases[] = {
        { "no file", nullptr, TrackFolder::missingFileMessage },
        { "empty file", "", TrackFolder::corruptFileMessage },
        { "truncated", R"({"bpm": 120, "grid": [0.5, 1)", TrackFolder::corruptFileMessage },
        { "an array, not an object", "[1, 2]", TrackFolder::corruptFileMessage },
        { "a number", "42", TrackFolder::corruptFileMessage },
        { "an empty key", R"({"bpm": 120, "": 1})", TrackFolder::corruptFileMessage },
        { "a key made of an escaped NUL", R"({"\u0000x": 1})", TrackFolder::corruptFileMessage },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestSandbox sandbox;
        FixtureTrackFolder fixture (sandbox.file ("lib"));
        if (c.text != nullptr)
            fixture.analysisFile().replaceWithText (c.text);

        TrackAnalysis analysis;
        // Each field gets a value that a load would replace or clear, so any write made before the
        // file was found good shows up below.
        analysis.rawPeaks = arrayOf ({ 1.0 });
        analysis.channelPeaks[3] = arrayOf ({ 2.0 });
        analysis.analysisGrid = arrayOf ({ 0.5 });
        analysis.detectedBpm = 91.0;
        analysis.anchorTime = 0.7;
        analysis.stemPaths = { "a", "b", "c", "d" };
        RecordingEngine engine;

        const auto result = TrackFolder::load (fixture.folder(), fixture.libraryRoot(), analysis, engine);
        EXPECT_FALSE (result.ok);
        EXPECT_EQ (result.errorTitle, "Cannot Load Track");
        EXPECT_EQ (result.errorMessage, c.message);
        // The file has to be read and checked completely before the first engine call; otherwise a
        // bad file could stop or replace the track that is playing.
        EXPECT_TRUE (engine.calls.isEmpty());
        EXPECT_EQ (analysis.rawPeaks, arrayOf ({ 1.0 }));
        EXPECT_EQ (analysis.channelPeaks[3], arrayOf ({ 2.0 }));
        EXPECT_EQ (analysis.analysisGrid, arrayOf ({ 0.5 }));
        EXPECT_EQ (analysis.detectedBpm, 91.0);
        EXPECT_EQ (analysis.anchorTime, 0.7);
        EXPECT_EQ (analysis.stemPaths, juce::StringArray ({ "a", "b", "c", "d" }));
    }
}

TEST (TrackFolderLoad, DeeplyNestedFileIsCorrupt)
{
    TestSandbox sandbox;
    sandbox.file ("t").createDirectory();
    // A parser that calls itself for each bracket could run out of stack here, so the depth limit
    // has to act during the check and before real parsing starts. The sandbox root serves as the
    // library root.
    sandbox.file ("t/analysis_data.json").replaceWithText ("{\"a\": " + juce::String::repeatedString ("[", 200000));
    const auto read = TrackFolder::read (sandbox.file ("t"), sandbox.root());
    EXPECT_FALSE (read.ok);
    EXPECT_EQ (read.errorMessage, TrackFolder::corruptFileMessage);
}

TEST (TrackFolderLoad, MissingKeysClearThePreviousTrack)
{
    TestSandbox sandbox;
    FixtureTrackFolder fixture (sandbox.file ("lib"));
    fixture.writeAll();
    // The audio files stay on disk and only the keys go. The old audio must therefore be unloaded
    // because the new analysis names no stems, not because files are missing.
    fixture.analysis().removeProperty ("grid");
    fixture.analysis().removeProperty ("stems");
    fixture.writeAnalysis();

    TrackAnalysis analysis;
    analysis.analysisGrid = arrayOf ({ 0.5, 1.0 });
    analysis.rawPeaks = arrayOf ({ 1.0 });
    analysis.stemPaths = { "a", "b", "c", "d" };
    DecodedTrackEngine engine;
    // Puts real audio into the engine first; without it, the zero lengths checked at the end would
    // hold even if nothing had been unloaded.
    engine.loadStems (fixture.folder().getChildFile ("drums.wav").getFullPathName(), {}, {}, {});
    engine.loadChannelAudio (0, fixture.drumFolder().getChildFile ("kick.wav").getFullPathName());
    ASSERT_GT (engine.getChannelAudio (0).getNumSamples(), 0);

    const auto result = TrackFolder::load (fixture.folder(), fixture.libraryRoot(), analysis, engine);
    ASSERT_TRUE (result.ok);
    EXPECT_TRUE (analysis.analysisGrid.isEmpty()) << "the previous track's beats are gone";
    EXPECT_TRUE (analysis.rawPeaks.isEmpty());
    EXPECT_TRUE (analysis.stemPaths.isEmpty());
    EXPECT_TRUE (analysis.drumPaths.isEmpty());
    // The engine keeps four empty slots after loadStems with empty paths, while the list in the
    // analysis has no entries at all.
    EXPECT_EQ (engine.getStemPaths(), juce::StringArray ({ "", "", "", "" }))
        << "the previous track's audio is unloaded";
    EXPECT_EQ (engine.getChannelAudio (0).getNumSamples(), 0);
    EXPECT_EQ (engine.getStemLengthSeconds (0), 0.0);
}

TEST (TrackFolderLoad, StemsDecideTheAudioTypeAndStayInsideTheLibrary)
{
    struct Case
    {
        const char* name;
        std::map<juce::String, juce::var> stems;
        const char* audioType;
        juce::StringArray resolved;
    };
    // FULL_MIX needs a stem other than drums with a usable path. A missing vocals file still
    // counts, because its path resolves inside the library; an empty string, a number, an array or
    // a path that leaves the root does not. The drums path itself plays no part: with it refused,
    // the type is still DRUMS_ONLY and the four slots remain, all empty.
    const Case cases[] = {
        { "only drums", { { "drums", "D/drums.wav" } }, "DRUMS_ONLY", { "D/drums.wav", "", "", "" } },
        { "missing vocals file still counts",
          { { "drums", "D/drums.wav" }, { "vocals", "D/none.wav" } },
          "FULL_MIX",
          { "D/drums.wav", "", "", "D/none.wav" } },
        { "empty strings are no stems",
          { { "drums", "D/drums.wav" }, { "bass", "" }, { "other", "" } },
          "DRUMS_ONLY",
          { "D/drums.wav", "", "", "" } },
        { "escaping paths are absent",
          { { "drums", "../x/drums.wav" }, { "bass", "/etc/passwd" } },
          "DRUMS_ONLY",
          { "", "", "", "" } },
        { "backslashes",
          { { "drums", "D\\drums.wav" }, { "other", "D\\other.wav" } },
          "FULL_MIX",
          { "D/drums.wav", "", "D/other.wav", "" } },
        { "non-strings are absent",
          { { "drums", 5 }, { "bass", juce::var (juce::Array<juce::var>()) } },
          "DRUMS_ONLY",
          { "", "", "", "" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestSandbox sandbox;
        const auto root = sandbox.file ("lib");
        // This also creates folder D, which serves below as the track folder that receives the
        // analysis file.
        touch (root.getChildFile ("D/drums.wav"));
        // A raw pointer is fine here because juce::var counts references to the object: the outer
        // object's property keeps the stems alive, and both are freed when the last var holding
        // them goes.
        auto* stems = new juce::DynamicObject();
        for (const auto& [k, v] : c.stems)
            stems->setProperty (k, v);
        auto* json = new juce::DynamicObject();
        json->setProperty ("stems", juce::var (stems));
        const auto track = root.getChildFile ("D");
        track.getChildFile ("analysis_data.json").replaceWithText (juce::JSON::toString (juce::var (json)));

        TrackAnalysis analysis;
        RecordingEngine engine;
        const auto result = TrackFolder::load (track, root, analysis, engine);
        ASSERT_TRUE (result.ok);
        EXPECT_EQ (result.contents.audioType, c.audioType);
        juce::StringArray expected;
        for (const auto& r : c.resolved)
            expected.add (r.isEmpty() ? juce::String() : root.getChildFile (r).getFullPathName());
        // The analysis and the engine must receive the same four slots in the same order, empty
        // ones included, or the shown paths and the sounding stems would no longer agree.
        EXPECT_EQ (analysis.stemPaths, expected);
        EXPECT_EQ (engine.stems, expected);
    }
}

TEST (TrackFolderLoad, ChannelFilesNextToTheDrumsStemAndCaseFallback)
{
    TestSandbox sandbox;
    const auto root = sandbox.file ("lib");
    touch (root.getChildFile ("Full_Mixes/S/t/analysis_data.json"));
    // The drums stem lies outside the track folder, so channel files are found only if the search
    // starts from the stem's own folder and its Separated_Drums subfolder. KICK.wav needs the
    // fallback for case, and snares.flac the plural name.
    touch (root.getChildFile ("Stems/drums.wav"));
    touch (root.getChildFile ("Stems/Separated_Drums/KICK.wav"));
    touch (root.getChildFile ("Stems/Separated_Drums/snares.flac"));
    root.getChildFile ("Full_Mixes/S/t/analysis_data.json")
        .replaceWithText (R"({"stems": {"drums": "Stems/drums.wav"}})");

    TrackAnalysis analysis;
    RecordingEngine engine;
    ASSERT_TRUE (TrackFolder::load (root.getChildFile ("Full_Mixes/S/t"), root, analysis, engine).ok);
    // The list has nine entries even though two files exist, with empty strings in between, so
    // that the index remains the channel number.
    ASSERT_EQ (analysis.drumPaths.size(), 9);
    EXPECT_EQ (analysis.drumPaths[0], root.getChildFile ("Stems/Separated_Drums/KICK.wav").getFullPathName());
    EXPECT_EQ (analysis.drumPaths[1], root.getChildFile ("Stems/Separated_Drums/snares.flac").getFullPathName());
    for (int ch = 2; ch < 9; ++ch)
        EXPECT_EQ (analysis.drumPaths[ch], juce::String());
    EXPECT_EQ (engine.drums, analysis.drumPaths);
    EXPECT_TRUE (engine.calls.contains ("loadChannelAudio 0 " + analysis.drumPaths[0]));
    // A channel without a file is still sent to the engine, with an empty path, which lets the
    // engine drop audio left from the previous track. The trailing space belongs to the recorded
    // text.
    EXPECT_TRUE (engine.calls.contains ("loadChannelAudio 8 "));
}

TEST (TrackFolderLoad, GridStartTakesSaneUserEdits)
{
    struct Case
    {
        const char* json;
        double bpm, shift, pivot;
    };
    // An unusable user edit falls back on its own and does not make the load fail: tempo -5 gives
    // way to the analysed 100, an overflowing shift becomes 0 and a negative pivot becomes -1.
    const Case cases[] = {
        { R"({"bpm": 100, "user_bpm": 104, "user_grid_shift": 0.02, "user_pivot_time": 3.5})", 104.0, 0.02, 3.5 },
        { R"({"bpm": 100})", 100.0, 0.0, -1.0 },
        { R"({"bpm": 100, "user_bpm": -5, "user_grid_shift": "1e999", "user_pivot_time": -7})", 100.0, 0.0, -1.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.json);
        TestSandbox sandbox;
        sandbox.file ("t/analysis_data.json").getParentDirectory().createDirectory();
        sandbox.file ("t/analysis_data.json").replaceWithText (c.json);
        TrackAnalysis analysis;
        // Leftovers of an earlier track, which must be gone once both calls have run.
        analysis.gridOffset = 2.0;
        analysis.primaryAnchor = 4.0;
        analysis.secondaryAnchors = arrayOf ({ 5.0 });
        analysis.matchedBpmState = true;
        RecordingEngine engine;
        const auto result = TrackFolder::load (sandbox.file ("t"), sandbox.root(), analysis, engine);
        ASSERT_TRUE (result.ok);
        // Runs on the contents of a successful load, since it lays the user's values over the
        // analysed ones. In the first row the detected tempo becomes 104 while the analysed tempo
        // remains 100, so a later grid reset can still return to it.
        TrackFolder::applyGridStart (result.contents, analysis, engine);
        EXPECT_DOUBLE_EQ (analysis.detectedBpm, c.bpm);
        EXPECT_DOUBLE_EQ (analysis.originalBpm, 100.0);
        EXPECT_DOUBLE_EQ (analysis.gridShift, c.shift);
        EXPECT_DOUBLE_EQ (analysis.pivotTime, c.pivot);
        EXPECT_EQ (analysis.gridOffset, 0.0);
        EXPECT_EQ (analysis.primaryAnchor, -1.0);
        EXPECT_TRUE (analysis.secondaryAnchors.isEmpty());
        EXPECT_FALSE (analysis.matchedBpmState);
    }
}

TEST (TrackFolderLoad, StandInListsForChannelsWithoutAudio)
{
    TrackAnalysis analysis;
    analysis.rawPeaks = arrayOf ({ 1.0, 2.0 });
    analysis.onsetEnvelope = arrayOf ({ 0.1, 0.2, 0.3 });
    analysis.channelPeaks[1] = arrayOf ({ 5.0 });
    RecordingEngine engine;   // no decoded audio anywhere
    // The empty braces give a length of 0 for all channels, and the engine has no samples, so no
    // hits can be derived from audio.
    deriveLocalOnsets (analysis, engine, {}, 0.0);

    // Channels 0, 2 and 3 have neither audio nor lists and take over the hits and envelope of the
    // whole track. Channel 1 is left out because it brings its own hits.
    for (int ch : { 0, 2, 3 })
    {
        EXPECT_EQ (analysis.channelPeaks[(size_t) ch], analysis.rawPeaks) << ch;
        EXPECT_EQ (analysis.channelOnsets[(size_t) ch], analysis.onsetEnvelope) << ch;
    }
    EXPECT_EQ (analysis.channelPeaks[1], arrayOf ({ 5.0 })) << "a delivered list stays";
    // The remaining channels do not borrow the whole track's lists: they stay empty, so hits of
    // other drums are not shown as theirs.
    for (int ch : { 4, 5, 6, 7, 8 })
    {
        EXPECT_TRUE (analysis.channelPeaks[(size_t) ch].isEmpty()) << ch;
        EXPECT_TRUE (analysis.channelOnsets[(size_t) ch].isEmpty()) << ch;
    }
}

TEST (TrackFolderLoad, LoadsIntoTheProcessor)
{
    TestSandbox sandbox;
    FixtureTrackFolder fixture (sandbox.file ("lib"));
    fixture.writeAll();

    TessikAudioProcessor processor;
    // The engine works on the processor given here, so the processor is declared first and
    // destroyed last.
    ProcessorTrackEngine engine (processor);
    TrackAnalysis analysis;
    const auto result = TrackFolder::load (fixture.folder(), fixture.libraryRoot(), analysis, engine);
    ASSERT_TRUE (result.ok);
    // The margin is wider than in the test with the decoding engine, 1 ms instead of a
    // microsecond.
    EXPECT_NEAR (result.trackLengthSeconds, FixtureTrackFolder::defaultSeconds, 1e-3);
    EXPECT_EQ (processor.getLoadedTrackFolder(), fixture.folder());   // what a warm restore checks
    for (int stem = 0; stem < 4; ++stem)
        EXPECT_TRUE (processor.isStemLoaded (stem)) << stem;
    for (int ch = 0; ch < 9; ++ch)
    {
        EXPECT_TRUE (processor.isDrumChannelLoaded (ch)) << ch;
        EXPECT_GT (processor.getChannelAudio (ch).getNumSamples(), 0) << ch;
        EXPECT_NEAR (engine.getChannelLengthSeconds (ch), FixtureTrackFolder::defaultSeconds, 1e-3);
    }

    // This overload takes no lengths, unlike the one used in the fixture test. It also needs the
    // load to have finished, as it reads the channel audio from the engine.
    deriveLocalOnsets (analysis, engine);
    for (int ch = 0; ch < 9; ++ch)
        EXPECT_EQ ((size_t) analysis.channelPeaks[(size_t) ch].size(),
                   FixtureTrackFolder::defaultHitTimes()[(size_t) ch].size())
            << ch;

    // A folder without stems then unloads what the processor held.
    fixture.analysis().removeProperty ("stems");
    fixture.writeAnalysis();
    ASSERT_TRUE (TrackFolder::load (fixture.folder(), fixture.libraryRoot(), analysis, engine).ok);
    // The load succeeds, yet the processor reports no folder because it holds no audio from it. If
    // the folder were still reported, a warm restore would take the empty processor for a loaded
    // track.
    EXPECT_EQ (processor.getLoadedTrackFolder(), juce::File());
    for (int stem = 0; stem < 4; ++stem)
        EXPECT_FALSE (processor.isStemLoaded (stem)) << stem;
    for (int ch = 0; ch < 9; ++ch)
    {
        EXPECT_FALSE (processor.isDrumChannelLoaded (ch)) << ch;
        EXPECT_EQ (processor.getChannelAudio (ch).getNumSamples(), 0) << ch;
    }
}

TEST (TrackFolderLoad, FailedDecodeLeavesTheEngineWhole)
{
    // The decoder fails at its n-th call: call 1 decodes the drums stem, calls 2..10 the
    // nine drum channels.
    struct Case
    {
        const char* name;
        int failingCall;
        bool keepsPreviousTrack;
    };
    // The drums stem is decoded before anything is replaced, so a failure there keeps the previous
    // track. From the second call on the old audio can no longer be kept whole, and the engine has
    // to end up empty. The rows cover the first, a middle and the last channel, because each
    // leaves a different number of channels already decoded.
    const Case cases[] = {
        { "drums stem", 1, true },
        { "first drum channel", 2, false },
        { "a later drum channel", 6, false },
        { "last drum channel", 10, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestSandbox sandbox;
        FixtureTrackFolder previous (sandbox.file ("lib"), "Song A");
        previous.writeAll();
        FixtureTrackFolder next (sandbox.file ("lib"), "Song B");
        // A tempo other than the 120 of the first song shows whether the failed load passed its
        // own tempo on.
        next.analysis().setProperty ("bpm", 97.0);
        next.writeAll();

        TessikAudioProcessor processor;
        ProcessorTrackEngine engine (processor);
        TrackAnalysis analysis;
        ASSERT_TRUE (TrackFolder::load (previous.folder(), previous.libraryRoot(), analysis, engine).ok);

        // The real decoder is copied before the member is replaced. Calling the member from inside
        // the replacement would make it call itself without end.
        const auto decoder = processor.decodeWholeFile;
        int calls = 0;
        // The count goes up before the comparison, so the first call is number 1. On the failing
        // call the decoder is not run at all and false is returned. The replacement is installed
        // after the first song has loaded, so that song's decodes are not counted.
        processor.decodeWholeFile = [&] (juce::AudioFormatReader* reader, juce::AudioBuffer<float>& buffer, double rate)
        { return ++calls != c.failingCall && decoder (reader, buffer, rate); };

        const auto result = TrackFolder::load (next.folder(), next.libraryRoot(), analysis, engine);
        EXPECT_FALSE (result.ok);
        EXPECT_EQ (result.errorTitle, "Cannot Load Track");
        EXPECT_EQ (result.errorMessage, TrackFolder::audioFailedMessage);

        // The analysis still describes the previous track.
        EXPECT_EQ (analysis.detectedBpm, 120.0);
        EXPECT_EQ (juce::File (analysis.stemPaths[0]).getParentDirectory(), previous.folder());

        // Never a mixture: either everything of the previous track or nothing at all.
        const bool kept = c.keepsPreviousTrack;
        EXPECT_EQ (processor.getLoadedTrackFolder(), kept ? previous.folder() : juce::File());
        // The tempo stays at 120 in all rows, even where the audio is gone: a new tempo may be
        // passed on only after the audio has loaded.
        EXPECT_EQ (processor.getBpm(), 120.0);
        for (int stem = 0; stem < 4; ++stem)
            EXPECT_EQ (processor.isStemLoaded (stem), kept) << stem;
        for (int ch = 0; ch < 9; ++ch)
        {
            EXPECT_EQ (processor.isDrumChannelLoaded (ch), kept) << ch;
            EXPECT_EQ (processor.getChannelAudio (ch).getNumSamples() > 0, kept) << ch;
        }
        // The adapter's stem length has to agree with the processor, or callers would still see a
        // track length for audio that was unloaded.
        EXPECT_EQ (engine.getStemLengthSeconds (0) > 0.0, kept);
    }
}

// Lists from the file reach the rest of the program finite, inside the track and ascending.
TEST (TrackFolderLoad, HitTimesAndEnvelopesAreKeptInsideTheTrack)
{
    TestSandbox sandbox;
    FixtureTrackFolder fixture (sandbox.file ("lib"));
    // Real audio is needed here because it gives the track its length of 4 s, against which late
    // times are dropped. The analysis file is written further down, once its lists are set.
    fixture.writeStems().writeChannels();
    // Times come unsorted on purpose. Of the nine entries, -1, 1.0e9 and 4.5 lie outside the 4 s,
    // while the string and the empty value are no numbers. That leaves 3.0, 0.5, 2.0 and 1.5, to
    // be sorted.
    const juce::Array<juce::var> hostileTimes{ 3.0, -1.0, 0.5, 1.0e9, "0.7", 2.0, 4.5, juce::var(), 1.5 };
    fixture.analysis().setProperty ("raw_peaks", hostileTimes);
    fixture.analysis().setProperty ("snare_peaks", hostileTimes);
    // Beats follow the same rule: 99 is dropped, while 0.0 is the start of the track and stays.
    fixture.analysis().setProperty ("grid", juce::Array<juce::var>{ 2.0, 1.0, 0.0, 3.0, 99.0 });
    juce::Array<juce::var> envelope;
    // Every second value is negative, so the result shows whether values below 0 are raised. The
    // list is also made long, to be cut at the track's length.
    for (int i = 0; i < 5000; ++i)
        envelope.add (i % 2 == 0 ? -0.5 : 0.25);
    fixture.analysis().setProperty ("onset_env", envelope);
    fixture.analysis().setProperty ("kick_onset", envelope);
    fixture.writeAnalysis();

    TessikAudioProcessor processor;
    ProcessorTrackEngine engine (processor);
    TrackAnalysis analysis;
    ASSERT_TRUE (TrackFolder::load (fixture.folder(), fixture.libraryRoot(), analysis, engine).ok);

    const juce::Array<double> expected{ 0.5, 1.5, 2.0, 3.0 };   // 4 s track
    EXPECT_EQ (analysis.rawPeaks, expected);
    EXPECT_EQ (analysis.channelPeaks[1], expected);
    EXPECT_EQ (analysis.analysisGrid, (juce::Array<double>{ 0.0, 1.0, 2.0, 3.0 }));

    // The frames that cover the track, rounded up, plus 2 to spare for the way the end is rounded.
    const int maxFrames = (int) std::ceil (FixtureTrackFolder::defaultSeconds / LocalOnsets::frameSeconds) + 2;
    // Pointers spare copying the lists, and both live in the analysis for the whole loop. The
    // whole-track envelope and the one of channel 0 have to obey the same limits.
    for (const auto* env : { &analysis.onsetEnvelope, &analysis.channelOnsets[0] })
    {
        EXPECT_LE (env->size(), maxFrames);
        // The upper limit alone would also accept a list that had been emptied, so the length has
        // to come close to the limit as well.
        EXPECT_GT (env->size(), maxFrames - 4);
        for (auto v : *env)
            EXPECT_GE (v, 0.0);
    }
}
