/*
 * Checks how stored samples are found for a pattern row and how the store keeps its working and
 * original maps. The table tests fill the maps directly, set a pattern so that the rows look up
 * their samples, and recognise the winner by its length. The remaining tests go through the
 * setters and cover ignored input, the mirroring of the two hat names, and removal followed by a
 * restore from the originals.
 */
#include <gtest/gtest.h>
#include "EngineTestUtil.h"
#include "core/SampleNames.h"
#include "engine/SampleStore.h"

namespace
{
// The length is the buffer's identity: every sample value is the same, so tests tell buffers apart
// by getNumSamples alone.
juce::AudioBuffer<float> tagged (int length)
{
    return EngineTest::constant (1, length, 0.5f);
}

enum class Map
{
    versions,
    best,
    originalVersions,
    originalBest
};

struct Entry
{
    Map map;
    juce::String key;
    int length;   // 0: an empty buffer
};

struct StoreCase
{
    // Names the rule the case covers and is printed when an expectation fails.
    const char* fault;
    std::vector<Entry> entries;
    int row;
    int expectedLength;   // which entry wins, by its length; 0 = silent row
};

// Works on copies of both map sets, so nothing reaches the store until setWorking and setOriginal
// hand them back. Version entries with the same key are appended in table order, which is how a
// case builds an empty first version followed by a filled one; a repeated best entry would replace
// the earlier one.
void fill (TessikAudioProcessor& p, const std::vector<Entry>& entries)
{
    auto working = p.getSampleStore().working();
    auto original = p.getSampleStore().original();
    for (const auto& e : entries)
    {
        auto buffer = e.length > 0 ? tagged (e.length) : juce::AudioBuffer<float> (1, 0);
        switch (e.map)
        {
            case Map::versions: working.versionSamples[e.key].push_back (buffer); break;
            case Map::best: working.bestSamples[e.key] = buffer; break;
            case Map::originalVersions: original.versionSamples[e.key].push_back (buffer); break;
            case Map::originalBest: original.bestSamples[e.key] = buffer; break;
        }
    }
    p.getSampleStore().setWorking (working);
    p.getSampleStore().setOriginal (original);
}
}

class SampleStoreLookup : public ::testing::TestWithParam<StoreCase>
{
};

TEST_P (SampleStoreLookup, FindsTheRightSampleForARow)
{
    const auto& c = GetParam();
    TessikAudioProcessor p;
    fill (p, c.entries);
    // The grid has no hits: setting any pattern makes the rows look up their samples, so the row
    // and the direct alias search below must agree.
    TessikAudioProcessor::PatternGrid grid{};
    p.setPattern (grid);
    EXPECT_EQ (p.getPatternRowSample (c.row).getNumSamples(), c.expectedLength) << c.fault;
    EXPECT_EQ (p.findSampleForChannel (TessikAudioProcessor::patternRowAliases (c.row)).getNumSamples(),
               c.expectedLength)
        << c.fault;
}

// Together the cases fix the search order: working versions by exact key over all aliases, then
// working versions ignoring case, then working best samples, and only then the originals, again
// versions before best. So for row 0 a version "kick" of length 11 beats a best sample "Kick" of
// length 20, although only the latter matches exactly. Keys are not trimmed, and a row that finds
// nothing gets length 0.
INSTANTIATE_TEST_SUITE_P (
    Table, SampleStoreLookup,
    ::testing::Values (
        StoreCase{
            "versions come before best samples", { { Map::best, "Kick", 20 }, { Map::versions, "Kick", 10 } }, 0, 10 },
        StoreCase{ "an empty first version is skipped",
                   { { Map::versions, "Snare", 0 }, { Map::versions, "Snare", 30 } },
                   1,
                   30 },
        StoreCase{ "a later alias is still found exactly", { { Map::versions, "Hats", 40 } }, 3, 40 },
        StoreCase{ "an exact key beats a case-insensitive one",
                   { { Map::versions, "kick", 11 }, { Map::versions, "KICK", 12 } },
                   0,
                   12 },
        StoreCase{ "the case-insensitive walk of the versions comes before exact best samples",
                   { { Map::versions, "kick", 11 }, { Map::best, "Kick", 20 } },
                   0,
                   11 },
        StoreCase{ "a key with a trailing space matches nothing", { { Map::versions, "KICK ", 10 } }, 0, 0 },
        StoreCase{ "best samples are used when no version exists", { { Map::best, "O. HAT", 50 } }, 4, 50 },
        StoreCase{ "originals are the last resort",
                   { { Map::originalBest, "Tom", 60 }, { Map::originalVersions, "Toms", 61 } },
                   7,
                   61 },
        StoreCase{ "working maps win over originals",
                   { { Map::originalVersions, "Crash", 70 }, { Map::best, "CRASH", 71 } },
                   5,
                   71 },
        StoreCase{ "claps are a clap", { { Map::best, "Claps", 80 } }, 2, 80 },
        StoreCase{ "a row with nothing stored is silent", { { Map::best, "Kick", 80 } }, 6, 0 }));

