/*
 * Checks how a UserEdits state becomes JSON and comes back, and how the stored first-version cut
 * times are turned into audio slices again. The round trip starts from a state with distinct
 * values, while the table of edge cases applies small JSON texts to a prepared state and looks at
 * clamping, fallbacks and skipped entries. Callbacks in UserEditsContext tell applyUserEditsJson
 * which pads and summary rows are available. The cut times go through CustomV1Cut instead, which
 * works on maps and channel audio that a fixture owns.
 */
#include "engine/CustomV1Cut.h"
#include "engine/UserEdits.h"
#include <gtest/gtest.h>

namespace
{
// Builds a state that survives a save and load unchanged. Its values must therefore already obey
// the rules that applying enforces, such as the clamps and the muted shaker; otherwise the round
// trip would differ without any field being lost.
UserEdits editedState()
{
    UserEdits s;
    s.tempoBoxValue = 97.5;
    s.detectedBpm = 97.5;
    s.baseGridBpm = 96.0;
    s.matchedBpmState = true;
    s.gridShift = 0.25;
    s.gridOffset = -0.0125;
    s.pivotTime = 12.5;
    s.primaryAnchor = 3.25;
    s.dynamicMode = true;
    s.secondaryAnchors = { 10.0, 20.5 };
    s.trimStart = 1.5;
    s.trimEnd = 61.25;
    s.metronomeOn = true;
    s.metronomeVol = 2.5;
    s.stemToggles = { true, false, true, false };
    s.stemVols = { -3.0, 0.0, -60.0, 1.5 };
    s.stemPans = { -0.5, 0.0, 0.25, 1.0 };
    s.timeSigBars = 2;
    s.patternBars = 2;
    s.archetypeIndex = 1;
    s.page = 1;
    s.midiMode = false;
    // The last row is the shaker, which applying forces to muted, so it has to be true here.
    s.summaryRowMutes = { false, true, false, false, true, false, false, false, true };
    ArchetypePattern a;
    a.kick = { 0, 1920 };
    a.snare = { 960, 4800 };
    a.timeSigBars = 2;
    a.barCount = 6;
    ArchetypePattern b = a;
    b.hats = { 240 };
    s.patternsByBars[2] = { a, b };
    ArchetypePattern one;
    one.kick = { 0 };
    one.clap = { 960 };
    s.patternsByBars[1] = { one };
    // Applying rebuilds the current list from the saved list for the chosen bar count, so with
    // timeSigBars at 2 the two must agree.
    s.currentPatterns = s.patternsByBars[2];
    // Give every lane distinct values so a swap of lane orders shows.
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        // Here i counts in channel order, whereas the lanes array is indexed by LaneOrder. Channel
        // 2 gets threshold 0.12 and channel 3 gets snapId 4, the numbers the round trip looks up
        // later.
        auto& lane = s.lane (InstrumentTable::channelAt (i));
        lane.threshold = 0.1f + 0.01f * (float) i;
        lane.vol = 0.5 + 0.1 * i;
        lane.pan = -0.4 + 0.1 * i;
        lane.mute = i % 2 == 0;
        lane.solo = i == 3;
        lane.attack = 1.0 + i;
        lane.release = 40.0 + i;
        lane.snapId = 1 + i;
        lane.hits.clearQuick();
        lane.hits.add (LaneHit{ 0.5 + i, false, 0.0 }, LaneHit{ 1.25 + i, true, 0.25 });
    }
    // Applying mutes the shaker lane and clears its solo whatever the JSON says, so the state sets
    // both outright and does not depend on the loop's pattern.
    s.lane (DrumChannel::Shaker).mute = true;
    s.lane (DrumChannel::Shaker).solo = false;
    s.editorMagnet = false;
    s.editorRangeId = 4;
    s.editorBeatIdx = 16;
    s.editorSnapId = 9;
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        s.thresholds[(size_t) i] = 0.2 + 0.01 * i;
        s.lastAnalyzedThresholds[(size_t) i] = 0.3 + 0.01 * i;
        s.lastAnalyzedUserNotesCount[(size_t) i] = i * 2;
    }
    // Pad 7 would not do here, because applying sends a saved 7 to another pad.
    s.selectedPad = 5;
    s.activeVersion = 2;
    s.hitStartPct = 0.125;
    s.hitEndPct = 0.75;
    s.lastExtractedTime = 33.5;
    s.customV1Times = { { "Kick", 1.0 }, { "Snare", 2.0 } };
    s.pads[5][2].gain = -6.0;
    s.pads[5][2].reverse = true;
    // Pad 15 and version 3 are the highest indices the clamps allow, so an array saved one entry
    // short would show.
    s.pads[15][3].eqMidFreq = 2500.0f;
    return s;
}

