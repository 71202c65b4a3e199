/*
 * Builds synthetic drum tracks and checks how sample extraction turns the listed hits of each
 * channel into up to four versions, a best sample and the time of V1. Hits are cut out with a
 * window chosen by instrument, grouped by sound, and ranked by group size, which decides the
 * versions. Most checks share one nine-channel track and one extraction result, and a second run
 * must match that result bit for bit. Other tests build their own tracks to cover an engine rate
 * of zero and channels without a usable hit.
 */
#include "extractor/SampleExtraction.h"
#include "extractor/ClassifiedHit.h"
#include "extractor/HitClustering.h"
#include "extractor/SyntheticDrumTrack.h"
#include <gtest/gtest.h>
#include <set>

using namespace SyntheticDrumTrack;
namespace SE = SampleExtraction;

namespace
{
std::array<ChannelSpec, kNumDrumChannels> nineChannels()
{
    std::array<ChannelSpec, kNumDrumChannels> s;
    // Kick: two sounds, each at three loudness levels.
    s[0].hits = regularHits (0.5, 1.5, 12, { Sound::lowTone, Sound::noise }, { 0.3f, 0.6f, 0.9f });
    s[1].hits = regularHits (1.25, 3.0, 5, { Sound::highTone }, { 0.7f });
    s[2].hits = regularHits (0.9, 2.7, 6, { Sound::hat }, { 0.5f });
    s[3].hits = regularHits (15.8, 0.2, 5, { Sound::noise }, { 0.8f });   // all ring into each other
    s[4].hits = regularHits (2.3, 3.0, 4, { Sound::noise }, { 0.01f });   // below its silence floor
    // The lone hit at 5.75 is what the Ride checks expect as the time of V1.
    s[5].hits = { { 5.75, Sound::highTone, 0.5f } };                      // a single usable hit
    s[6].hits = regularHits (0.7, 2.5, 6, { Sound::highTone, Sound::noise }, { 0.6f }, true);   // two equal groups
    s[7].loaded = false;
    s[8].hits = regularHits (1.0, 3.0, 5, { Sound::noise }, { 0.9f });   // loud, but never extracted
    return s;
}

// The same track serves several tests, so it is handed out as const. A test that needs another
// rate or other channels builds its own Track.
const Track& nineChannelTrack()
{
    static Track track;
    static bool built = false;
    if (! built)
    {
        track.build (nineChannels(), 20.0, 44100.0);
        built = true;
    }
    return track;
}

const SampleMaps& extractedOnce()
{
    // Extraction runs on the first call only. Later calls return the same maps, which makes them
    // the reference for the repeat run.
    static const SampleMaps maps = SE::extractAllSamples (nineChannelTrack().input);
    return maps;
}

std::vector<bool> presentVersions (const SampleMaps& maps, const juce::String& name)
{
    // A name that is not in the map gives an empty list, which differs from four false entries for
    // a name whose versions are all empty.
    std::vector<bool> present;
    const auto it = maps.versionSamples.find (name);
    if (it != maps.versionSamples.end())
        for (const auto& v : it->second)
            present.push_back (v.getNumSamples() > 0);
    return present;
}

bool hasNan (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (c, i)))
                return true;
    return false;
}
}

TEST (SampleExtraction, CaptureWindowsAndSensitivity)
{
    struct Case
    {
        const char* name;
        double pre, post;
    };
    // Lookup accepts instrument names and pad labels alike. "Cowbell" matches nothing and gets 40
    // and 200, and "Kick Snare" must not pick up the snare's 230.
    const Case cases[] = {
        { "Kick", 40, 200 },     { "Snare", 40, 230 },      { "Clap", 40, 230 },    { "FINGER SNAP", 40, 230 },
        { "Open Hat", 30, 600 }, { "O HAT", 30, 600 },      { "Hi-Hats", 30, 100 }, { "C HAT 1", 30, 100 },
        { "Toms", 40, 300 },     { "Ride", 30, 600 },       { "Crash", 40, 600 },   { "Shaker", 30, 120 },
        { "Cowbell", 40, 200 },  { "Kick Snare", 40, 200 },
    };
    for (const auto& c : cases)
    {
        const auto w = SE::captureWindowFor (c.name);
        EXPECT_EQ (w.preMs, c.pre) << c.name;
        EXPECT_EQ (w.postMs, c.post) << c.name;
    }
    for (int i = 0; i < kNumDrumChannels; ++i)
    {
        const auto c = InstrumentTable::channelAt (i);
        // Both hat channels use 0.4 and the other seven 0.85.
        const bool hats = c == DrumChannel::HiHats || c == DrumChannel::OpenHat;
        EXPECT_EQ (SE::extractionSensitivity (c), hats ? 0.4f : 0.85f);
    }
    // A rate of zero or less means that none is known yet, so 44100 is used; a real rate passes
    // through.
    EXPECT_EQ (SE::effectiveSampleRate (0.0), 44100.0);
    EXPECT_EQ (SE::effectiveSampleRate (-1.0), 44100.0);
    EXPECT_EQ (SE::effectiveSampleRate (48000.0), 48000.0);
}

