/*
 * Turns a UserEdits into one JSON object and reads such an object back. Tempo and grid values sit
 * at the top level under "user_" keys, and the rest is nested under "user_edits". Reading works on
 * an existing UserEdits: a missing key mostly leaves its field as it was, while a few fields fall
 * back to a fixed or derived value. The order of reading matters where one value limits or
 * replaces another, as with tempo, trim and patterns. UserEditsApplied tells the caller which
 * parts were found and carries the data that is not stored in the UserEdits.
 */
#include "engine/UserEdits.h"
#include "core/JsonValues.h"
#include "engine/PatternJson.h"

namespace
{
using JsonValues::find;
using JsonValues::toInt;

juce::var object()
{
    return juce::var (new juce::DynamicObject());
}

// obj must hold a DynamicObject, as one from object() does; the pointer is not checked. Copies of
// a var share that object, so a property set through one copy shows in the others.
void put (juce::var& obj, const char* key, const juce::var& value)
{
    obj.getDynamicObject()->setProperty (key, value);
}

template<typename T, size_t N>
juce::var arrayOf (const std::array<T, N>& values)
{
    juce::Array<juce::var> a;
    for (const auto& v : values)
        a.add (v);
    return a;
}

juce::var hitsToVar (const juce::Array<LaneHit>& hits)
{
    juce::Array<juce::var> a;
    for (const auto& h : hits)
    {
        auto o = object();
        put (o, "time", h.time);
        put (o, "user", h.user);
        put (o, "grid", h.grid);
        a.add (o);
    }
    return a;
}

// Reads elements 0 .. min(count, N) - 1 of an array into values.
template<typename T, size_t N, typename Convert>
void readPrefix (const juce::var* v, std::array<T, N>& values, Convert convert)
{
    // A missing or non-array value leaves the whole target unchanged.
    if (v == nullptr || ! v->isArray())
        return;
    // Surplus elements are ignored and a short array changes only its own part: with N = 9, three
    // stored values replace entries 0 to 2, and entries 3 to 8 keep what they had.
    const int n = juce::jmin (v->size(), (int) N);
    for (int i = 0; i < n; ++i)
        values[(size_t) i] = convert ((*v)[i]);
}

// All or nothing, unlike readPrefix: an array shorter than N is ignored as a whole, so current and
// stored values are not mixed. For N = 4, three elements change nothing, and five set all four
// entries from the first four.
template<typename T, size_t N, typename Convert>
void readWhole (const juce::var* v, std::array<T, N>& values, Convert convert)
{
    if (v != nullptr && v->isArray() && v->size() >= (int) N)
        readPrefix (v, values, convert);
}

// The base handed to SampleEditParams::fromVar for stored pads. The fields are set one by one
// because the defaults of a new SampleEditParams need not be zero.
SampleEditParams zeroParams()
{
    SampleEditParams p;
    p.start = p.length = p.gain = p.pan = p.delay = p.attack = p.hold = p.decay = p.sustain = p.release = 0.0;
    p.pitch = p.fine = p.drive = p.punch = p.tone = p.width = 0.0;
    p.eqLowFreq = p.eqLowGain = p.eqMidFreq = p.eqMidGain = p.eqHighFreq = p.eqHighGain = 0.0f;
    p.reverse = p.normalize = false;
    return p;
}
}

UserEdits::UserEdits()
{
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        const auto lane = InstrumentTable::laneAt (i);
        const juce::String name (InstrumentTable::info (lane).laneName);
        // The hi-hat lane starts with a lower threshold and another snap setting than the rest.
        // The lane is recognised by its name, so a changed laneName in the table would silently
        // give it the common defaults.
        lanes[(size_t) i].threshold = name == "HI-HATS" ? 0.04f : 0.05f;
        lanes[(size_t) i].snapId = name == "HI-HATS" ? 3 : 6;
        lanes[(size_t) i].mute = name == "SHAKER";
    }
    summaryRowMutes[(size_t) InstrumentTable::index (PatternRow::Shaker)] = true;
}