// Fifteen decimal places keep small values such as -0.0125 intact, so two states can be compared
// as text.
juce::String text (const juce::var& v)
{
    return juce::JSON::toString (v, false, 15);
}

// JUCE returns a void var for text it can't parse, so a typing error in a literal would act like
// input that is not an object.
juce::var parse (const char* json)
{
    return juce::JSON::parse (json);
}
}

TEST (UserEdits, RoundTripOntoFreshDefaultsIsIdentical)
{
    const auto original = editedState();
    const auto json = buildUserEditsJson (original);

    UserEdits fresh;
    // Goes through text rather than handing the var over directly, so number formatting and
    // parsing are covered as well.
    const auto applied = applyUserEditsJson (juce::JSON::parse (text (json)), fresh, {});
    EXPECT_TRUE (applied.hadUserEdits);
    EXPECT_TRUE (applied.trimRestored);
    EXPECT_TRUE (applied.patternsShown);
    fresh.customV1Times = original.customV1Times;   // the processor's store, re-cut separately
    // Comparing the rebuilt JSON covers the saved fields in one step; a field that is written but
    // not read back falls to its default and changes the text.
    EXPECT_EQ (text (buildUserEditsJson (fresh)), text (json));

    // The lanes are saved in channel order: the hi-hat lane is element 2, the toms element 3.
    const auto lanes = json["user_edits"]["editor_lanes"];
    EXPECT_FLOAT_EQ ((float) (double) lanes[2]["threshold"], 0.12f);
    EXPECT_EQ ((int) lanes[3]["snap_id"], 4);
    EXPECT_EQ (fresh.lanes[(size_t) InstrumentTable::index (LaneOrder::Toms)].snapId, 4);
    // The toms are channel 3, so their hits are 3.5 and 4.25, the second one set by the user.
    EXPECT_EQ (fresh.lane (DrumChannel::Toms).hits.size(), 2);
    EXPECT_TRUE (fresh.lane (DrumChannel::Toms).hits[1].user);
}

TEST (UserEdits, TopLevelKeyOrder)
{
    // The order counts because a save appends keys that are new to the file in the order they come
    // from here.
    const auto json = buildUserEditsJson (UserEdits());
    juce::StringArray keys;
    for (const auto& p : json.getDynamicObject()->getProperties())
        keys.add (p.name.toString());
    EXPECT_EQ (keys,
               juce::StringArray ({ "user_bpm", "user_base_grid_bpm", "user_matched_bpm_state", "user_grid_shift",
                                    "user_grid_offset", "user_pivot_time", "user_primary_anchor", "user_dynamic_mode",
                                    "user_secondary_anchors", "user_edits" }));
    // Without a one-bar list no patterns_4_4 is written.
    EXPECT_FALSE (json["user_edits"]["best_patterns"].hasProperty ("patterns_4_4"));
}

