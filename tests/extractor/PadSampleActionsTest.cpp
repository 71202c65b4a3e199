/*
 * Runs the steps that connect the extractor's samples to the audio processor: loading pattern
 * rows, previewing one sample and making an inspected hit the first version. Audio goes from the
 * sample store through the pad renderer, with the matching pad record or controls, into a row or
 * the preview buffer. The tests recognise audio by its length alone, so sources and trims are
 * chosen to give distinct sample counts. Where the processor keeps state between calls, cases use
 * a new one, or rely on that state to show that an earlier sample survives.
 */
#include "engine/TessikAudioProcessor.h"
#include "extractor/PadSampleActions.h"
#include <gtest/gtest.h>

using namespace PadSampleActions;

namespace
{
juce::AudioBuffer<float> tone (int n, float value = 0.5f)
{
    juce::AudioBuffer<float> b (1, n);
    juce::FloatVectorOperations::fill (b.getWritePointer (0), value, n);
    return b;
}

// Each pad's version-0 record trims the 10000-sample source to 100 x (pad + 1) samples,
// so the length of a row's sample tells which pad rendered it.
PadSettingsGrid padsMarkedByLength()
{
    // The first index is the pad and the second the version. The field is a percentage, so pad 13
    // gets 14 % of 10000 = 1400 samples.
    auto grid = defaultPadSettingsGrid();
    for (int p = 0; p < PadTable::numPads; ++p)
        grid[(size_t) p][0].length = (p + 1);
    return grid;
}

// Inverts the marking: 1400 / 100 - 1 = 13. An empty buffer gives -1 and so cannot pass for pad 0.
int padThatRendered (const juce::AudioBuffer<float>& b)
{
    return b.getNumSamples() / 100 - 1;
}

// Audio goes in as Hats, with no Hi-Hats entry, so pads that use another hi-hat name depend on the
// alias lookup. All four versions have the same length, so a trim that differs comes from the pad
// record.
void fillStore (TessikAudioProcessor& proc)
{
    for (auto* name : { "Kick", "Snare", "Clap", "Hats", "Open Hat", "Crash", "Ride", "Toms", "Shaker" })
        proc.getSampleStore().editWorking().versionSamples[name] = { tone (10000), tone (10000), tone (10000),
                                                                     tone (10000) };
}
}

TEST (PadRowsToProcessor, AllRowsFollowTheSelectedOrDefaultPad)
{
    struct Row
    {
        int selectedPad;
        std::array<int, 9> expectedPads;
    };   // PatternRow order; -1 = untouched
    // A selected pad replaces the default pad of its own row and leaves the other rows alone: 13
    // takes row 0 from pad 12, and 6 takes row 7 from pad 4. The array has nine entries, so
    // kNumDrumChannels must not exceed nine.
    const Row rows[] = {
        { -1, { 12, 14, 8, 9, 11, 0, 1, 4, -1 } }, { 13, { 13, 14, 8, 9, 11, 0, 1, 4, -1 } },
        { 15, { 12, 15, 8, 9, 11, 0, 1, 4, -1 } }, { 10, { 12, 14, 8, 10, 11, 0, 1, 4, -1 } },
        { 6, { 12, 14, 8, 9, 11, 0, 1, 6, -1 } },  { 2, { 12, 14, 8, 9, 11, 0, 1, 4, -1 } },   // SPLASH feeds no row
        { 7, { 12, 14, 8, 9, 11, 0, 1, 4, -1 } },   // SHAKER is never rendered for all rows
    };
    for (const auto& r : rows)
    {
        // A new processor for each case keeps rows loaded by an earlier case from hiding one that
        // was not written.
        TessikAudioProcessor proc;
        fillStore (proc);
        // The last argument of -1 asks for all rows; a pad number there limits the call to that
        // pad's row.
        sendPadSamplesToProcessor (proc, padsMarkedByLength(), r.selectedPad, -1);
        for (int row = 0; row < kNumDrumChannels; ++row)
        {
            const auto& sample = proc.getPatternRowSample ((int) row);
            if (r.expectedPads[(size_t) row] < 0)
                EXPECT_EQ (sample.getNumSamples(), 0) << "selected " << r.selectedPad << ", row " << row;
            else
                EXPECT_EQ (padThatRendered (sample), r.expectedPads[(size_t) row])
                    << "selected " << r.selectedPad << ", row " << row;
        }
    }
}