TEST (SampleExtraction, GroupRankingBreaksTiesByGroupNumber)
{
    struct Case
    {
        std::vector<int> groups;
        std::vector<std::vector<int>> ranking;
    };
    // Each ranking lists hit indices, largest group first. In { 2, 1, 1, 0, 2, 1 } group 1 owns
    // hits 1, 2 and 5, group 2 owns 0 and 4, and group 0 owns 3. In the last case the highest
    // number is 3, so there are four lists, two of them empty.
    const Case cases[] = {
        { {}, {} },
        { { 0, 0, 0 }, { { 0, 1, 2 } } },
        { { 1, 0, 1, 0 }, { { 1, 3 }, { 0, 2 } } },   // equal sizes: group 0 first
        { { 2, 1, 1, 0, 2, 1 }, { { 1, 2, 5 }, { 0, 4 }, { 3 } } },
        { { 3, 3, 0 }, { { 0, 1 }, { 2 }, {}, {} } },   // unused numbers rank last, empty
    };
    for (const auto& c : cases)
    {
        std::vector<HitCandidate> candidates (c.groups.size());
        for (size_t i = 0; i < c.groups.size(); ++i)
            candidates[i].group = c.groups[i];
        EXPECT_EQ (SE::rankGroups (candidates), c.ranking);
    }
}

TEST (SampleExtraction, NineChannelTrackGivesTheExpectedMaps)
{
    const auto& maps = extractedOnce();

    std::set<juce::String> keys;
    for (const auto& [name, versions] : maps.versionSamples)
    {
        keys.insert (name);
        // Missing versions are kept as empty buffers, so an entry has four slots whatever was
        // found.
        EXPECT_EQ (versions.size(), 4u) << name;
        for (const auto& v : versions)
            EXPECT_FALSE (hasNan (v)) << name;
    }
    // Tom, crash and shaker are absent altogether, not present with empty entries. "Hats" is a
    // second name for the Hi-Hats result.
    EXPECT_EQ (keys, (std::set<juce::String>{ "Kick", "Snare", "Hi-Hats", "Hats", "Ride", "Clap" }));
    for (const auto& key : keys)
    {
        EXPECT_EQ (maps.bestSamples.count (key), 1u) << key;
        EXPECT_EQ (maps.customV1Times.count (key), 1u) << key;
        // The best sample is V1 under another key, so the two maps must agree.
        EXPECT_TRUE (buffersIdentical (maps.bestSamples.at (key), maps.versionSamples.at (key)[0])) << key;
    }

    // Two sounds on the kick channel: two groups. One sound: V1 and V2 only.
    EXPECT_EQ (presentVersions (maps, "Kick"), (std::vector<bool>{ true, true, true, false }));
    EXPECT_EQ (presentVersions (maps, "Snare"), (std::vector<bool>{ true, true, false, false }));
    EXPECT_EQ (presentVersions (maps, "Hi-Hats"), (std::vector<bool>{ true, true, false, false }));
    EXPECT_EQ (presentVersions (maps, "Clap"), (std::vector<bool>{ true, true, true, false }));

    // The single ride hit: V1 is that hit, V2 its window peak-normalised.
    EXPECT_EQ (presentVersions (maps, "Ride"), (std::vector<bool>{ true, true, false, false }));
    EXPECT_EQ (maps.customV1Times.at ("Ride"), 5.75);
    const auto& rideV2 = maps.versionSamples.at ("Ride")[1];
    // The hit was placed at 0.5, so a peak of 1.0 can only come from the normalising.
    EXPECT_FLOAT_EQ (rideV2.getMagnitude (0, 0, rideV2.getNumSamples()), 1.0f);
    // The two parts are cut to whole samples separately: 1323 before the hit and 26460 after it,
    // 27783 in all.
    const int ridePre = (int) (0.03 * 44100.0), rideLength = ridePre + (int) (0.6 * 44100.0);
    EXPECT_EQ (maps.bestSamples.at ("Ride").getNumSamples(), rideLength);
    EXPECT_EQ (maps.bestSamples.at ("Ride").getSample (0, 0), 0.0f);   // edge fades

    // The Hi-Hats entries are mirrored under "Hats".
    EXPECT_EQ (maps.customV1Times.at ("Hats"), maps.customV1Times.at ("Hi-Hats"));
    EXPECT_TRUE (buffersIdentical (maps.bestSamples.at ("Hats"), maps.bestSamples.at ("Hi-Hats")));
    for (size_t v = 0; v < 4; ++v)
        EXPECT_TRUE (buffersIdentical (maps.versionSamples.at ("Hats")[v], maps.versionSamples.at ("Hi-Hats")[v]));
}

