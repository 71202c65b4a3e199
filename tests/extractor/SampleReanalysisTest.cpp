/*
 * Checks how drum samples are rebuilt after a threshold or the user's notes change: detecting the
 * change, wording the prompt, rebuilding the flagged channels and keeping the originals. One
 * synthetic track is built and extracted once, and the tests share that result. A rebuilding test
 * copies the extracted maps, sets flags, thresholds and the remembered thresholds and note counts,
 * runs the rebuild and compares the copy with the shared result. Because the shared fixture is
 * const, a test that needs other input copies it first. The last test runs the same sequence
 * through the processor's sample store.
 */
#include "extractor/SampleExtraction.h"
#include "extractor/SampleStoreApply.h"
#include "extractor/SyntheticDrumTrack.h"
#include "engine/TessikAudioProcessor.h"
#include <gtest/gtest.h>

using namespace SyntheticDrumTrack;
namespace SE = SampleExtraction;

namespace
{
using Thresholds = std::array<float, kNumDrumChannels>;
using Counts = std::array<int, kNumDrumChannels>;
using Flags = std::array<bool, kNumDrumChannels>;

// Indexed by channel. Listed hits have an envelope peak of 1, so they pass all of these values; a
// test that wants hits rejected needs a threshold above 1.
constexpr Thresholds defaultThresholds{ 0.4f, 0.4f, 0.4f, 0.4f, 0.2f, 0.2f, 0.4f, 0.2f, 0.4f };

// Kick, Snare, Hi-Hats and Shaker with a few hits each; the rest not loaded.
std::array<ChannelSpec, kNumDrumChannels> smallTrack()
{
    // Channels not assigned below stay unloaded, which gives them a buffer with no samples and an
    // empty hit list. The change list test relies on channel 3 being one of them.
    std::array<ChannelSpec, kNumDrumChannels> s;
    for (auto& c : s)
        c.loaded = false;
    // Eight kicks at 0.5, 2.0, 3.5 and so on up to 11.0. The two sounds alternate and the gain
    // moves on after each pair: 0.5, 0.5, 0.9, 0.9, then again. With takes on, each hit gets its
    // own variation, so no two kicks are identical.
    s[0] = { regularHits (0.5, 1.5, 8, { Sound::lowTone, Sound::noise }, { 0.5f, 0.9f }, true), {}, true };
    s[1] = { regularHits (1.25, 3.0, 4, { Sound::highTone }, { 0.7f }, true), {}, true };
    s[2] = { regularHits (0.9, 2.7, 4, { Sound::hat }, { 0.5f }, true), {}, true };
    s[8] = { regularHits (1.1, 2.9, 4, { Sound::noise }, { 0.9f }, true), {}, true };
    return s;
}

// Owns the audio that track.input points at, so it has to outlive every copy of that input.
// Copying the input copies the pointers and not the sound.
struct Fixture
{
    Track track;
    SampleMaps extracted;