TEST (UserEdits, ApplyEdgeCases)
{
    // prepare changes the default state before the JSON is applied, and check then sees the state
    // together with the result flags. Starting from a value other than the default tells "kept"
    // apart from "reset".
    struct Case
    {
        const char* name;
        const char* json;
        std::function<void (UserEdits&)> prepare;
        std::function<void (const UserEdits&, const UserEditsApplied&)> check;
    };
    const auto none = [] (UserEdits&) {};
    const Case cases[] = {
        { "tempo below the box", R"({"user_bpm": 20})", none,
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              // The detected tempo keeps 20 while the tempo box clamps to its lower end, 30. With
              // no user_base_grid_bpm in the JSON, the grid takes the unclamped tempo.
              EXPECT_DOUBLE_EQ (s.detectedBpm, 20.0);
              EXPECT_DOUBLE_EQ (s.tempoBoxValue, 30.0);
              EXPECT_DOUBLE_EQ (s.baseGridBpm, 20.0);
          } },
        { "tempo above the box", R"({"user_bpm": 300, "user_base_grid_bpm": 150})", none,
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              // The box stops at its upper end, 240, and the grid tempo given in the JSON wins
              // over user_bpm.
              EXPECT_DOUBLE_EQ (s.tempoBoxValue, 240.0);
              EXPECT_DOUBLE_EQ (s.baseGridBpm, 150.0);
          } },
        { "not an object", "[1, 2]", none,
          [] (const UserEdits& s, const UserEditsApplied& a)
          {
              // An array at the top level is refused as a whole, so the grid tempo stays at its
              // default of 120.
              EXPECT_FALSE (a.applied);
              EXPECT_DOUBLE_EQ (s.baseGridBpm, 120.0);
          } },
        { "trim start negative, end at the minimum", R"({"user_edits": {"trim_start": -3, "trim_end": 0.05}})",
          [] (UserEdits& s) { s.trimEnd = 9.0; },
          [] (const UserEdits& s, const UserEditsApplied& a)
          {
              // The start clamps from -3 to 0. The end must lie more than 0.05 after the start,
              // and 0.05 itself does not, so the earlier 9.0 stays.
              EXPECT_DOUBLE_EQ (s.trimStart, 0.0);
              EXPECT_DOUBLE_EQ (s.trimEnd, 9.0);
              EXPECT_FALSE (a.trimRestored);
          } },
        { "trim end just above", R"({"user_edits": {"trim_start": 1, "trim_end": 1.0501}})", none,
          [] (const UserEdits& s, const UserEditsApplied& a)
          {
              // With the start at 1 the limit is 1.05, and 1.0501 lies just beyond it.
              EXPECT_DOUBLE_EQ (s.trimEnd, 1.0501);
              EXPECT_TRUE (a.trimRestored);
          } },
        { "short mixer arrays",
          R"({"user_edits": {"mixer": {"toggles": [false, false, false], "vols": [1, 2, 3, 4, 5], "pans": "x"}}})",
          none,
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              // Three toggles are too few, so that array is ignored and the defaults stay true. Of
              // the five volumes the first four are used, and the text given for the pans is
              // skipped.
              EXPECT_TRUE (s.stemToggles[0] && s.stemToggles[1] && s.stemToggles[2]);
              EXPECT_DOUBLE_EQ (s.stemVols[3], 4.0);
              EXPECT_DOUBLE_EQ (s.stemPans[0], 0.0);
          } },
        { "shaker stays muted",
          R"({"user_edits": {"editor_lanes": [{}, {}, {}, {}, {}, {}, {}, {}, {"mute": false, "solo": true}]}})",
          [] (UserEdits& s) { s.lane (DrumChannel::Shaker).mute = false; },
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              // Element 8 is the shaker lane; the empty objects before it just fill the places.
              // The lane ends up muted although both the JSON and the prepared state say
              // otherwise.
              EXPECT_TRUE (s.lane (DrumChannel::Shaker).mute);
              EXPECT_FALSE (s.lane (DrumChannel::Shaker).solo);
          } },
        { "bad peaks skipped",
          R"({"user_edits": {"editor_lanes": [{"peaks": [1.5, {"time": 2.5}, "x", {"time": 3, "user": true, "grid": 0.25}]}, {"peaks": []}]}})",
          [] (UserEdits& s) {
              // Gives the snare a hit beforehand, to show that an empty peaks array clears the
              // lane instead of being passed over.
              s.lane (DrumChannel::Snare).hits.add (LaneHit{ 1.0, false, 0.0 });
          },
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              const auto& kick = s.lane (DrumChannel::Kick).hits;
              // The bare 1.5 and the "x" are not objects and drop out. The entry with just a time
              // gets user = false and grid = 0.
              ASSERT_EQ (kick.size(), 2);
              EXPECT_EQ (kick[0], (LaneHit{ 2.5, false, 0.0 }));
              EXPECT_EQ (kick[1], (LaneHit{ 3.0, true, 0.25 }));
              EXPECT_TRUE (s.lane (DrumChannel::Snare).hits.isEmpty());
          } },
        { "longer lane arrays are cut",
          R"({"user_edits": {"editor_lanes": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {"vol": 9}]}})", none,
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              // The tenth element has no lane, so its volume of 9 must not turn up anywhere; the
              // empty objects leave the default 1.0.
              for (const auto& lane : s.lanes)
                  EXPECT_DOUBLE_EQ (lane.vol, 1.0);
          } },
        { "beat index negative", R"({"user_edits": {"editor_beat_idx": -4, "editor_range_id": 5}})", none,
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              EXPECT_EQ (s.editorBeatIdx, 0);
              EXPECT_EQ (s.editorRangeId, 5);
          } },
        { "empty 2-bar list keeps the current one, bars 3 selects 1",
          R"({"user_edits": {"best_patterns": {"patterns_8_4": [], "time_sig_bars": 3, "page": 1}}})",
          [] (UserEdits& s)
          {
              // The 2-bar list holds one pattern beforehand, so an empty list from the JSON would
              // visibly wipe it if it were taken over.
              s.patternsByBars[2] = { ArchetypePattern() };
              s.timeSigBars = 2;
          },
          [] (const UserEdits& s, const UserEditsApplied& a)
          {
              // Bars 3 becomes 1, and no 1-bar list exists in this state. Nothing is shown, and
              // the page goes back to 0 although the JSON asks for 1.
              EXPECT_EQ (s.patternsByBars.at (2).size(), 1u);
              EXPECT_EQ (s.timeSigBars, 1);
              EXPECT_EQ (s.page, 0);
              EXPECT_FALSE (a.patternsShown);
          } },
        { "pattern index clamped",
          R"({"user_edits": {"best_patterns": {"time_sig_bars": 2, "page": 1, "archetype_index": 9,
              "patterns_8_4": [{"kick": [0]}, {"kick": [240]}, {"kick": [480]}]}}})",
          none,
          [] (const UserEdits& s, const UserEditsApplied& a)
          {
              EXPECT_TRUE (a.patternsShown);
              // Index 9 clamps to 2, the last of the three patterns. The kick at 480 proves that
              // the lists kept their order.
              EXPECT_EQ (s.archetypeIndex, 2);
              EXPECT_EQ (s.page, 1);
              EXPECT_EQ (s.patternBars, 2);
              ASSERT_EQ (s.currentPatterns.size(), 3u);
              EXPECT_EQ (s.currentPatterns[2].kick, std::vector<int>{ 480 });
          } },
        { "channel mutes: shaker and unavailable rows muted",
          R"({"user_edits": {"best_patterns": {"channel_mutes": [true, false, false, false, false, false, false, false, false]}}})",
          none,
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              // Rows 0 and 1 follow the JSON, as the empty context names no unavailable rows. Row
              // 8 is the shaker and turns true against the stored false.
              EXPECT_TRUE (s.summaryRowMutes[0]);
              EXPECT_FALSE (s.summaryRowMutes[1]);
              EXPECT_TRUE (s.summaryRowMutes[8]);
          } },
        { "pad 7 falls back to the current pad", R"({"user_edits": {"sample_extractor": {"selected_pad": 7}}})",
          [] (UserEdits& s) { s.selectedPad = 3; },
          [] (const UserEdits& s, const UserEditsApplied&) { EXPECT_EQ (s.selectedPad, 3); } },
        { "pad out of range clamps",
          R"({"user_edits": {"sample_extractor": {"selected_pad": 40, "active_version": 9}}})", none,
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              // Pad 40 clamps to 15 and version 9 to 3, the last valid index of each.
              EXPECT_EQ (s.selectedPad, 15);
              EXPECT_EQ (s.activeVersion, 3);
          } },
        { "pads: missing keys read as zero, longer arrays cut",
          R"({"user_edits": {"sample_extractor": {"pads": [[{"gain": -3}, 5, {"reverse": true}, {}, {"gain": 9}]]}}})",
          none,
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              // The outer array counts pads and the inner one versions. An object without a length
              // sets it to 0 instead of keeping the default 100. The fifth inner entry is dropped:
              // had it spilled over into pad 1, the length there would read 0 too.
              EXPECT_DOUBLE_EQ (s.pads[0][0].gain, -3.0);
              EXPECT_DOUBLE_EQ (s.pads[0][0].length, 0.0);
              EXPECT_DOUBLE_EQ (s.pads[0][1].length, 100.0);   // not an object: untouched
              EXPECT_TRUE (s.pads[0][2].reverse);
              EXPECT_DOUBLE_EQ (s.pads[1][0].length, 100.0);
          } },
        { "thresholds prefix",
          R"({"user_edits": {"sample_extractor": {"thresholds": [0.5, "0.25"], "last_analyzed_user_notes_count": [1e30]}}})",
          none,
          [] (const UserEdits& s, const UserEditsApplied&)
          {
              // Numbers given as text are converted, and entries beyond the end of the array keep
              // their default. The count 1e30 does not fit an int and stops at the largest one.
              EXPECT_DOUBLE_EQ (s.thresholds[0], 0.5);
              EXPECT_DOUBLE_EQ (s.thresholds[1], 0.25);
              EXPECT_DOUBLE_EQ (s.thresholds[2], 0.0);
              EXPECT_EQ (s.lastAnalyzedUserNotesCount[0], std::numeric_limits<int>::max());
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new state for each case keeps the values of one from leaking into the next.
        UserEdits s;
        c.prepare (s);
        const auto applied = applyUserEditsJson (parse (c.json), s, {});
        c.check (s, applied);
    }
}

