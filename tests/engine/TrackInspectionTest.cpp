/*
 * Writes a fixture track folder into a sandbox, runs TrackInspection::inspect on it and compares
 * the result with the values the fixture is known to hold. The result goes through JSON text and
 * back before it is read, so the checks cover the printed form too. A second case inspects a
 * sandbox into which nothing was written, and expects a void result plus an error text.
 */
#include "engine/TrackInspection.h"
#include "support/FixtureTrackFolder.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

TEST (TrackInspection, FixtureFolderShowsItsKnownHits)
{
    TestSandbox sandbox;
    FixtureTrackFolder fixture (sandbox.file ("lib"));
    fixture.writeAll();
    ASSERT_EQ (TrackInspection::defaultLibraryRoot (fixture.folder()), fixture.libraryRoot());

    juce::String error;
    // Through the printed text, as a caller of the command sees it.
    const auto summary = juce::JSON::parse (
        juce::JSON::toString (TrackInspection::inspect (fixture.folder(), fixture.libraryRoot(), error), true));
    // Parsing yields a non-object if the inspection failed, so stop here and print its error text.
    ASSERT_TRUE (summary.isObject()) << error;

    EXPECT_EQ ((double) summary["tempo"], 120.0);
    EXPECT_EQ ((int) summary["beat_grid_length"], 8);
    EXPECT_EQ (summary["audio_type"].toString(), "FULL_MIX");
    EXPECT_EQ (summary["stems"]["drums"].toString(), fixture.folder().getChildFile ("drums.wav").getFullPathName());

    const auto* channels = summary["channels"].getArray();
    ASSERT_NE (channels, nullptr);
    ASSERT_EQ (channels->size(), 9);
    for (int ch = 0; ch < 9; ++ch)
    {
        SCOPED_TRACE (ch);
        const auto& c = channels->getReference (ch);
        EXPECT_TRUE (c["file"].toString().endsWith (FixtureTrackFolder::defaultChannelFileName (ch)));
        const auto* hits = c["hits"].getArray();
        const auto& expected = FixtureTrackFolder::defaultHitTimes()[(size_t) ch];
        ASSERT_NE (hits, nullptr);
        // Times are compared by index, so the counts must match before the loop may read them.
        ASSERT_EQ ((size_t) hits->size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR ((double) hits->getReference ((int) i), expected[i], 0.010);
        EXPECT_GT ((int) c["envelope_length"], 700);
    }
}

TEST (TrackInspection, ReportsTheLoadError)
{
    TestSandbox sandbox;
    juce::String error;
    EXPECT_TRUE (TrackInspection::inspect (sandbox.root(), sandbox.root(), error).isVoid());
    EXPECT_EQ (error, "Cannot Load Track: The selected folder does not contain a ZORVEL analysis file.");
}