    Fixture()
    {
        // Builds first, because build() resets each channel and would wipe notes or an envelope
        // set earlier. The 16 seconds leave room after the last kick at 11.0 for notes away from
        // any hit.
        track.build (smallTrack(), 16.0, 44100.0);
        // Three user notes on the kick lane: two where the analysis has no hit (with onsets in
        // the envelope), one exactly on an analysis hit.
        auto& kick = track.input.channels[0];
        // 8.0 is the sixth kick, 0.5 + 5 * 1.5, so it must not add a second hit there. The list is
        // left unsorted on purpose of the data: 8.0 comes last.
        kick.userNotes = { 13.2, 14.2, 8.0 };
        auto peaks = kick.hitTimes;
        peaks.insert (peaks.end(), { 13.2, 14.2 });
        // setEnvelope() clears the whole envelope before it writes the peaks, so the analysis hits
        // have to be passed again along with the two new times.
        track.setEnvelope (kick, peaks);
        // Runs with the notes already set, yet the processor test gets equal maps without passing
        // any notes. The first extraction therefore does not depend on them; they matter in the
        // rebuild.
        extracted = SE::extractAllSamples (track.input);
    }
};

// Built on the first call and shared by the tests that run in the same process, since synthesis
// and extraction are needed just once. Returned as const so that no test can disturb another.
const Fixture& fixture()
{
    static const Fixture f;
    return f;
}

// Compares all versions of one instrument sample by sample. Two missing entries count as
// identical, one missing entry as different, so a rebuild that adds or drops an instrument is
// noticed. The sizes are compared before the loop because it indexes both lists with the same v.
bool versionsIdentical (const SampleMaps& a, const SampleMaps& b, const juce::String& name)
{
    const auto ia = a.versionSamples.find (name), ib = b.versionSamples.find (name);
    if ((ia == a.versionSamples.end()) != (ib == b.versionSamples.end()))
        return false;
    if (ia == a.versionSamples.end())
        return true;
    if (ia->second.size() != ib->second.size())
        return false;
    for (size_t v = 0; v < ia->second.size(); ++v)
        if (! buffersIdentical (ia->second[v], ib->second[v]))
            return false;
    return true;
}
}

// Each row compares current thresholds with the defaults and the remembered note counts with the
// three kick notes, and expects the exact text shown to the user. Lines follow channel order and
// end with a line break; two reasons for one channel are joined with " & ".
TEST (SampleReanalysis, ChangeListTable)
{
    const auto& input = fixture().track.input;
    struct Case
    {
        const char* what;
        Thresholds current;
        Counts lastCounts;
        juce::String expected;
    };
    // The default thresholds with one channel changed, so each row shows just what it varies.
    auto with = [] (int i, float v)
    {
        auto t = defaultThresholds;
        t[(size_t) i] = v;
        return t;
    };
    // The remembered count equals the number of valid kick notes, so rows using it report no note
    // change. Rows with {} start from 0 and get "0 -> 3".
    Counts kickNotes{};
    kickNotes[0] = 3;

    const Case cases[] = {
        { "nothing moved, notes already counted", defaultThresholds, kickNotes, "" },
        { "notes not counted before", defaultThresholds, {}, "Kick: user notes (0 -> 3)\n" },
        { "tiny move", with (1, 0.403f), kickNotes, "" },
        { "rounded percentages", with (1, 0.41f), kickNotes, "Snare: threshold (40% -> 41%)\n" },
        { "threshold and notes", with (0, 0.55f), {}, "Kick: threshold (40% -> 55%) & user notes (0 -> 3)\n" },
        { "a channel without audio is never listed", with (3, 0.9f), kickNotes, "" },
        { "two instruments", with (8, 0.7f), {}, "Kick: user notes (0 -> 3)\nShaker: threshold (40% -> 70%)\n" },
    };
    // anyChanged() has to agree with the text, since the prompt and the rebuild depend on flags
    // while the user reads the list. The valid count is 3 in every row, even at threshold 0.55,
    // because all three notes lie on envelope peaks of 1.
    for (const auto& c : cases)
    {
        const auto report = SE::detectSampleChanges (input, c.current, defaultThresholds, c.lastCounts);
        EXPECT_EQ (report.changeList, c.expected) << c.what;
        EXPECT_EQ (report.anyChanged(), c.expected.isNotEmpty()) << c.what;
        EXPECT_EQ (report.validUserNotes[0], 3) << c.what;
    }
}

