/*
 * Checks when a hit of one lane counts as bleed from another, and the audio level this decision
 * rests on. DrumEditorComponent connects its lanes, so isHitMasked on one lane can look at the
 * hits and waveforms of the others. Each table case puts one hit in two lanes, gives each lane a
 * waveform with a click of known level and asks about the hit at 1.0 s. Waveform sources are raw
 * pointers and have to be detached before the thumbnail behind them goes away.
 */
#include "LaneTestSupport.h"
#include "drumeditor/LaneMasking.h"
#include "drumeditor/ui/DrumEditorComponent.h"

namespace
{
struct MaskCase
{
    const char* what;
    LaneOrder lane;   // the lane whose hit at 1.0 s is asked about
    float ownLevel;
    LaneOrder other;
    double otherTime;
    bool otherIsUser;
    float otherLevel;
    bool masked;
};
}

class LaneMaskingRule : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P (LaneMaskingRule, OnSyntheticThumbnails)
{
    const auto& c = GetParam();
    DrumEditorComponent editor;
    auto& own = editor.lane (c.lane);
    auto& other = editor.lane (c.other);
    own.setHits ({ 1.0 });
    // setHits makes analysis hits only; replaceHits is used here because it takes the user flag
    // and the grid step along.
    other.replaceHits ({ LaneHit{ c.otherTime, c.otherIsUser, c.otherIsUser ? 0.25 : 0.0 } });

    LaneTest::Thumbnail ownWave (LaneTest::clicks (3.0, { { 1.0, c.ownLevel } }));
    LaneTest::Thumbnail otherWave (LaneTest::clicks (3.0, { { c.otherTime, c.otherLevel } }));
    own.setWaveformSource (&ownWave.thumb);
    other.setWaveformSource (&otherWave.thumb);

    EXPECT_EQ (own.isHitMasked (1.0), c.masked) << c.what;
    // The thumbnails were declared after the editor and are destroyed first, so the lanes must let
    // go of them here or they would keep dangling pointers.
    own.setWaveformSource (nullptr);
    other.setWaveformSource (nullptr);
}

// Levels decide between kick, snare and toms, and a tie goes to the kick over the snare and to the
// snare over the toms. Clap and shaker hits ignore levels: a clap at 0.9 is masked by a kick at
// 0.1 that is 20 ms away. Which lanes can mask also depends on the lane asked, as the shaker
// yields to the snare but not to the kick.
INSTANTIATE_TEST_SUITE_P (
    Table, LaneMaskingRule,
    ::testing::Values (
        MaskCase{ "a snare hit as loud as a kick hit is bleed", LaneOrder::Snare, 0.5f, LaneOrder::Kick, 1.01, false,
                  0.5f, true },
        MaskCase{ "a kick hit as loud as a snare hit stays", LaneOrder::Kick, 0.5f, LaneOrder::Snare, 1.01, false, 0.5f,
                  false },
        MaskCase{ "a kick hit under a louder snare hit is bleed", LaneOrder::Kick, 0.3f, LaneOrder::Snare, 1.01, false,
                  0.6f, true },
        MaskCase{ "a louder snare hit stays over a kick", LaneOrder::Snare, 0.8f, LaneOrder::Kick, 1.0, false, 0.4f,
                  false },
        MaskCase{ "snare wins a tie over toms", LaneOrder::Snare, 0.5f, LaneOrder::Toms, 1.0, false, 0.5f, false },
        MaskCase{ "toms lose a tie to the snare", LaneOrder::Toms, 0.5f, LaneOrder::Snare, 1.0, false, 0.5f, true },
        MaskCase{ "a hit 40 ms away masks nothing", LaneOrder::Snare, 0.1f, LaneOrder::Kick, 1.04, false, 0.9f, false },
        MaskCase{ "a user kick hit masks nothing", LaneOrder::Snare, 0.1f, LaneOrder::Kick, 1.0, true, 0.9f, false },
        MaskCase{ "a clap near any kick hit is masked", LaneOrder::Clap, 0.9f, LaneOrder::Kick, 1.02, false, 0.1f,
                  true },
        MaskCase{ "a clap near a tom hit is masked", LaneOrder::Clap, 0.9f, LaneOrder::Toms, 0.98, false, 0.1f, true },
        MaskCase{ "a shaker hit near a snare hit is masked", LaneOrder::Shaker, 0.9f, LaneOrder::Snare, 1.01, false,
                  0.1f, true },
        MaskCase{ "a shaker hit is not masked by the kick", LaneOrder::Shaker, 0.1f, LaneOrder::Kick, 1.0, false, 0.9f,
                  false },
        MaskCase{ "the cymbals are never masked", LaneOrder::Crash, 0.1f, LaneOrder::Kick, 1.0, false, 0.9f, false }));

TEST (LaneMasking, TwoSilentReadingsAreNoEvidence)
{
    // No thumbnails yet: both levels read 0, and a snare hit beside a kick hit must stay.
    DrumEditorComponent editor;
    // By the tie rule 0 against 0 would go to the kick and hide the snare hit, so two zero levels
    // need a case of their own.
    editor.lane (LaneOrder::Snare).setHits ({ 1.0 });
    editor.lane (LaneOrder::Kick).setHits ({ 1.0 });
    EXPECT_FALSE (editor.lane (LaneOrder::Snare).isHitMasked (1.0));
    EXPECT_FALSE (editor.lane (LaneOrder::Toms).isHitMasked (1.0));

    // One silent side is evidence: a heard kick masks a silent snare.
    LaneTest::Thumbnail kick (LaneTest::clicks (2.0, { { 1.0, 0.5f } }));
    editor.lane (LaneOrder::Kick).setWaveformSource (&kick.thumb);
    EXPECT_TRUE (editor.lane (LaneOrder::Snare).isHitMasked (1.0));
    // kick is destroyed before editor, so its pointer is cleared first.
    editor.lane (LaneOrder::Kick).setWaveformSource (nullptr);
}

TEST (LaneMasking, AudioPeakAroundReadsTheWindowOfTheHit)
{
    LaneModel lane ("KICK");
    EXPECT_EQ (lane.audioPeakAround (1.0), 0.0) << "no source";
    LaneTest::Thumbnail wave (LaneTest::clicks (2.0, { { 1.03, 0.7f }, { 1.2, 0.9f } }));
    TrackLaneComponent component ("KICK");
    component.setWaveformSource (&wave.thumb);
    // The window runs from 15 ms before the time to 55 ms after it, which takes in the click at
    // 1.03 s. The thumbnail stores coarse sample values, hence the wide tolerance.
    EXPECT_NEAR (component.model.audioPeakAround (1.0), 0.7, 0.02);   // 1.2 s lies outside [0.985, 1.055]
    // Here the window is [1.175, 1.245], which holds the 0.9 click and leaves out the one at 1.03
    // s.
    EXPECT_NEAR (component.model.audioPeakAround (1.19), 0.9, 0.02);
    EXPECT_EQ (component.model.audioPeakAround (5.0), 0.0) << "past the end";
    component.setWaveformSource (nullptr);
}