// Keys and array orders here are a format shared with applyUserEditsJson: a key renamed on one
// side only is simply not found on the other, and its value is lost without an error.
juce::var buildUserEditsJson (const UserEdits& s)
{
    auto root = object();
    // The tempo box value is what gets stored; detectedBpm is not written, and reading sets both
    // from this one key.
    put (root, "user_bpm", s.tempoBoxValue);
    put (root, "user_base_grid_bpm", s.baseGridBpm);
    put (root, "user_matched_bpm_state", s.matchedBpmState);
    put (root, "user_grid_shift", s.gridShift);
    put (root, "user_grid_offset", s.gridOffset);
    put (root, "user_pivot_time", s.pivotTime);
    put (root, "user_primary_anchor", s.primaryAnchor);
    put (root, "user_dynamic_mode", s.dynamicMode);
    {
        juce::Array<juce::var> anchors;
        for (double a : s.secondaryAnchors)
            anchors.add (a);
        put (root, "user_secondary_anchors", anchors);
    }

    auto edits = object();
    put (edits, "trim_start", s.trimStart);
    put (edits, "trim_end", s.trimEnd);
    put (edits, "metronome_on", s.metronomeOn);
    put (edits, "metronome_vol", s.metronomeVol);
    {
        auto mixer = object();
        put (mixer, "toggles", arrayOf (s.stemToggles));
        put (mixer, "vols", arrayOf (s.stemVols));
        put (mixer, "pans", arrayOf (s.stemPans));
        put (edits, "mixer", mixer);
    }
    {
        auto best = object();
        // Anything but 2 is written as 1, the same rule the reader applies.
        put (best, "time_sig_bars", s.timeSigBars == 2 ? 2 : 1);
        put (best, "archetype_index", s.archetypeIndex);
        put (best, "page", s.page);
        put (best, "midi_mode", s.midiMode);
        put (best, "channel_mutes", arrayOf (s.summaryRowMutes));
        // The lists are kept by bar count, 1 for 4/4 and 2 for 8/4. A bar count without a list
        // gets no key, and the reader then keeps the list it already has. currentPatterns is not
        // written, so a change has to be in patternsByBars to be stored.
        if (auto it = s.patternsByBars.find (1); it != s.patternsByBars.end())
            put (best, "patterns_4_4", writePatternsJson (it->second));
        if (auto it = s.patternsByBars.find (2); it != s.patternsByBars.end())
            put (best, "patterns_8_4", writePatternsJson (it->second));
        put (edits, "best_patterns", best);
    }
    {
        juce::Array<juce::var> lanes;
        // Lanes are written in channel order, not in the lane order the constructor uses. The
        // reader assigns element i to channelAt (i), so the position alone says which channel an
        // entry belongs to.
        for (const auto& info : InstrumentTable::channels())
        {
            const auto& lane = s.lane (info.channel);
            auto o = object();
            put (o, "threshold", lane.threshold);
            put (o, "vol", lane.vol);
            put (o, "pan", lane.pan);
            put (o, "mute", lane.mute);
            put (o, "solo", lane.solo);
            put (o, "attack", lane.attack);
            put (o, "release", lane.release);
            put (o, "snap_id", lane.snapId);
            put (o, "peaks", hitsToVar (lane.hits));
            lanes.add (o);
        }
        put (edits, "editor_lanes", lanes);
    }
    put (edits, "editor_magnet", s.editorMagnet);
    put (edits, "editor_range_id", s.editorRangeId);
    put (edits, "editor_beat_idx", s.editorBeatIdx);
    put (edits, "editor_snap_id", s.editorSnapId);
    {
        auto se = object();
        put (se, "thresholds", arrayOf (s.thresholds));
        put (se, "last_analyzed_thresholds", arrayOf (s.lastAnalyzedThresholds));
        put (se, "last_analyzed_user_notes_count", arrayOf (s.lastAnalyzedUserNotesCount));
        put (se, "selected_pad", s.selectedPad);
        put (se, "active_version", s.activeVersion);
        put (se, "hit_start_pct", s.hitStartPct);
        put (se, "hit_end_pct", s.hitEndPct);
        put (se, "last_extracted_time", s.lastExtractedTime);
        auto times = object();
        for (const auto& [name, t] : s.customV1Times)   // std::map: ascending names
            put (times, name.toRawUTF8(), t);
        put (se, "custom_v1_times", times);
        juce::Array<juce::var> pads;
        // Two nested levels, pad and then version; both are found again by position only.
        for (const auto& pad : s.pads)
        {
            juce::Array<juce::var> versions;
            for (const auto& v : pad)
                versions.add (v.toVar());
            pads.add (versions);
        }
        put (se, "pads", pads);
        put (edits, "sample_extractor", se);
    }
    put (root, "user_edits", edits);
    return root;
}