TEST (SampleReanalysis, UserNotesAreMergedOnceAndRejectedWhenWeak)
{
    // The result is sorted, and 3.0, which is both a hit and a note, appears once, as does the
    // repeated 2.0.
    EXPECT_EQ (SE::mergeUserNotes ({ 1.0, 3.0 }, { 2.0, 3.0, 0.5, 2.0 }), (std::vector<double>{ 0.5, 1.0, 2.0, 3.0 }));
    // NaN has to be dropped before sorting: it compares false with every number and would break
    // the ordering that sorting and duplicate removal rely on.
    EXPECT_EQ (SE::mergeUserNotes ({}, { std::nan (""), 1.0 }), (std::vector<double>{ 1.0 }));

    // A note with no onset under it is rejected by any threshold above 0.
    auto input = fixture().track.input;
    // 13.2 has a peak in the fixture's envelope and 15.5 has 0 there. At 0.4 just the first
    // passes; at 0.0 an onset of 0 is enough.
    input.channels[0].userNotes = { 13.2, 15.5 };
    EXPECT_EQ (SE::acceptedUserNotes (DrumChannel::Kick, input, 0.4f), (std::vector<double>{ 13.2 }));
    EXPECT_EQ (SE::acceptedUserNotes (DrumChannel::Kick, input, 0.0f), (std::vector<double>{ 13.2, 15.5 }));
}

// The report is filled by hand, so the wording is tested apart from change detection. An empty
// report gives a notice with one button; a flagged channel gives a question whose text embeds the
// change list, including its final line break.
TEST (SampleReanalysis, PromptTexts)
{
    SampleChangeReport report;
    const auto none = SE::reanalysisPrompt (report);
    EXPECT_EQ (none.icon, MessageBoxRequest::Icon::information);
    EXPECT_EQ (none.title, "No Changes Detected");
    EXPECT_EQ (none.message, "Thresholds and valid user notes have not changed since the last analysis.");
    EXPECT_EQ (none.buttons, juce::StringArray ("OK"));

    report.changed[0] = true;
    report.changeList = "Kick: threshold (40% -> 55%)\n";
    const auto ask = SE::reanalysisPrompt (report);
    EXPECT_EQ (ask.icon, MessageBoxRequest::Icon::warning);
    EXPECT_EQ (ask.title, "Re-Analyze Samples?");
    EXPECT_EQ (ask.message,
               "The following changes were detected:\n\nKick: threshold (40% -> 55%)\n\nProceed with analysis?");
    EXPECT_EQ (ask.buttons, juce::StringArray ("Yes", "Cancel"));
}

TEST (SampleReanalysis, KeepsV1AndChangesOnlyFlaggedInstruments)
{
    const auto& f = fixture();
    // A copy, so that the rebuild works on it while f.extracted stays as the reference for the
    // comparisons.
    auto samples = f.extracted;
    ASSERT_EQ (samples.versionSamples.count ("Kick"), 1u);
    ASSERT_EQ (samples.versionSamples.count ("Shaker"), 0u);

    auto thresholds = defaultThresholds;
    thresholds[0] = 0.55f;
    auto last = defaultThresholds;
    Counts counts{};
    const auto report = SE::detectSampleChanges (f.track.input, thresholds, last, counts);
    ASSERT_TRUE (report.changed[0]);
    ASSERT_FALSE (report.changed[1]);

    // last and counts are read and written: a rebuilt channel stores its new threshold and note
    // count there, so the next detection starts from them. Channels that are not flagged keep
    // their old values, as the checks on index 1 show.
    SE::reanalyseSamples (f.track.input, thresholds, report.changed, last, counts, samples);

    EXPECT_TRUE (buffersIdentical (samples.versionSamples.at ("Kick")[0], f.extracted.versionSamples.at ("Kick")[0]));
    EXPECT_TRUE (buffersIdentical (samples.bestSamples.at ("Kick"), f.extracted.bestSamples.at ("Kick")));
    EXPECT_EQ (samples.customV1Times.at ("Kick"), f.extracted.customV1Times.at ("Kick"));
    // Slot 0 holds V1 and the other three hold the reconstructions.
    EXPECT_EQ (samples.versionSamples.at ("Kick").size(), 4u);
    EXPECT_FALSE (versionsIdentical (samples, f.extracted, "Kick"));   // V2.. rebuilt with the notes
    for (const char* name : { "Snare", "Hi-Hats", "Hats" })
        EXPECT_TRUE (versionsIdentical (samples, f.extracted, name)) << name;

    EXPECT_EQ (last[0], 0.55f);
    EXPECT_EQ (counts[0], 3);
    EXPECT_EQ (last[1], 0.4f);
    EXPECT_EQ (counts[1], 0);
}

