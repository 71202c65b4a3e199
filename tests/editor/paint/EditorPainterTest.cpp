/*
 * Paints whole editor screens from a plain state into images, then checks pixels and the painter's
 * build counters. PaintScene supplies the state and the picture, and EditorPainter keeps images
 * and animation positions from one paint to the next. Tests of that memory therefore paint
 * repeatedly with one painter, while a new painter gives a picture free of earlier frames. Where
 * time matters the painter's clock is replaced, so results do not depend on how fast the test
 * runs.
 */
#include "PaintScene.h"
#include "support/Snapshots.h"
#include <functional>
#include <gtest/gtest.h>

namespace
{
// At namespace scope, so that lambdas without a capture can read it. As it does not advance,
// painters that use it see no time pass between paints.
double fixedClock = 100.0;

// Pixels in the colours of the waveforms (the low band's blue, the drum stem's cyan).
int waveformPixels (const juce::Image& image, juce::Rectangle<int> strip)
{
    int n = 0;
    for (int y = strip.getY(); y < strip.getBottom(); ++y)
        for (int x = strip.getX(); x < strip.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Green is left out of the test so that both the blue and the cyan pass. The
            // comparison adds 1 or 0 to the count.
            n += c.getBlue() > 180 && c.getRed() < 60;
        }
    return n;
}
}

TEST (EditorPainter, ViewStateScreens)
{
    PaintScene scene;
    const char* names[] = { "state0-welcome", "state1-mode-cards", "state2-start", "state3-analysing",
                            "state4-summary" };
    for (int state = 0; state <= 4; ++state)
    {
        // A new painter for each state, so no image kept from the state before can hide a missing
        // one.
        EditorPainter painter;
        painter.clock = [] { return fixedClock; };
        const auto s = scene.state (state);
        const auto image = scene.paint (painter, s);
        Snapshots::write ("editor", names[state], image);

        const auto strip = s.waveform.waveformStrip;
        const bool waveform = state == 1 || state == 2 || state == 4;
        // The limit of 2000 leaves room for stray pixels in these colours on the screens without a
        // waveform.
        EXPECT_EQ (waveformPixels (image, strip) > 2000, waveform) << state;
        if (state == 0)
        {
            EXPECT_TRUE (Snapshots::hasInk (image, { 35, 50, 200, 16 }));   // HOW TO USE
            EXPECT_TRUE (Snapshots::hasInk (image, s.cardBounds[EditorPaintState::browseCard].reduced (10, 6)));
            EXPECT_TRUE (Snapshots::hasInk (image, { 200, 50, 600, 200 }, 20));   // the welcome frame
        }
        if (state == 1)
        {
            for (auto card : { EditorPaintState::fullMixCard, EditorPaintState::drumsOnlyCard })
                EXPECT_TRUE (Snapshots::hasInk (image, s.cardBounds[card].reduced (20, 10), 60)) << card;
        }
        if (state == 3)
        {
            // The card's place is worked out from the layout with the same rule that
            // EditorPaintRulesTest checks, so this looks for ink where the card should lie.
            const auto card =
                EditorPaintRules::analysisCardBounds (s.content, s.libraryPanel, 650, s.transportBar, s.tabRow)
                    .toNearestInt();
            EXPECT_TRUE (Snapshots::hasInk (image, card.reduced (20), 60));
        }
        if (state == 4)
        {
            EXPECT_GT (painter.getGridImageBuilds(), 0);
        }
    }
}

TEST (EditorPainter, SummaryGridImageIsRemadeOnlyWhenItsKeyChanges)
{
    PaintScene scene;
    EditorPainter painter;
    auto s = scene.state (4);
    scene.paint (painter, s);
    EXPECT_EQ (painter.getGridImageBuilds(), 1);
    // None of these three changes may reach the grid's key: the ambient time and the playhead are
    // drawn elsewhere, and int(12 x 0.41) = 4 is still the slot of the first paint.
    s.ambientTime += 1.0f;
    s.waveform.playheadPos = 5.0;
    s.stepPhase = 0.41f;   // same twelfth of the step
    scene.paint (painter, s);
    EXPECT_EQ (painter.getGridImageBuilds(), 1);

    s.rowMutes[2] = true;
    scene.paint (painter, s);
    EXPECT_EQ (painter.getGridImageBuilds(), 2);
    s.page = 1;
    scene.paint (painter, s);
    EXPECT_EQ (painter.getGridImageBuilds(), 3);
    // int(12 x 0.9) = 10 is a new slot, so the image is made once more. The changes add up in s,
    // and each raises the count by one.
    s.stepPhase = 0.9f;
    scene.paint (painter, s);
    EXPECT_EQ (painter.getGridImageBuilds(), 4);

    // The cells paint leaves behind are those of the grid rows.
    const auto cell = painter.getHits().gridCells[0][0];
    EXPECT_GT (cell.getWidth(), 20.0f);
    EXPECT_TRUE (s.gridArea.toFloat().contains (cell));
    // Five paints have run by now, yet the vignette was built once and the orb sprites four times
    // in all, so both are kept between paints.
    EXPECT_EQ (painter.getVignetteBuilds(), 1);
    EXPECT_EQ (painter.getOrbSpriteBuilds(), 4);
}