TEST (SampleExtraction, EqualGroupsGiveV1FromTheLowerGroupNumber)
{
    // Recompute the clap's groups as the extraction does, and check V1 comes from group 0
    // of the two equally large groups.
    const auto& track = nineChannelTrack();
    const auto& clap = track.input.channel (DrumChannel::Clap);
    // The 40.0 is the clap's lead-in from the capture windows. With another value the features,
    // and so the groups, could differ from those of the extraction.
    auto candidates = extractHitFeatures (*clap.audio, clap.hitTimes, track.rate, 40.0);
    // Writes the group number into each candidate, which rankGroups reads, so it has to run first.
    clusterHits (candidates);
    const auto ranking = SE::rankGroups (candidates);
    ASSERT_EQ (ranking.size(), 2u);
    // Without equal sizes there is no tie, and the check below would prove nothing about how ties
    // are broken.
    ASSERT_EQ (ranking[0].size(), ranking[1].size());
    const int lowerGroup =
        std::min (candidates[(size_t) ranking[0][0]].group, candidates[(size_t) ranking[1][0]].group);

    const double v1Time = extractedOnce().customV1Times.at ("Clap");
    int v1Group = -1;
    for (const auto& c : candidates)
        if (c.time == v1Time)
            v1Group = c.group;
    EXPECT_EQ (v1Group, lowerGroup);
}

TEST (SampleExtraction, TwoRunsAreBitIdentical)
{
    const auto again = SE::extractAllSamples (nineChannelTrack().input);
    EXPECT_TRUE (again == extractedOnce());
}

TEST (SampleExtraction, UnpreparedEngineRateFallsBackTo44100)
{
    // A session restored before the host prepared the engine (rate 0) still gets samples.
    Track track;
    auto specs = nineChannels();
    // Starts at 1 to leave only the kick, channel 0, loaded.
    for (size_t c = 1; c < specs.size(); ++c)
        specs[c].loaded = false;
    track.build (specs, 20.0, 44100.0);
    // Set after the build, so the audio is really at 44100 and only the reported rate is missing.
    track.input.sampleRate = 0.0;
    const auto kick = SE::extractInstrumentVersions (DrumChannel::Kick, track.input);
    // Stops here if nothing was extracted, since two empty results would compare as equal.
    ASSERT_TRUE (kick.extracted);
    track.input.sampleRate = 44100.0;
    const auto reference = SE::extractInstrumentVersions (DrumChannel::Kick, track.input);
    EXPECT_TRUE (buffersIdentical (kick.best, reference.best));
    EXPECT_EQ (kick.v1Time, reference.v1Time);
}

TEST (SampleExtraction, InstrumentsWithoutUsableHitsGetNothing)
{
    struct Case
    {
        const char* what;
        ChannelSpec spec;
    };
    const Case cases[] = {
        { "no hits", { regularHits (1.0, 2.0, 3, { Sound::noise }, { 0.8f }), { -1.0 }, true } },
        { "silent channel", { regularHits (1.0, 2.0, 3, { Sound::noise }, { 0.014f }), {}, true } },
        { "not loaded", { {}, { 1.0, 3.0 }, false } },
        { "all overlapped", { regularHits (1.0, 0.2, 6, { Sound::noise }, { 0.8f }), {}, true } },
        { "hits listed where the channel is silent", { { { 1.0, Sound::noise, 0.8f } }, { 5.0, 7.0 }, true } },
    };
    for (const auto& c : cases)
    {
        std::array<ChannelSpec, kNumDrumChannels> specs;
        for (auto& s : specs)
            s.loaded = false;
        // The other channels are unloaded, so any entry in the result must come from this one.
        specs[0] = c.spec;
        Track track;
        track.build (specs, 10.0, 44100.0);
        // Emptied after the build, which leaves loud audio in place and takes away only the list
        // of hits.
        if (std::string (c.what) == "no hits")
            track.input.channels[0].hitTimes.clear();
        EXPECT_TRUE (SE::extractAllSamples (track.input).versionSamples.empty()) << c.what;
    }
}