TEST (SampleReanalysis, UserChosenV1SurvivesTheRebuild)
{
    const auto& f = fixture();
    auto samples = f.extracted;
    juce::AudioBuffer<float> chosen (1, 3000);
    for (int i = 0; i < chosen.getNumSamples(); ++i)
        chosen.setSample (0, i, 0.5f * (float) std::sin (i * 0.05));
    // Replaces V1 with a sound that occurs nowhere in the track. If the rebuild picked V1 afresh
    // from the audio, the comparison below would fail.
    samples.versionSamples["Kick"][0] = chosen;

    Flags changed{};
    // Flagged by hand although no threshold moved: the rebuild follows the flags it is given and
    // does not detect changes itself.
    changed[0] = true;
    auto last = defaultThresholds;
    Counts counts{};
    SE::reanalyseSamples (f.track.input, defaultThresholds, changed, last, counts, samples);
    EXPECT_TRUE (buffersIdentical (samples.versionSamples.at ("Kick")[0], chosen));
    EXPECT_GT (samples.versionSamples.at ("Kick")[1].getNumSamples(), 0);

    // A quiet V1 does not come back and takes the best sample with it.
    juce::AudioBuffer<float> quiet (1, 3000);
    quiet.clear();
    samples.versionSamples["Kick"][0] = quiet;
    SE::reanalyseSamples (f.track.input, defaultThresholds, changed, last, counts, samples);
    // The slot stays in place as an empty buffer, so V2 keeps index 1. Removing the element would
    // shift every later version by one.
    EXPECT_EQ (samples.versionSamples.at ("Kick")[0].getNumSamples(), 0);
    EXPECT_EQ (samples.bestSamples.count ("Kick"), 0u);
    EXPECT_EQ (samples.customV1Times.count ("Kick"), 0u);
    EXPECT_GT (samples.versionSamples.at ("Kick")[1].getNumSamples(), 0);
}

TEST (SampleReanalysis, ShakerGetsReconstructionsButNoV1)
{
    const auto& f = fixture();
    auto samples = f.extracted;
    Flags changed{};
    changed[8] = true;
    auto last = defaultThresholds;
    Counts counts{};
    SE::reanalyseSamples (f.track.input, defaultThresholds, changed, last, counts, samples);
    ASSERT_EQ (samples.versionSamples.count ("Shaker"), 1u);
    const auto& shaker = samples.versionSamples.at ("Shaker");
    ASSERT_EQ (shaker.size(), 4u);
    // The first extraction made no Shaker entry, so the rebuild creates one. Its V1 slot is empty
    // and the best sample is absent, while the reconstructions sit at the same indices as for
    // other instruments.
    EXPECT_EQ (shaker[0].getNumSamples(), 0);
    EXPECT_GT (shaker[1].getNumSamples(), 0);
    EXPECT_EQ (samples.bestSamples.count ("Shaker"), 0u);
}

// Channel 2 is stored under two names, "Hi-Hats" and "Hats". When the rebuild finds nothing
// usable, both must leave all three maps, or a stale sample would remain under one name.
TEST (SampleReanalysis, RemovingHiHatsRemovesHats)
{
    const auto& f = fixture();
    struct Case
    {
        const char* what;
        bool silence;
        float threshold;
    };
    // Silent audio removes all entries; a threshold that rejects every hit does too.
    const Case cases[] = { { "silent channel", true, 0.4f }, { "all rejected", false, 1.5f } };
    for (const auto& c : cases)
    {
        auto samples = f.extracted;
        ASSERT_EQ (samples.versionSamples.count ("Hats"), 1u);
        auto input = f.track.input;
        // Has the channel's full length, so silence is the sole difference; the hit times and
        // envelope remain. It must live until the rebuild returns, because the input holds just a
        // pointer to it.
        juce::AudioBuffer<float> silent (1, input.channels[2].numSamples());
        silent.clear();
        if (c.silence)
            input.channels[2].audio = &silent;
        Flags changed{};
        changed[2] = true;
        auto thresholds = defaultThresholds;
        thresholds[2] = c.threshold;
        auto last = defaultThresholds;
        Counts counts{};
        SE::reanalyseSamples (input, thresholds, changed, last, counts, samples);
        for (const char* name : { "Hi-Hats", "Hats" })
        {
            EXPECT_EQ (samples.versionSamples.count (name), 0u) << c.what << " " << name;
            EXPECT_EQ (samples.bestSamples.count (name), 0u) << c.what << " " << name;
            EXPECT_EQ (samples.customV1Times.count (name), 0u) << c.what << " " << name;
        }
        EXPECT_TRUE (versionsIdentical (samples, f.extracted, "Kick")) << c.what;
    }
}