TEST (UserEdits, PadFallbackUsesAvailability)
{
    // The two callbacks answer different questions: isPadAvailable decides whether the current pad
    // may stay, isPadSampleAccepted which pad can replace it.
    UserEditsContext context;
    context.isPadAvailable = [] (int pad) { return pad == 9; };
    context.isPadSampleAccepted = [] (int pad) { return pad == 7 || pad == 11; };

    UserEdits s;
    // Pad 2 is not available, so it can't stay when the saved pad 7 is turned down.
    s.selectedPad = 2;
    applyUserEditsJson (parse (R"({"user_edits": {"sample_extractor": {"selected_pad": 7}}})"), s, context);
    EXPECT_EQ (s.selectedPad, 11);   // first accepted pad other than 7

    // Pad 9 is available, so it is kept and the accepted pad 11 is not looked at.
    s.selectedPad = 9;
    applyUserEditsJson (parse (R"({"user_edits": {"sample_extractor": {"selected_pad": 7}}})"), s, context);
    EXPECT_EQ (s.selectedPad, 9);

    // Pad 1 is neither available nor accepted, and 7 is ruled out as a replacement. No pad is
    // left, which gives -1.
    context.isPadSampleAccepted = [] (int pad) { return pad == 7; };
    s.selectedPad = 2;
    applyUserEditsJson (parse (R"({"user_edits": {"sample_extractor": {"selected_pad": 1}}})"), s, context);
    EXPECT_EQ (s.selectedPad, -1);

    context.isPadSampleAccepted = nullptr;   // no callback: pad 0
    s.selectedPad = 2;
    // An empty sample_extractor object still runs the choice of pad, so the earlier 2 does not
    // stay.
    applyUserEditsJson (parse (R"({"user_edits": {"sample_extractor": {}}})"), s, context);
    EXPECT_EQ (s.selectedPad, 0);
}

