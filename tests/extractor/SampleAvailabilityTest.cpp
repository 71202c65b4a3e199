/*
 * Fills small sample stores and checks which instrument names and version slots count as playable,
 * and that PadRenderer::findSource chooses the same buffers. A store has a map of four versions
 * per name and a map of single best samples, and sources() presents both to the code under test.
 * Availability depends on the peak level as well as on a buffer being there.
 */
#include "extractor/SampleAvailability.h"
#include <gtest/gtest.h>

namespace
{
juce::AudioBuffer<float> tone (float peak, int samples = 100)
{
    // One sample in the middle carries the peak and the rest is silence, so the buffer's peak is
    // exactly the value asked for.
    juce::AudioBuffer<float> b (1, samples);
    b.clear();
    b.setSample (0, samples / 2, peak);
    return b;
}

struct Store
{
    VersionSampleMap versions;
    BestSampleMap best;
    PadSampleSources sources() const { return { versions, best }; }
};
}

TEST (SampleAvailability, SampleBelowTheFloorCountsAsNone)
{
    const struct
    {
        const char* what;
        const char* key;
        float peak;
        const char* asked;
        bool expected;
    } cases[] = {
        { "kick above 0.015", "Kick", 0.02f, "Kick", true },
        { "kick below 0.015", "Kick", 0.01f, "Kick", false },
        { "crash above 0.015, below 0.0316", "Crash", 0.02f, "Crash", false },
        { "crash above 0.0316", "Crash", 0.04f, "Crash", true },
        { "hats found by alias", "Hi-Hats", 0.5f, "C HAT 1", true },
        { "variation suffix cut", "Snare", 0.5f, "Snare - Variation 2", true },
        { "raw-hit suffix cut", "Snare", 0.5f, "Snare (Raw Hit @ 2.00s)", true },
        { "shaker never", "Shaker", 1.0f, "Shaker", false },
        { "nothing stored", "Kick", 0.5f, "Toms", false },
    };
    for (const auto& c : cases)
    {
        // Each case runs once with only a best sample and once with only versions, so neither map
        // can hide a fault in how the other is read.
        Store best, versions;
        best.best[c.key] = tone (c.peak);
        versions.versions[c.key] = { tone (c.peak), {}, {}, {} };
        EXPECT_EQ (SampleAvailability::isSampleAvailable (best.sources(), c.asked), c.expected) << c.what << " (best)";
        EXPECT_EQ (SampleAvailability::isSampleAvailable (versions.sources(), c.asked), c.expected)
            << c.what << " (versions)";
    }
}

TEST (SampleAvailability, EachSlotInItsPlace)
{
    Store s;
    s.versions["Kick"] = { tone (0.5f), {}, tone (0.5f), {} };
    const auto slots = SampleAvailability::versionSlots (s.sources(), "Kick");
    EXPECT_EQ (slots, (SampleAvailability::VersionSlots{ true, false, true, false }));
    EXPECT_EQ (SampleAvailability::countVersions (slots), 2);
    EXPECT_EQ (SampleAvailability::availableOr (slots, 1), 0);   // V2 is missing: not V3, not "V2 plays V1" either
    EXPECT_EQ (SampleAvailability::availableOr (slots, 2), 2);   // V3 stays reachable
    // An index past the fourth slot falls back to V1, like a missing slot.
    EXPECT_EQ (SampleAvailability::availableOr (slots, 7), 0);

    // The renderer agrees: V2 has no source, V3 is its own buffer.
    EXPECT_EQ (PadRenderer::findSource (s.sources(), "Kick", 1), nullptr);
    // Comparing addresses proves that the result points into the store's own map, so the map must
    // outlive it.
    EXPECT_EQ (PadRenderer::findSource (s.sources(), "Kick", 2), &s.versions["Kick"][2]);
}

TEST (SampleAvailability, FirstAliasWithAudioDecides)
{
    Store s;
    // The entry exists but holds four empty buffers, so it must not end the search: the slots come
    // from "Hats".
    s.versions["Hi-Hats"] = { {}, {}, {}, {} };
    s.versions["Hats"] = { tone (0.5f), tone (0.5f), {}, {} };
    EXPECT_EQ (SampleAvailability::versionSlots (s.sources(), "Hi-Hats"),
               (SampleAvailability::VersionSlots{ true, true, false, false }));
    EXPECT_EQ (SampleAvailability::versionSlots (s.sources(), "Ride"), SampleAvailability::VersionSlots{});
}