TEST (SampleReanalysis, ProcessorStoreKeepsItsOriginals)
{
    const auto& f = fixture();
    TessikAudioProcessor processor;
    TrackAnalysis analysis;
    // Hands the fixture to the processor in its own form: audio per channel, hit times as peaks
    // and the envelope as onsets. Unloaded channels are passed too, with zero samples.
    for (size_t c = 0; c < (size_t) kNumDrumChannels; ++c)
    {
        const auto& ch = f.track.input.channels[c];
        processor.setChannelAudio ((int) c, *ch.audio);
        for (auto t : ch.hitTimes)
            analysis.channelPeaks[c].add (t);
        for (auto v : ch.onsetEnvelope)
            analysis.channelOnsets[c].add (v);
    }

    // The processor has not been prepared (rate 0): the extraction still runs at 44.1 kHz.
    SampleStoreApply::extractBestSamples (processor, analysis);
    const auto extracted = SampleStoreApply::workingSamples (processor);
    EXPECT_TRUE (extracted == f.extracted);
    EXPECT_EQ (processor.getSampleStore().original().versionSamples.size(),
               processor.getSampleStore().working().versionSamples.size());
    EXPECT_EQ (processor.getSampleStore().original().customV1Times, processor.getSampleStore().working().customV1Times);

    // Notes travel separately from the analysis, so the rebuild gets the kick's three notes here
    // although the extraction above ran without them.
    SampleStoreApply::UserNotes notes;
    notes[0] = f.track.input.channels[0].userNotes;
    analysis.channelOnsets[0].clearQuick();
    for (auto v : f.track.input.channels[0].onsetEnvelope)
        analysis.channelOnsets[0].add (v);

    Flags changed{};
    changed[0] = changed[2] = true;
    auto thresholds = defaultThresholds;
    thresholds[2] = 1.5f;   // rejects every hi-hat
    auto last = defaultThresholds;
    Counts counts{};
    SampleStoreApply::reanalyseSamples (processor, analysis, notes, 44100.0, thresholds, changed, last, counts);

    EXPECT_EQ (processor.getSampleStore().working().versionSamples.count ("Hi-Hats"), 0u);
    EXPECT_TRUE (buffersIdentical (processor.getSampleStore().working().versionSamples.at ("Kick")[0],
                                   f.extracted.versionSamples.at ("Kick")[0]));
    // Gathers the three original maps into one SampleMaps to compare them in a single step. The
    // rebuild has changed Kick and removed Hi-Hats in the working set by now, so equality proves
    // the two sets are separate.
    SampleMaps originals;
    originals.versionSamples = processor.getSampleStore().original().versionSamples;
    originals.bestSamples = processor.getSampleStore().original().bestSamples;
    originals.customV1Times = processor.getSampleStore().original().customV1Times;
    EXPECT_TRUE (originals == f.extracted);

    // Brings back the removed Hi-Hats as well as the old Kick versions, so restoring has to
    // replace the whole working set and not just overwrite entries that still exist.
    processor.restoreOriginalSamples();
    EXPECT_TRUE (SampleStoreApply::workingSamples (processor) == f.extracted);
}