TEST (UserEdits, UnavailableSummaryRowsStayMuted)
{
    UserEditsContext context;
    context.isSummaryRowAvailable = [] (int row) { return row != 2; };
    UserEdits s;
    // The JSON unmutes rows 0 to 3, but row 2 is reported unavailable and stays muted.
    applyUserEditsJson (parse (R"({"user_edits": {"best_patterns": {"channel_mutes": [false, false, false, false]}}})"),
                        s, context);
    EXPECT_FALSE (s.summaryRowMutes[1]);
    EXPECT_TRUE (s.summaryRowMutes[2]);
}

namespace
{
// Owns the maps that a cut changes. store() hands them over by reference, so the tests read the
// results straight from the fixture after applyTimes returns.
struct V1Fixture : ::testing::Test
{
    std::map<juce::String, juce::AudioBuffer<float>> best;
    std::map<juce::String, std::vector<juce::AudioBuffer<float>>> versions;
    std::map<juce::String, double> times;
    std::array<juce::AudioBuffer<float>, kNumDrumChannels> audio;

    CustomV1Cut::Store store() { return { best, versions, times }; }

    // Fills two equal channels with a ramp from 0 up to just below 1, at the channel's place in
    // the audio array. Channels not filled stay empty, which counts as having no audio.
    void fillChannel (DrumChannel c, int samples)
    {
        auto& b = audio[(size_t) InstrumentTable::index (c)];
        b.setSize (2, samples);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < samples; ++i)
                b.setSample (ch, i, (float) i / (float) samples);
    }
};
}