namespace
{
// lanes must be an array, which the caller has checked. Entries beyond the channel count are
// ignored, and channels without an entry keep their settings.
void applyLanes (const juce::var& lanes, UserEdits& s)
{
    const int n = juce::jmin (lanes.size(), kNumDrumChannels);
    for (int i = 0; i < n; ++i)
    {
        const auto& e = lanes[i];
        // A skipped entry still uses up its index, so the ones after it stay with their own
        // channels.
        if (e.getDynamicObject() == nullptr)
            continue;
        const auto channel = InstrumentTable::channelAt (i);
        auto& lane = s.lane (channel);

        if (auto* v = find (e, "threshold"))
            lane.threshold = (float) (double) *v;
        if (auto* v = find (e, "vol"))
            lane.vol = (double) *v;
        if (auto* v = find (e, "pan"))
            lane.pan = (double) *v;
        if (channel == DrumChannel::Shaker)
        {
            lane.mute = true;   // the shaker has no samples yet and always stays muted
            lane.solo = false;
        }
        else
        {
            if (auto* v = find (e, "mute"))
                lane.mute = (bool) *v;
            if (auto* v = find (e, "solo"))
                lane.solo = (bool) *v;
        }
        if (auto* v = find (e, "attack"))
            lane.attack = (double) *v;
        if (auto* v = find (e, "release"))
            lane.release = (double) *v;
        if (auto* v = find (e, "snap_id"))
            lane.snapId = toInt (*v);
        // A stored list replaces the hits as a whole, and an empty one clears them; without the
        // key they stay. Elements that are not objects are dropped. A missing "time" or "grid"
        // reads as 0 and a missing "user" as false, as a void var converts that way.
        if (auto* peaks = find (e, "peaks"); peaks != nullptr && peaks->isArray())
        {
            lane.hits.clearQuick();
            for (const auto& p : *peaks->getArray())
                if (p.getDynamicObject() != nullptr)
                    lane.hits.add ({ (double) p["time"], (bool) p["user"], (double) p["grid"] });
        }
    }
}

// Takes the stored pattern lists first, then picks the one for the stored bar count. The result is
// true when such a list exists, whether it was just read or was already in s. A list that reads as
// empty does not replace an existing one.
bool applyBestPatterns (const juce::var& best, UserEdits& s, const UserEditsContext& context)
{
    for (const auto& [key, bars] : { std::pair<const char*, int>{ "patterns_4_4", 1 }, { "patterns_8_4", 2 } })
        if (auto* v = find (best, key); v != nullptr && v->isArray())
            if (auto list = readPatternsJson (*v); ! list.empty())
                s.patternsByBars[bars] = std::move (list);

    const auto* sig = find (best, "time_sig_bars");
    const int b = (sig != nullptr && toInt (*sig) == 2) ? 2 : 1;
    // Only two-bar patterns have a second page: a stored page of 1 with one bar becomes 0, and
    // with two bars any value but 1 becomes 0.
    int p = 0;
    if (b == 2)
        if (auto* v = find (best, "page"))
            p = toInt (*v) == 1 ? 1 : 0;

    s.patternBars = b;
    s.timeSigBars = b;
    s.page = p;

    bool shown = false;
    // The check for an empty list also protects the limit below, whose upper bound would otherwise
    // be -1. Without a list the current patterns and index stay as they were.
    if (auto it = s.patternsByBars.find (b); it != s.patternsByBars.end() && ! it->second.empty())
    {
        s.currentPatterns = it->second;
        const auto* idx = find (best, "archetype_index");
        // With four patterns a stored index of 9 becomes 3, -2 becomes 0, and a missing one is 0.
        s.archetypeIndex = juce::jlimit (0, (int) s.currentPatterns.size() - 1, idx != nullptr ? toInt (*idx) : 0);
        shown = true;
    }

    if (auto* v = find (best, "midi_mode"))
        s.midiMode = (bool) *v;

    if (auto* v = find (best, "channel_mutes"); v != nullptr && v->isArray())
    {
        const int n = juce::jmin (v->size(), kNumDrumChannels);
        for (int i = 0; i < n; ++i)
        {
            // An unavailable row is muted whatever was stored. The last row always counts as
            // unavailable; the others do only when the context says so, and without a callback
            // they are available. Nine stored false values and no callback thus leave rows 0 to 7
            // audible and row 8 muted. Rows beyond a short array are not touched.
            const bool available =
                i < kNumDrumChannels - 1 && (! context.isSummaryRowAvailable || context.isSummaryRowAvailable (i));
            s.summaryRowMutes[(size_t) i] = available ? (bool) (*v)[i] : true;
        }
    }
    return shown;
}

// Tries the stored pad, then the current selection, then the first pad whose sample is accepted.
// Pad 7 is never returned.
int choosePad (const juce::var* stored, const UserEdits& s, const UserEditsContext& context)
{
    const auto available = [&] (int pad)
    { return pad >= 0 && pad < 16 && pad != 7 && (! context.isPadAvailable || context.isPadAvailable (pad)); };

    // Limited before the test, so a stored 20 is tried as pad 15. A stored 7 passes the limit but
    // is not available, and the current selection is tried next.
    const int t = stored != nullptr ? juce::jlimit (0, 15, toInt (*stored)) : s.selectedPad;
    if (available (t))
        return t;
    if (available (s.selectedPad))
        return s.selectedPad;
    // Without this callback there is nothing to search by, and pad 0 is returned without asking
    // isPadAvailable.
    if (! context.isPadSampleAccepted)
        return 0;
    for (int pad = 0; pad < 16; ++pad)
        if (pad != 7 && context.isPadSampleAccepted (pad))
            return pad;
    // No pad qualifies. The caller stores this in selectedPad, so code that uses it as an index
    // has to check for -1 first.
    return -1;
}

void applySampleExtractor (const juce::var& se, UserEdits& s, const UserEditsContext& context,
                           UserEditsApplied& applied)
{
    readPrefix (find (se, "thresholds"), s.thresholds, [] (const juce::var& v) { return (double) v; });
    readPrefix (find (se, "last_analyzed_thresholds"), s.lastAnalyzedThresholds,
                [] (const juce::var& v) { return (double) v; });
    readPrefix (find (se, "last_analyzed_user_notes_count"), s.lastAnalyzedUserNotesCount,
                [] (const juce::var& v) { return toInt (v); });

    // Handed to the caller as the raw object; s.customV1Times is not filled here, so the caller
    // has to take the times over.
    if (auto* v = find (se, "custom_v1_times"); v != nullptr && v->getDynamicObject() != nullptr)
        applied.customV1Times = *v;

    if (auto* pads = find (se, "pads"); pads != nullptr && pads->isArray())
    {
        const auto zero = zeroParams();
        const int np = juce::jmin (pads->size(), 16);
        for (int i = 0; i < np; ++i)
        {
            const auto& versions = (*pads)[i];
            if (! versions.isArray())
                continue;
            const int nv = juce::jmin (versions.size(), 4);
            // Only versions stored as objects replace a pad's parameters; a gap in the array
            // leaves that version as it was.
            for (int j = 0; j < nv; ++j)
                if (versions[j].getDynamicObject() != nullptr)
                    s.pads[(size_t) i][(size_t) j] = SampleEditParams::fromVar (versions[j], zero);
        }
    }

    // choosePad still sees the old selectedPad, which is its second choice, because the assignment
    // happens after the call.
    s.selectedPad = choosePad (find (se, "selected_pad"), s, context);

    const auto* version = find (se, "active_version");
    // A missing version selects 0 rather than keeping the current one, unlike the optional values
    // below.
    s.activeVersion = version != nullptr ? juce::jlimit (0, 3, toInt (*version)) : 0;
    if (auto* v = find (se, "last_extracted_time"))
        s.lastExtractedTime = (double) *v;
    if (auto* v = find (se, "hit_start_pct"))
        s.hitStartPct = (double) *v;
    if (auto* v = find (se, "hit_end_pct"))
        s.hitEndPct = (double) *v;
    applied.sampleExtractorApplied = true;
}
}

