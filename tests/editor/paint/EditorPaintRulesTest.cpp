/*
 * Checks the calculations behind the painting (texts, animation steps, cache keys and rectangles)
 * against numbers worked out by hand, without drawing a picture. Most are functions of their
 * arguments alone. CardHoverState and WelcomeAnimation keep state between calls, so their tests
 * are sequences in which the order of the calls matters.
 */
#include "editor/paint/EditorPaintRules.h"
#include <gtest/gtest.h>

using namespace EditorPaintRules;

TEST (EditorPaintRules, CardTitle)
{
    struct Case
    {
        const char* title;
        const char* file;
        const char* song;
        const char* expected;
    };
    // The first text that is not empty is used: title, then file, then song. A first underscore at
    // index 1 to 12 then ends a prefix, which is dropped with it, and __SPACE__ becomes a blank.
    // With 12 letters before the underscore the prefix goes, with 13 the whole text stays.
    const Case cases[] = {
        { "Song", "file", "song", "Song" },
        { "", "My Track", "x", "My Track" },
        { "", "", "a1b2c3_Real__SPACE__Name", "Real Name" },              // 6-character prefix dropped
        { "_Leading", "", "", "_Leading" },                               // underscore at index 0 stays
        { "ABCDEFGHIJKLM_Too_Long", "", "", "ABCDEFGHIJKLM_Too_Long" },   // first underscore at 13
        { "ABCDEFGHIJKL_Twelve", "", "", "Twelve" },
        { "abc_One__SPACE__Two", "", "", "One Two" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cardTitle (c.title, c.file, c.song), c.expected) << c.title << "|" << c.song;
}

TEST (EditorPaintRules, ProgressTexts)
{
    struct Case
    {
        float progress, shown;
        const char* label;
        const char* status;
    };
    // Label and status follow the shown value, not the real progress: progress 0.1 reads Preparing
    // when 0.05 is shown and Done when 1.7 is. A negative progress is the error signal and
    // overrides whatever is shown.
    const Case cases[] = {
        { 0.5f, 0.5f, "50%", "Analyzing drum patterns..." },
        { 0.99f, 0.98f, "98%", "Done!" },
        { 0.9f, 0.8f, "80%", "Generating MIDI..." },
        { 0.2f, 0.18f, "18%", "Separating audio..." },
        { 0.1f, 0.05f, "5%", "Preparing audio..." },
        { 0.1f, 1.7f, "100%", "Done!" },   // drawn clamped
        { -1.0f, 0.6f, "ERR", "Connection error. Retrying..." },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (progressLabel (c.progress, c.shown), c.label);
        EXPECT_EQ (statusLine (c.progress, c.shown), c.status);
    }
}

TEST (EditorPaintRules, HoverFadeAndSweep)
{
    CardHoverState s;
    // Fading in takes 0.18 s, so 0.09 s gives 0.5. The sweep gains 0.18 in the same call; at that
    // pace it passes 1 on the sixth call, and it must not start again while the mouse stays.
    updateHoverFade (s, true, 0.09f);   // entering starts the sweep
    EXPECT_NEAR (s.hover, 0.5f, 1e-5);
    EXPECT_NEAR (s.sweep, 0.18f, 1e-5);
    for (int i = 0; i < 10; ++i)
        updateHoverFade (s, true, 0.09f);
    EXPECT_EQ (s.hover, 1.0f);    // never past its target
    EXPECT_EQ (s.sweep, -1.0f);   // past 1 it ends
    // Fading out is slower, 0.22 s in all, so 0.11 s takes off half.
    updateHoverFade (s, false, 0.11f);
    EXPECT_NEAR (s.hover, 0.5f, 1e-5);
    EXPECT_EQ (s.sweep, -1.0f);
    updateHoverFade (s, false, 1.0f);
    EXPECT_EQ (s.hover, 0.0f);
    EXPECT_FALSE (isMoving (s));
}

TEST (EditorPaintRules, WelcomeAnimation)
{
    WelcomeAnimation a;
    a.position = 10.0;
    a.advance (100.0);   // first paint: no advance
    EXPECT_DOUBLE_EQ (a.position, 10.0);
    a.advance (105.0);   // a long pause counts as 0.1 s: 6 frames
    EXPECT_NEAR (a.position, 16.0, 1e-9);
    EXPECT_EQ (a.frameIndex, 16);
    a.position = 200.0;
    a.advance (105.1);   // around frame 200: 20 frames a second
    EXPECT_NEAR (a.position, 202.0, 1e-9);
    a.position = 399.5;
    // 0.1 s at 60 frames a second adds 6: 399.5 + 6 = 405.5, less the 400 frames of the loop.
    a.advance (105.2);
    EXPECT_NEAR (a.position, 5.5, 1e-9);   // wraps
    a.pause();
    // After a pause this call counts as a first paint. Without the pause the long gap would add
    // the capped 6 frames and give 11.5.
    a.advance (200.0);
    EXPECT_NEAR (a.position, 5.5, 1e-9);   // resumes without a jump
}

TEST (EditorPaintRules, SummaryGridKeyChangesOnEditsMutesPagesAndSubSteps)
{
    PatternGrid grid;
    std::array<bool, 9> mutes{};
    const juce::Rectangle<int> area{ 0, 0, 600, 380 };
    const auto base = summaryGridKey (area, 1.0f, grid, mutes, 0, 3, 0.10f);
    // The phase enters the key as int(12 x phase): 0.10 and 0.12 both give 1, while the 0.2 used
    // below gives 2.
    EXPECT_EQ (summaryGridKey (area, 1.0f, grid, mutes, 0, 3, 0.12f), base);   // same twelfth of the step

    struct Change
    {
        const char* what;
        std::function<SummaryGridKey()> key;
    };
    const Change changes[] = {
        { "cell",
          [&]
          {
              auto g = grid;
              g.set (2, 5, 1);
              return summaryGridKey (area, 1.0f, g, mutes, 0, 3, 0.1f);
          } },
        { "mute",
          [&]
          {
              auto m = mutes;
              m[4] = true;
              return summaryGridKey (area, 1.0f, grid, m, 0, 3, 0.1f);
          } },
        { "page", [&] { return summaryGridKey (area, 1.0f, grid, mutes, 1, 3, 0.1f); } },
        { "sub-step", [&] { return summaryGridKey (area, 1.0f, grid, mutes, 0, 3, 0.2f); } },
        { "step", [&] { return summaryGridKey (area, 1.0f, grid, mutes, 0, 4, 0.1f); } },
        { "scale", [&] { return summaryGridKey (area, 2.0f, grid, mutes, 0, 3, 0.1f); } },
    };
    for (const auto& c : changes)
        EXPECT_NE (c.key(), base) << c.what;

    // A cell on the other page does not touch this page's key.
    auto other = grid;
    // Step 20 belongs to page 1, which holds steps 16 to 31.
    other.set (2, 20, 3);
    EXPECT_EQ (summaryGridKey (area, 1.0f, other, mutes, 0, 3, 0.1f), base);

    // FNV-1a over 32-bit values, starting at 2166136261.
    juce::uint32 expected = 2166136261u;
    // Nine rows of 17 values, room for 16 cells and a mute flag. All are zero here, so what
    // remains of each round is the multiplication, which wraps at 32 bits.
    for (int i = 0; i < 9 * 17; ++i)
        expected = (expected ^ 0u) * 16777619u;
    EXPECT_EQ (summaryGridHash (grid, mutes, 0), expected);
    // Step -1 means that nothing plays. The slot is then -1 whatever the phase, so an idle phase
    // cannot change the key.
    EXPECT_EQ (summaryGridKey (area, 1.0f, grid, mutes, 0, -1, 0.5f).subStepSlot, -1);
}

TEST (EditorPaintRules, SummaryGridCells)
{
    // 75 + 4 label column; m = 600 - 75 - 8 = 517; cell width (517 - 42) / 16 = 29.6875.
    std::array<int, 9> order{ 1, 0, 2, 3, 4, 5, 6, 7, 8 };
    // The order lists grid rows from top to bottom, but cells are indexed by grid row, so cells[1]
    // is the top line here.
    const auto l = summaryGridLayout ({ 10, 20, 600, 425 }, order);
    EXPECT_EQ (l.rowHeight, 40);   // (425 - 65) / 9
    EXPECT_FLOAT_EQ (l.firstCellX, 89.0f);
    const auto c0 = l.cells[1][0];   // grid row 1 is displayed first
    EXPECT_FLOAT_EQ (c0.getY(), 20.0f + 65.0f + 4.0f);
    EXPECT_FLOAT_EQ (c0.getWidth(), 29.6875f);
    EXPECT_FLOAT_EQ (c0.getHeight(), 32.0f);
    EXPECT_FLOAT_EQ (l.cells[1][1].getX() - c0.getRight(), 2.0f);
    // Twelve gaps of 2 px and three of 6 px make up the 42 px taken off the width above.
    EXPECT_FLOAT_EQ (l.cells[1][4].getX() - l.cells[1][3].getRight(), 6.0f);   // after every fourth step
    EXPECT_FLOAT_EQ (l.cells[0][0].getY(), c0.getY() + 40.0f);
    EXPECT_NEAR (l.cells[8][15].getRight(), 89.0f + 517.0f, 1e-3);
}

TEST (EditorPaintRules, OrbsAndCardPlacement)
{
    const juce::Rectangle<int> window{ 0, 0, 1000, 650 };
    const auto o = orbitOrb (0, window, 0.0f, 0.0f);
    EXPECT_NEAR (o.centre.x, 500.0f + 650.0f * 0.16f, 1e-3);
    EXPECT_NEAR (o.centre.y, 325.0f, 1e-3);
    EXPECT_EQ (o.colour, juce::Colour (0xFF45A29E));
    const auto r = reactiveOrb ({ 100, 100, 40, 20 }, juce::Colours::red, 1.0f);
    EXPECT_NEAR (r.radius, 20.0f * 1.675f, 1e-4);
    EXPECT_NEAR (r.alpha, 0.33f, 1e-6);

    const auto card = analysisCardBounds ({ 0, 26, 1000, 624 }, { 10, 420, 980, 220 }, 650, { 10, 70, 980, 40 }, {});
    EXPECT_FLOAT_EQ (card.getWidth(), 392.0f);
    EXPECT_FLOAT_EQ (card.getHeight(), 148.0f);
    // The card is centred between the bar's bottom at 110 and the panel's top at 420. Without a
    // panel, the window height and the bottom of the tab row take their places below.
    EXPECT_FLOAT_EQ (card.getY(), (420.0f + 110.0f) / 2.0f - 74.0f);
    EXPECT_FLOAT_EQ (card.getCentreX(), 500.0f);
    const auto noPanel = analysisCardBounds ({ 0, 26, 300, 624 }, {}, 650, {}, { 0, 30, 300, 30 });
    EXPECT_FLOAT_EQ (noPanel.getWidth(), 264.0f);
    EXPECT_FLOAT_EQ (noPanel.getY(), (650.0f + 60.0f) / 2.0f - 74.0f);

    const auto strip = layoutStemStrip ({ 0, 0, 100, 60 });
    EXPECT_EQ (strip.meter, juce::Rectangle<int> (5, 5, 90, 50));
    EXPECT_EQ (strip.name, juce::Rectangle<int> (8, 8, 84, 22));
    EXPECT_EQ (strip.first.getY(), 33);
    EXPECT_EQ (strip.first.getWidth() + strip.second.getWidth(), 84);
    // Taking 5 px off each side of a 10 px strip leaves a width of 0, not a negative one.
    EXPECT_EQ (layoutStemStrip ({ 0, 0, 10, 10 }).meter.getWidth(), 0);
}