TEST (PadRowsToProcessor, OnePadLoadsOnlyItsRow)
{
    struct Row
    {
        int pad;
        int row;
    };
    // Pad 7 does reach row 8 when it is named directly, unlike in the run over all rows. Pads 2
    // and 3 belong to no row, so the whole processor must stay empty.
    const Row rows[] = { { 13, 0 }, { 15, 1 }, { 8, 2 }, { 10, 3 }, { 11, 4 }, { 0, 5 },
                         { 1, 6 },  { 5, 7 },  { 7, 8 }, { 2, -1 }, { 3, -1 } };
    for (const auto& r : rows)
    {
        TessikAudioProcessor proc;
        fillStore (proc);
        sendPadSamplesToProcessor (proc, padsMarkedByLength(), -1, r.pad);
        for (int row = 0; row < kNumDrumChannels; ++row)
        {
            const auto& sample = proc.getPatternRowSample ((int) row);
            if (row == r.row)
                EXPECT_EQ (padThatRendered (sample), r.pad) << "pad " << r.pad;
            else
                EXPECT_EQ (sample.getNumSamples(), 0) << "pad " << r.pad << ", row " << row;
        }
    }
}

TEST (PadRowsToProcessor, MissingAudioKeepsTheRowsSample)
{
    TessikAudioProcessor proc;
    // These lengths are no multiple of 100, so they cannot be mistaken for a rendered pad.
    proc.setPatternRowSample (0, tone (77));
    proc.setPatternRowSample (1, tone (88));
    proc.getSampleStore().editWorking().bestSamples["Snare"] = tone (10000);   // V1 only through the best sample
    sendPadSamplesToProcessor (proc, padsMarkedByLength(), -1, -1);
    EXPECT_EQ (proc.getPatternRowSample (0).getNumSamples(), 77);
    // Row 1 is replaced through default pad 14, which trims the best sample to 1500 samples. Row 0
    // finds no audio and keeps its 77, both here and when pad 12 is named directly below.
    EXPECT_EQ (padThatRendered (proc.getPatternRowSample (1)), 14);
    sendPadSamplesToProcessor (proc, padsMarkedByLength(), -1, 12);
    EXPECT_EQ (proc.getPatternRowSample (0).getNumSamples(), 77);
}

//==============================================================================
TEST (PadPreview, NameParsing)
{
    struct Row
    {
        const char* name;
        int toggled;
        const char* expectedName;
        int expectedVersion;
    };
    // A number in the name is one-based and becomes a zero-based version: Variation 3 gives 2, and
    // it wins over the toggled card. Without one the toggled card decides, and 7 is no valid card,
    // so the result is -1. Surrounding blanks and the raw hit suffix are dropped, while an invalid
    // variation stays in the name.
    const Row rows[] = {
        { "Snare - Variation 3", -1, "Snare", 2 },
        { "Kick (Raw Hit @ 12.50s)", 1, "Kick", 1 },
        { "Hi-Hats - Variation 2 (Raw Hit @ 3.00s)", 0, "Hi-Hats", 1 },
        { "Toms - Variation 0", 3, "Toms - Variation 0", 3 },   // no valid number: the toggled card
        { "  Crash  ", -1, "Crash", -1 },
        { "Ride", 7, "Ride", -1 },
    };
    for (const auto& r : rows)
    {
        const auto t = parsePreviewName (r.name, r.toggled);
        EXPECT_EQ (t.name, juce::String (r.expectedName)) << r.name;
        EXPECT_EQ (t.version, r.expectedVersion) << r.name;
    }
}