// The panels over the moving background are kept in its picture: after a change of layout,
// of tab or of the starfield, a painter that has painted before draws what a new one draws,
// and frames in which nothing but the playhead moves remake nothing.
TEST (EditorPainter, PanelsKeptWithTheBackgroundFollowTheLayout)
{
    PaintScene scene;
    EditorPainter kept;
    auto s = scene.state (4);
    // Without stars the background has no drift of its own, which leaves the playhead as the one
    // thing that moves between the first two paints.
    s.starfield = false;
    const auto first = scene.paint (kept, s);
    const int builds = kept.getAmbientBuilds();
    s.waveform.playheadPos += 0.5;
    scene.paint (kept, s);
    EXPECT_EQ (kept.getAmbientBuilds(), builds);

    struct Step
    {
        const char* what;
        std::function<void (EditorPaintState&)> change;
    };
    // The steps build on each other, since s is changed in place. The last one therefore returns
    // to the results with the moved bar, the smaller panel and the hidden tabs still in force.
    const Step steps[] = {
        { "transport bar moved", [] (EditorPaintState& t) { t.transportBar = t.transportBar.translated (0, 6); } },
        { "summary panel shrunk", [] (EditorPaintState& t) { t.summaryPanel = t.summaryPanel.withTrimmedRight (90); } },
        { "tab buttons hidden", [] (EditorPaintState& t) { t.tabButtonsVisible = false; } },
        { "starfield on", [] (EditorPaintState& t) { t.starfield = true; } },
        { "drum editor tab", [] (EditorPaintState& t) { t.activeTab = 1; } },
        { "welcome page", [] (EditorPaintState& t) { t.viewState = 0; } },
        { "back to the results",
          [] (EditorPaintState& t)
          {
              t.viewState = 4;
              t.activeTab = 0;
          } },
    };
    for (const auto& step : steps)
    {
        step.change (s);
        EditorPainter fresh;
        // Both painters need the same standing clock, or the welcome page could show a different
        // animation frame in each and the pixels would differ for that reason alone.
        fresh.clock = kept.clock = [] { return fixedClock; };
        const auto expected = scene.paint (fresh, s);
        const auto actual = scene.paint (kept, s);
        int differing = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                differing += expected.getPixelAt (x, y) != actual.getPixelAt (x, y);
        EXPECT_EQ (differing, 0) << step.what;
    }
    EXPECT_FALSE (first.isNull());
}

TEST (EditorPainter, SummaryCellWithThreeSubHitsShowsThreeMarkersAndTwoDividers)
{
    PaintScene scene;
    auto s = scene.state (4);
    s.grid.clear();
    s.grid.set (0, 0, 3);
    s.playingStep = 0;
    s.stepPhase = 0.5f;   // slot int(3 x 0.5) = 1
    const auto area = s.gridArea;
    juce::Image image (juce::Image::ARGB, 1000, 650, true);
    {
        // The Graphics object lives in its own scope so that drawing into the image is finished
        // before pixels are read.
        juce::Graphics g (image);
        EditorPainter::paintSummaryGrid (g, s, area);
    }
    const auto cell = EditorPaintRules::summaryGridLayout (area, s.rowOrder).cells[0][0];
    // The markers are sampled a quarter of the way down the cell, and the dividers below at half
    // height, where no marker is in the way.
    const int y = (int) (cell.getY() + cell.getHeight() / 4.0f - 0.5f);
    const float slot = cell.getWidth() / 3.0f;
    for (int k = 0; k < 3; ++k)
    {
        // The middle of slot k is k + 0.5 slots from the left edge, so the three samples lie at
        // one, three and five sixths of the width.
        const auto c = image.getPixelAt ((int) (cell.getX() + slot * ((float) k + 0.5f)), y);
        if (k == 1)
        {
            EXPECT_GT (c.getGreen(), 200) << "the playing slot's marker in the accent colour";
        }
        else
        {
            EXPECT_LT (c.getBrightness(), 0.35f) << "a dark marker bar in slot " << k;
        }
    }
    const auto divider = image.getPixelAt ((int) (cell.getX() + slot), (int) cell.getCentreY());
    // 2.5 slots is the middle of the third slot, which shows the plain fill that the divider has
    // to be darker than.
    const auto inside = image.getPixelAt ((int) (cell.getX() + slot * 2.5f), (int) cell.getCentreY());
    EXPECT_LT (divider.getBrightness(), inside.getBrightness());
}

TEST (EditorPainter, WelcomeAnimationPausesOutsideStateZero)
{
    PaintScene scene;
    EditorPainter painter;
    double now = 50.0;
    painter.clock = [&] { return now; };
    scene.paint (painter, scene.state (0));
    now += 0.05;
    scene.paint (painter, scene.state (0));
    // 0.05 s at 60 frames a second is 3 frames; the first paint adds none.
    EXPECT_NEAR (painter.getWelcome().position, 3.0, 1e-6);
    // Painting another state pauses the animation. Without this the 30 s gap would count as the
    // longest allowed step of 0.1 s and move the position from 3 to 9.
    scene.paint (painter, scene.state (1));
    now += 30.0;
    scene.paint (painter, scene.state (0));   // back in state 0: no jump
    EXPECT_NEAR (painter.getWelcome().position, 3.0, 1e-6);
}

TEST (EditorPainter, InstrumentalPageAndDrumEditorTabStopAfterThePanels)
{
    PaintScene scene;
    EditorPainter painter;
    auto s = scene.state (4, 1);
    s.activeSubTab = 1;
    s.workspace = { 10, 120, 980, 520 };
    const auto image = scene.paint (painter, s);
    Snapshots::write ("editor", "state4-instrumental-midi", image);
    EXPECT_TRUE (Snapshots::hasInk (image, { 300, 330, 400, 60 }, 60));
    // No results waveform image was built, so painting ended before it got that far.
    EXPECT_EQ (painter.getWaveformView().getResultsImageBuilds(), 0);
}