TEST (SampleStore, SetPatternSilencesRowsThatLostTheirSample)
{
    TessikAudioProcessor p;
    // This puts the sample on the row only, not in the store, so the lookup done by setPattern
    // finds nothing and clears the row.
    p.setPatternRowSample (0, tagged (100));
    EXPECT_EQ (p.getPatternRowSample (0).getNumSamples(), 100);
    TessikAudioProcessor::PatternGrid grid{};
    p.setPattern (grid);
    EXPECT_EQ (p.getPatternRowSample (0).getNumSamples(), 0);
}

TEST (SampleStore, RowSampleSettersIgnoreEmptyOrInvalidInput)
{
    TessikAudioProcessor p;
    p.setPatternRowSample (2, tagged (5));
    p.setPatternRowSample (2, juce::AudioBuffer<float> (1, 0));
    // Rows run from 0 to 8; an index on either side is ignored and must leave row 2 alone.
    p.setPatternRowSample (9, tagged (7));
    p.setPatternRowSample (-1, tagged (7));
    EXPECT_EQ (p.getPatternRowSample (2).getNumSamples(), 5);

    std::array<juce::AudioBuffer<float>, 9> rows;
    rows[1] = tagged (9);
    p.setPatternRowSamples (rows);
    EXPECT_EQ (p.getPatternRowSample (1).getNumSamples(), 9);
    EXPECT_EQ (p.getPatternRowSample (2).getNumSamples(), 5) << "an empty buffer keeps the row's sample";
}

TEST (SampleStore, HiHatsAreMirroredUnderHats)
{
    TessikAudioProcessor p;
    // Empty versions are mirrored as well, so the partner's list keeps all four slots and their
    // indices.
    p.storeVersionSamples ("Hi-Hats", { tagged (1), tagged (2), {}, {} });
    p.storeBestSample ("Hi-Hats", tagged (3));
    p.storeCustomV1Time ("Hats", 3.5);
    EXPECT_EQ (p.getSampleStore().working().versionSamples.at ("Hats").size(), 4u);
    EXPECT_EQ (p.getSampleStore().working().bestSamples.at ("Hats").getNumSamples(), 3);
    EXPECT_DOUBLE_EQ (p.getSampleStore().working().customV1Times.at ("Hi-Hats"), 3.5);

    p.storeBestSample ("Kick", tagged (4));
    // Three entries: the two hat names and the kick.
    EXPECT_EQ (p.getSampleStore().working().bestSamples.size(), 3u) << "other names are not mirrored";

    // The originals must be taken before the removal, or the restore below would have no hats to
    // bring back.
    p.keepSamplesAsOriginal();
    p.removeStoredSamples ("Hats");
    EXPECT_EQ (p.getSampleStore().working().versionSamples.count ("Hi-Hats"), 0u);
    EXPECT_EQ (p.getSampleStore().working().bestSamples.count ("Hi-Hats"), 0u);
    EXPECT_EQ (p.getSampleStore().working().customV1Times.count ("Hats"), 0u);
    EXPECT_EQ (p.getSampleStore().working().bestSamples.count ("Kick"), 1u);

    p.restoreOriginalSamples();
    EXPECT_EQ (p.getSampleStore().working().bestSamples.at ("Hi-Hats").getNumSamples(), 3);
    EXPECT_EQ (p.getSampleStore().working().versionSamples.at ("Hats")[1].getNumSamples(), 2);
}

TEST (SampleStore, EveryWriterKeepsBothHatNamesEqual)
{
    // The extraction's maps, the store's shorthands and the set-as-V1 step used to mirror
    // in different directions; whichever hat name is written, the other follows.
    for (const juce::String name : { "Hi-Hats", "Hats" })
    {
        SCOPED_TRACE (name);
        const auto partner = SampleNames::hatsPartnerOf (name);
        ASSERT_TRUE (partner.isNotEmpty());

        // SampleMaps mirrors by itself, before any store is involved; the store's own writers are
        // checked separately below.
        SampleMaps maps;
        maps.setVersions (name, { tagged (5) });
        maps.setBest (name, tagged (6), 1.25);
        EXPECT_EQ (maps.versionSamples.at (partner)[0].getNumSamples(), 5);
        EXPECT_EQ (maps.bestSamples.at (partner).getNumSamples(), 6);
        EXPECT_EQ (maps.customV1Times.at (partner), 1.25);

        SampleStore store;
        // Sets the originals too: the two writes that follow change only the working maps, which
        // is why restoreOriginal can end up equal to maps.
        store.setExtraction (maps);
        store.storeBestSample (name, tagged (7));
        store.storeCustomV1Time (name, 2.5);
        EXPECT_EQ (store.working().bestSamples.at (partner).getNumSamples(), 7);
        EXPECT_EQ (store.working().customV1Times.at (partner), 2.5);

        // Removing either name drops the pair, and since the pair was all that was stored, the
        // maps end up empty.
        store.remove (partner);
        EXPECT_TRUE (store.working().versionSamples.empty());
        EXPECT_TRUE (store.working().bestSamples.empty());
        EXPECT_TRUE (store.working().customV1Times.empty());

        store.restoreOriginal();
        EXPECT_TRUE (store.working() == maps);
    }
    EXPECT_TRUE (SampleNames::hatsPartnerOf ("Open Hat").isEmpty());
    // The partner lookup is case-sensitive, unlike the sample search for a row.
    EXPECT_TRUE (SampleNames::hatsPartnerOf ("hats").isEmpty());
}