TEST (PadPreview, FoundSamplePlaysWithTheSpectrumFeed)
{
    TessikAudioProcessor proc;
    proc.getSampleStore().editWorking().versionSamples["Snare"] = { tone (4410), tone (8820) };
    proc.playPreviewBuffer (tone (10), false);   // a preview without the spectrum feed is playing

    int loads = 0;
    // The callback receives the source that was found and supplies the controls to render it with.
    // It has to run exactly once and before rendering, because its END of 50 % turns 8820 samples
    // into 4410.
    const auto outcome = previewExtractedSample (proc, "Snare - Variation 2", true, -1,
                                                 [&] (const juce::AudioBuffer<float>& source, double rate)
                                                 {
                                                     ++loads;
                                                     EXPECT_EQ (source.getNumSamples(), 8820);
                                                     EXPECT_EQ (rate, 44100.0);
                                                     SampleEditParams controls;
                                                     controls.normalize =
                                                         true;   // the toggle never reaches the renderer
                                                     controls.length = 50;
                                                     return controls;
                                                 });

    EXPECT_TRUE (outcome.found);
    EXPECT_EQ (loads, 1);
    EXPECT_EQ (outcome.oneShot.getNumSamples(), 4410);
    // Position 0 means the new buffer is playing from its start; a stopped preview reports -1. The
    // analyser flag has to change as well, since the earlier preview had it off.
    EXPECT_EQ (proc.getPreviewBufferPosition(), 0);
    EXPECT_TRUE (proc.doesPreviewFeedAnalyser());
    EXPECT_EQ (proc.getPreviewBuffer().getNumSamples(), 4410);
}

TEST (PadPreview, MissingSampleStopsThePreview)
{
    struct Row
    {
        const char* name;
        int toggled;
    };
    // The three ways to miss are an instrument with no entry, a version named in the text and one
    // chosen by the toggled card. Snare has just two versions, so index 2 lies past its list.
    const Row rows[] = { { "Clap", 0 }, { "Snare - Variation 3", -1 }, { "Snare", 2 } };
    for (const auto& r : rows)
    {
        TessikAudioProcessor proc;
        proc.getSampleStore().editWorking().versionSamples["Snare"] = { tone (100), tone (100) };   // V3 and V4 missing
        proc.playPreviewBuffer (tone (100), true);
        bool loaded = false;
        // With no source the callback must not run, as it would load controls for a sample that
        // does not exist.
        const auto outcome = previewExtractedSample (proc, r.name, true, r.toggled,
                                                     [&] (const juce::AudioBuffer<float>&, double)
                                                     {
                                                         loaded = true;
                                                         return SampleEditParams();
                                                     });
        EXPECT_FALSE (outcome.found) << r.name;
        EXPECT_FALSE (loaded) << r.name;
        EXPECT_EQ (proc.getPreviewBufferPosition(), -1) << r.name;
    }

    TessikAudioProcessor proc;
    proc.playPreviewBuffer (tone (100), true);
    // An empty name returns before anything is touched, so the callback given as {} is not called
    // and playback goes on.
    EXPECT_FALSE (previewExtractedSample (proc, "", true, 0, {}).found);
    EXPECT_EQ (proc.getPreviewBufferPosition(), 0) << "an empty name leaves the playing preview alone";
}

//==============================================================================
TEST (PadSetAsVersion1, HiHatsAppearUnderHatsToo)
{
    VersionSampleMap versions;
    BestSampleMap best;
    std::map<juce::String, double> times;
    versions["Hi-Hats"] = { tone (10), tone (20), tone (30), tone (40) };
    // The hit replaces slot 0 and the other three versions stay. Both names must end up with the
    // same list, best sample and time, because a lookup may use either one.
    storeHitAsVersion1 (versions, best, times, "Hi-Hats", tone (55), 3.25);

    for (auto* name : { "Hi-Hats", "Hats" })
    {
        ASSERT_EQ (versions[name].size(), 4u) << name;
        EXPECT_EQ (versions[name][0].getNumSamples(), 55) << name;
        EXPECT_EQ (versions[name][3].getNumSamples(), 40) << name;
        EXPECT_EQ (best[name].getNumSamples(), 55) << name;
        EXPECT_EQ (times[name], 3.25) << name;
    }

    // No list yet: the list becomes the hit; an unknown time leaves the times alone.
    storeHitAsVersion1 (versions, best, times, "Kick", tone (66), -1.0);
    ASSERT_EQ (versions["Kick"].size(), 1u);
    EXPECT_EQ (versions["Kick"][0].getNumSamples(), 66);
    // Uses count because operator[] would insert the missing entry and hide the difference.
    EXPECT_EQ (times.count ("Kick"), 0u);
}

