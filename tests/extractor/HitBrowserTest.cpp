#include "extractor/HitBrowser.h"
#include <gtest/gtest.h>

namespace
{
// Envelope of 100 frames over 10 s; the listed frames carry the given levels.
std::vector<double> envelopeWith (std::initializer_list<std::pair<double, double>> timeLevels)
{
    std::vector<double> e (100, 0.0);
    for (auto [t, level] : timeLevels)
        e[(size_t) (t * 10.0)] = level;
    return e;
}
}

TEST (HitBrowser, TimeTexts)
{
    const struct
    {
        double t;
        const char* text;
    } cases[] = {
        { 5.07, "5.07s" },     { 0.0, "0.00s" },  { 65.4, "1:05.40" }, { 59.999, "59.99s" },
        { 600.5, "10:00.50" }, { -3.0, "0.00s" }, { NAN, "0.00s" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (HitBrowser::timeText (c.t), juce::String (c.text)) << c.t;
}

TEST (HitBrowser, LabelsWithAndWithoutHits)
{
    HitBrowser b;
    auto labels = b.updateLabels();
    EXPECT_EQ (labels.hit, "Sample --/--");
    EXPECT_EQ (labels.valid, "--");
    EXPECT_EQ (labels.total, "--");

    std::vector<double> hits;
    for (int i = 0; i < 120; ++i)
        hits.push_back (i * 0.05);
    hits[2] = 5.07;
    std::sort (hits.begin(), hits.end());
    b.setChannelSource (0, hits, {}, 10.0, 0.4f);
    b.setCurrentHit (200);   // clamped into the list
    labels = b.updateLabels();
    EXPECT_EQ (b.getCurrentHit(), 119);
    EXPECT_EQ (labels.total, "120");
    EXPECT_EQ (labels.valid, "120");   // no envelope: every hit is valid
    b.setCurrentHit ((int) (std::find (hits.begin(), hits.end(), 5.07) - hits.begin()));
    EXPECT_TRUE (b.updateLabels().hit.endsWith ("/120 (5.07s)"));
}

TEST (HitBrowser, ValidFlagsFromTheEnvelope)
{
    HitBrowser b;
    b.setChannelSource (0, { 1.0, 2.0, 3.0 }, envelopeWith ({ { 1.0, 1.0 }, { 2.0, 0.3 }, { 3.0, 0.5 } }), 10.0, 0.4f);
    EXPECT_EQ (b.computeValidHits(), (std::vector<bool>{ true, false, true }));
    b.setThreshold (0.6f);
    EXPECT_EQ (b.computeValidHits(), (std::vector<bool>{ true, false, false }));
    b.setThreshold (NAN);   // a broken threshold falls back instead of making every comparison false
    EXPECT_EQ (b.computeValidHits(), (std::vector<bool>{ true, false, true }));
}

TEST (HitBrowser, NavigationInValidMode)
{
    HitBrowser b;
    b.setChannelSource (0, { 1.0, 2.0, 3.0, 4.0 },
                        envelopeWith ({ { 1.0, 1.0 }, { 2.0, 0.1 }, { 3.0, 0.1 }, { 4.0, 1.0 } }), 10.0, 0.4f);
    b.setValidOnly (true);
    EXPECT_TRUE (b.stepNext());
    EXPECT_EQ (b.getCurrentHit(), 3);   // skips the two invalid hits
    EXPECT_FALSE (b.stepNext());
    EXPECT_TRUE (b.stepPrevious());
    EXPECT_EQ (b.getCurrentHit(), 0);
    EXPECT_FALSE (b.stepPrevious());

    b.setCurrentHit (2);   // invalid: the filter change moves to the closest valid hit (3)
    EXPECT_TRUE (b.applyFilterChange());
    EXPECT_EQ (b.getCurrentHit(), 3);
    b.setCurrentHit (1);   // equal distance to 0 and 3? no: 0 is closer
    EXPECT_TRUE (b.applyFilterChange());
    EXPECT_EQ (b.getCurrentHit(), 0);
}

TEST (HitBrowser, NoValidHitsKeepsNavigationStill)
{
    HitBrowser b;
    b.setChannelSource (0, { 1.0, 2.0 }, envelopeWith ({ { 1.0, 0.1 }, { 2.0, 0.1 }, { 5.0, 1.0 } }), 10.0, 0.9f);
    b.setValidOnly (true);
    EXPECT_FALSE (b.stepNext());
    EXPECT_FALSE (b.stepPrevious());
    EXPECT_FALSE (b.applyFilterChange());
    EXPECT_TRUE (b.selectNearestHit (1.9, 0.0, 0.0));   // falls back to the nearest of any kind
    EXPECT_EQ (b.getCurrentHit(), 1);
}

TEST (HitBrowser, NearestHitRules)
{
    HitBrowser b;
    EXPECT_FALSE (b.selectNearestHit (1.0, 0.0, 10.0));
    b.setChannelSource (0, { 1.0, 2.0, 3.0, 8.0 }, {}, 10.0, 0.4f);
    EXPECT_TRUE (b.selectNearestHit (1.5, 0.0, 0.0));
    EXPECT_EQ (b.getCurrentHit(), 0);   // equal distances: the earlier hit
    EXPECT_TRUE (b.selectNearestHit (2.9, 7.0, 9.0));
    EXPECT_EQ (b.getCurrentHit(), 3);   // inside the window wins over nearer hits outside
    EXPECT_FALSE (b.selectNearestHit (NAN, 0.0, 10.0));
}

TEST (HitBrowser, KeepsItsOwnCopyOfTheLists)
{
    HitBrowser b;
    {
        auto hits = std::make_unique<std::vector<double>> (std::vector<double>{ 1.0, 2.0 });
        b.setChannelSource (4, *hits, { 1.0, 1.0 }, 10.0, 0.4f);
    }   // the editor's list is gone (a new track was loaded)
    EXPECT_EQ (b.numHits(), 2);
    EXPECT_EQ (b.computeValidHits().size(), 2u);
    EXPECT_TRUE (b.updateLabels().hit.startsWith ("Sample 1/2"));
}

TEST (HitBrowser, SameChannelKeepsTheCurrentHit)
{
    HitBrowser b;
    EXPECT_TRUE (b.setChannelSource (1, { 1.0, 2.0, 3.0 }, {}, 10.0, 0.4f));
    b.setCurrentHit (2);
    EXPECT_FALSE (b.setChannelSource (1, { 1.0, 2.0 }, {}, 10.0, 0.4f));
    EXPECT_EQ (b.getCurrentHit(), 1);
    EXPECT_TRUE (b.setChannelSource (2, { 5.0 }, {}, 10.0, 0.4f));
    EXPECT_EQ (b.getCurrentHit(), 0);
    EXPECT_FALSE (b.setChannelSource (3, {}, {}, 10.0, 0.4f));
}
