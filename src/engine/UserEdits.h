#pragma once

#include "core/ArchetypePattern.h"
#include "core/LaneHit.h"
#include "core/InstrumentTable.h"
#include "core/SampleEditParams.h"
#include <juce_core/juce_core.h>
#include <array>
#include <functional>
#include <map>
#include <vector>

// One drum-editor lane's saved controls and hits.
struct UserEditsLane
{
    float threshold = 0.05f;
    double vol = 1.0;
    double pan = 0.0;
    bool mute = false;
    bool solo = false;
    double attack = 2.0;
    double release = 50.0;
    int snapId = 6;
    juce::Array<LaneHit> hits;
};

// Everything the user changes on an analysed track, as plain values. The editor copies its
// controls into this record before building the JSON and drives its controls and the
// processor from it after applying the JSON.
struct UserEdits
{
    // Tempo and grid.
    double tempoBoxValue = 120.0;   // written as user_bpm; the box shows 30..240
    double detectedBpm = 120.0;     // the working tempo; user_bpm unclamped
    double baseGridBpm = 120.0;
    bool matchedBpmState = false;
    double gridShift = 0.0;
    double gridOffset = 0.0;
    double pivotTime = -1.0;
    double primaryAnchor = -1.0;
    bool dynamicMode = false;
    juce::Array<double> secondaryAnchors;

    // Selection, metronome, stem mixer (stem order DRUMS, BASS, INSTRUMENTAL, VOCALS).
    double trimStart = 0.0;
    double trimEnd = 0.0;
    bool metronomeOn = false;
    double metronomeVol = 1.0;
    std::array<bool, kNumStems> stemToggles{ true, true, true, true };
    std::array<double, kNumStems> stemVols{};
    std::array<double, kNumStems> stemPans{};

    // AI SUMMARY.
    int timeSigBars = 1;   // the time-signature box: 1 or 2
    int archetypeIndex = 0;
    int page = 0;   // the drum editor's bar page
    bool midiMode = true;
    std::array<bool, kNumDrumChannels> summaryRowMutes{};          // PatternRow order
    std::map<int, std::vector<ArchetypePattern>> patternsByBars;   // keys 1 and 2
    std::vector<ArchetypePattern> currentPatterns;
    int patternBars = 1;   // the drum editor's pattern bar count

    // Drum editor, lanes in the drum editor's member order (LaneOrder).
    std::array<UserEditsLane, kNumDrumChannels> lanes;
    bool editorMagnet = true;
    int editorRangeId = 2;
    int editorBeatIdx = 0;
    int editorSnapId = 6;

    // Sample extractor (DrumChannel order).
    std::array<double, kNumDrumChannels> thresholds{};
    std::array<double, kNumDrumChannels> lastAnalyzedThresholds{};
    std::array<int, kNumDrumChannels> lastAnalyzedUserNotesCount{};
    int selectedPad = -1;
    int activeVersion = 0;
    double hitStartPct = 0.0;
    double hitEndPct = 1.0;
    double lastExtractedTime = -1.0;
    std::map<juce::String, double> customV1Times;   // the processor's; ascending names
    std::array<std::array<SampleEditParams, 4>, 16> pads;

    UserEdits();

    UserEditsLane& lane (DrumChannel c)
    {
        return lanes[(size_t) InstrumentTable::index (InstrumentTable::laneForChannel (c))];
    }
    const UserEditsLane& lane (DrumChannel c) const
    {
        return lanes[(size_t) InstrumentTable::index (InstrumentTable::laneForChannel (c))];
    }
};

// What applying needs to ask the editor's children.
struct UserEditsContext
{
    // The summary page's row availability; unset: rows 0..7 available. Row 8 never is.
    std::function<bool (int row)> isSummaryRowAvailable;
    // The sample extractor's pad availability after its updatePadAvailability; unset: all.
    std::function<bool (int pad)> isPadAvailable;
    // Whether the extractor's isSampleAvailable accepts the drum of a pad's label;
    // unset stands for no callback (pad 0 is then the fallback).
    std::function<bool (int pad)> isPadSampleAccepted;
};

// What applying did, for the editor's follow-up calls.
struct UserEditsApplied
{
    bool applied = false;        // edits was an object
    bool hadUserEdits = false;   // user_edits was an object
    bool trimRestored = false;
    bool patternsShown = false;   // a pattern list became current: clear grid histories, show it
    bool sampleExtractorApplied = false;
    juce::var customV1Times;   // the stored object, for the re-cut (void when absent)
};

juce::var buildUserEditsJson (const UserEdits& edits);

// Applies edits over state in the order the editor applies them; keys that are missing
// keep the current values. Nothing happens when edits is not an object.
UserEditsApplied applyUserEditsJson (const juce::var& edits, UserEdits& state, const UserEditsContext& context);