UserEditsApplied applyUserEditsJson (const juce::var& edits, UserEdits& s, const UserEditsContext& context)
{
    UserEditsApplied applied;
    // Anything but an object leaves s completely unchanged.
    if (edits.getDynamicObject() == nullptr)
        return applied;
    applied.applied = true;

    if (auto* v = find (edits, "user_bpm"))
    {
        // The detected tempo is taken as stored and only the box is limited: 300 gives a
        // detectedBpm of 300 and a box value of 240.
        s.detectedBpm = (double) *v;
        s.tempoBoxValue = juce::jlimit (30.0, 240.0, s.detectedBpm);
    }
    const auto* base = find (edits, "user_base_grid_bpm");
    // Has to come after "user_bpm": without a base tempo of its own the grid takes the detected
    // tempo, including one just read.
    s.baseGridBpm = base != nullptr ? (double) *base : s.detectedBpm;
    if (auto* v = find (edits, "user_matched_bpm_state"))
        s.matchedBpmState = (bool) *v;
    if (auto* v = find (edits, "user_grid_offset"))
        s.gridOffset = (double) *v;
    if (auto* v = find (edits, "user_grid_shift"))
        s.gridShift = (double) *v;
    if (auto* v = find (edits, "user_pivot_time"))
        s.pivotTime = (double) *v;
    if (auto* v = find (edits, "user_primary_anchor"))
        s.primaryAnchor = (double) *v;
    if (auto* v = find (edits, "user_secondary_anchors"); v != nullptr && v->isArray())
    {
        // The stored anchors replace the current ones rather than adding to them; an empty array
        // removes them all.
        s.secondaryAnchors.clearQuick();
        for (const auto& a : *v->getArray())
            s.secondaryAnchors.add ((double) a);
    }
    if (auto* v = find (edits, "user_dynamic_mode"))
        s.dynamicMode = (bool) *v;

    const auto* inner = find (edits, "user_edits");
    // The tempo and grid values above stay applied even without the nested object; hadUserEdits
    // tells the two cases apart.
    if (inner == nullptr || inner->getDynamicObject() == nullptr)
        return applied;
    applied.hadUserEdits = true;
    const auto& e = *inner;

    if (auto* v = find (e, "trim_start"))
        s.trimStart = juce::jmax (0.0, (double) *v);
    // Compared with the start just read, so "trim_start" has to be read first. With a start of
    // 10.0 an end of 10.04 is refused and 10.06 is taken. A refused end leaves trimEnd as it was
    // and trimRestored unset, while the new start stays.
    if (auto* v = find (e, "trim_end"); v != nullptr && (double) *v > s.trimStart + 0.05)
    {
        s.trimEnd = (double) *v;
        applied.trimRestored = true;
    }
    if (auto* v = find (e, "metronome_on"))
        s.metronomeOn = (bool) *v;
    if (auto* v = find (e, "metronome_vol"))
        s.metronomeVol = (double) *v;

    if (auto* mixer = find (e, "mixer"); mixer != nullptr && mixer->getDynamicObject() != nullptr)
    {
        readWhole (find (*mixer, "toggles"), s.stemToggles, [] (const juce::var& v) { return (bool) v; });
        readWhole (find (*mixer, "vols"), s.stemVols, [] (const juce::var& v) { return (double) v; });
        readWhole (find (*mixer, "pans"), s.stemPans, [] (const juce::var& v) { return (double) v; });
    }

    if (auto* v = find (e, "editor_magnet"))
        s.editorMagnet = (bool) *v;
    if (auto* lanes = find (e, "editor_lanes"); lanes != nullptr && lanes->isArray())
        applyLanes (*lanes, s);

    if (auto* v = find (e, "editor_range_id"))
        s.editorRangeId = toInt (*v);
    if (auto* v = find (e, "editor_snap_id"))
        s.editorSnapId = toInt (*v);
    // Only the lower bound is enforced here; an index past the end of the beat grid is stored as
    // it is.
    if (auto* v = find (e, "editor_beat_idx"))
        s.editorBeatIdx = juce::jmax (0, toInt (*v));

    // patternsShown can be set only here, so without a "best_patterns" object the caller sees it
    // as it was constructed.
    if (auto* best = find (e, "best_patterns"); best != nullptr && best->getDynamicObject() != nullptr)
        applied.patternsShown = applyBestPatterns (*best, s, context);

    if (auto* se = find (e, "sample_extractor"); se != nullptr && se->getDynamicObject() != nullptr)
        applySampleExtractor (*se, s, context, applied);

    return applied;
}