TEST_F (V1Fixture, CutsOnlyWhenTheTimeMovedMoreThanTwoMilliseconds)
{
    fillChannel (DrumChannel::Kick, 48000 * 20);
    // Differs from the 12.0 in the JSON by 1 ms, which is within the tolerance, so nothing is cut.
    times["Kick"] = 12.001;
    EXPECT_EQ (CustomV1Cut::applyTimes (parse (R"({"Kick": 12.0})"), store(), audio, 48000.0), 0);
    EXPECT_EQ (best.count ("Kick"), 0u);

    // A first version of 10 samples is in place, so the test can see that the cut replaces it
    // along with the best sample.
    versions["Kick"] = { juce::AudioBuffer<float> (1, 10) };
    EXPECT_EQ (CustomV1Cut::applyTimes (parse (R"({"Kick": 10.0})"), store(), audio, 48000.0), 1);
    ASSERT_EQ (best.count ("Kick"), 1u);
    // 40 ms before and 200 ms after at the rate the audio was decoded at.
    EXPECT_EQ (best["Kick"].getNumSamples(), (int) (0.04 * 48000) + (int) (0.2 * 48000));
    // At 48 kHz the length above is 1920 + 9600 = 11520 samples.
    EXPECT_EQ (best["Kick"].getNumChannels(), 2);
    // The new time is stored, so applying the same JSON again would find no difference and cut
    // nothing.
    EXPECT_DOUBLE_EQ (times["Kick"], 10.0);
    EXPECT_EQ (versions["Kick"][0].getNumSamples(), best["Kick"].getNumSamples());
}

TEST_F (V1Fixture, HiHatsAreStoredUnderHatsToo)
{
    // One time under "Hi-Hats" counts as one cut, although sample and time are stored under two
    // names.
    fillChannel (DrumChannel::HiHats, 44100 * 5);
    EXPECT_EQ (CustomV1Cut::applyTimes (parse (R"({"Hi-Hats": 3.5})"), store(), audio, 44100.0), 1);
    ASSERT_EQ (best.count ("Hats"), 1u);
    EXPECT_EQ (best["Hats"].getNumSamples(), best["Hi-Hats"].getNumSamples());
    EXPECT_DOUBLE_EQ (times["Hats"], 3.5);
}

TEST_F (V1Fixture, TimesFarOutsideTheAudioNeverIndexOutside)
{
    fillChannel (DrumChannel::Snare, 1000);
    struct Case
    {
        const char* json;
        int expectedCuts;
        int expectedSamples;
    };
    const Case cases[] = {
        { R"({"Snare": 1e300})", 1, 1 },   // clamped to the last sample
        { R"({"Snare": -1})", 0, 0 },
        { R"({"Snare": 0})", 1, 1000 },        // 230 ms of 1000 samples at 44.1 kHz is all of it
        { R"({"Snare": "junk"})", 1, 1000 },   // reads as 0
        { R"({"Toms": 1.0})", 0, 0 },          // no audio on that channel
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.json);
        best.clear();
        // Without this, "junk", which reads as 0, would match the 0 stored by an earlier case and
        // would not be cut again.
        times.clear();
        // A rate of 0 is replaced by 44.1 kHz, where 230 ms are 10143 samples, far more than the
        // 1000 available.
        EXPECT_EQ (CustomV1Cut::applyTimes (parse (c.json), store(), audio, 0.0), c.expectedCuts);
        if (c.expectedCuts > 0)
        {
            EXPECT_EQ (best["Snare"].getNumSamples(), c.expectedSamples);
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity gives an empty slice, unlike the huge but finite 1e300, which clamps to the last
    // sample. Index 1 is the snare channel filled above.
    EXPECT_EQ (CustomV1Cut::cutSlice (audio[1], 44100.0, inf, { 40, 230 }).getNumSamples(), 0);
}