TEST (PadSetAsVersion1, ControlsFitTheInspectedRegion)
{
    struct Row
    {
        const char* instrument;
        double lengthMs, startHandle, endHandle, hold, sustain, release;
    };
    // HOLD is the inspected region less attack, decay and release. Kick: 0.4 * 500 = 200 ms, less
    // 0.5 + 5 + 10, gives 184.5. Crash has the longer release of 50, so 55.5 comes off. For Ride
    // 40 - 55.5 is negative and the floor of 5 applies. Snare's region is 5 ms, so the full 500 is
    // used for HOLD, though START and END still follow the handles.
    const Row rows[] = {
        { "Kick", 500, 0.1, 0.5, 200 - 15.5, 100, 10 },
        { "Crash", 1000, 0.0, 1.0, 1000 - 55.5, 85, 50 },
        { "Snare", 500, 0.5, 0.51, 500 - 15.5, 100, 10 },   // region below 10 ms: whole hit
        { "Ride", 40, 0.0, 1.0, 5, 85, 50 },                // never below 5 ms
    };
    for (const auto& r : rows)
    {
        // The starting record has non-default values on both sides of the rule: pitch and reverse
        // must be reset, while the EQ gain must survive.
        SampleEditParams before;
        before.eqMidGain = 4.5f;
        before.pitch = 7;
        before.reverse = true;
        const auto c = controlsForInspectedHit (before, r.instrument, r.lengthMs, r.startHandle, r.endHandle);
        // Handles are fractions from 0 to 1, whereas the controls hold percentages.
        EXPECT_DOUBLE_EQ (c.start, r.startHandle * 100) << r.instrument;
        EXPECT_DOUBLE_EQ (c.length, r.endHandle * 100) << r.instrument;
        EXPECT_NEAR (c.hold, r.hold, 1e-9) << r.instrument;
        EXPECT_EQ (c.sustain, r.sustain) << r.instrument;
        EXPECT_EQ (c.release, r.release) << r.instrument;
        EXPECT_EQ (c.attack, 0.5);
        EXPECT_EQ (c.pitch, 0);
        EXPECT_FALSE (c.reverse);
        EXPECT_EQ (c.eqMidGain, 4.5f);   // the EQ bands stay
    }
}

TEST (PadSetAsVersion1, WholeStepOnTheProcessor)
{
    TessikAudioProcessor proc;
    PadStore store;
    SampleEditParams controls;
    // The store fetches the current controls through this function, which captures the local
    // variable by reference, so controls must outlive the store's use of it.
    store.readControls = [&] { return controls; };
    // Starts on version 2 so that the later check for version 0 proves a switch.
    store.selectPad (9, 2);

    const auto hit = tone (4410);   // 100 ms at 44.1 kHz
    InspectedHit inspected;
    // Holds a pointer, so the buffer has to stay alive until the call returns.
    inspected.audio = &hit;
    inspected.time = 1.5;
    inspected.startHandle = 0.2;
    inspected.endHandle = 0.8;
    inspected.instrumentComboId = 3;   // Hi-Hats

    ASSERT_TRUE (setInspectedHitAsVersion1 (proc, store, inspected, controls));
    // The at call throws for a missing key, so a hit stored under one hi-hat name alone fails the
    // test.
    EXPECT_EQ (proc.getSampleStore().working().versionSamples.at ("Hats")[0].getNumSamples(), 4410);
    EXPECT_EQ (proc.getSampleStore().working().customV1Times.at ("Hi-Hats"), 1.5);
    EXPECT_EQ (store.getActiveVersion(), 0);
    EXPECT_DOUBLE_EQ (store.record (9, 0).start, 20);
    // The handles span 0.6 of 100 ms, which leaves 60 - 15.5 = 44.5 for HOLD.
    EXPECT_NEAR (store.record (9, 0).hold, 60 - 15.5, 1e-9);
    EXPECT_TRUE (store.canUndo());
    // The hi-hat row now plays the new first version, trimmed to 20..80 %.
    EXPECT_EQ (proc.getPatternRowSample ((int) PatternRow::HiHat).getNumSamples(), 2646);

    // No hit audio: nothing at all; an unknown instrument: only the undo step.
    const juce::AudioBuffer<float> none;
    inspected.audio = &none;
    EXPECT_FALSE (setInspectedHitAsVersion1 (proc, store, inspected, controls));
    // The depth is still 1 because the audio is checked before the undo step is recorded. The
    // instrument is looked up after it, which is why the failing call below raises the depth to 2.
    EXPECT_EQ (store.undoDepth(), 1u);
    inspected.audio = &hit;
    inspected.instrumentComboId = 42;
    EXPECT_FALSE (setInspectedHitAsVersion1 (proc, store, inspected, controls));
    EXPECT_EQ (store.undoDepth(), 2u);
}
