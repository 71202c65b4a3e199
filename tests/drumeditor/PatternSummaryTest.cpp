/*
 * Checks how drum hits move between tick lists and a summary grid of 9 rows by 32 steps, and how
 * PatternSummaryModel shows, edits, stores, mutes and previews patterns built on that grid. The
 * model tests act on it as the page would, then read its fields or the calls that Recorder, a host
 * with no audio behind it, has captured. Ticks run 240 to a step and 16 steps to a bar, so bar 2
 * starts at tick 3840. The last test joins cell layout, hit test and model, from a press at a
 * pixel to the edited step.
 */
#include "drumeditor/PatternGridTicks.h"
#include "drumeditor/PatternSummaryModel.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
// Fills the kick row alone; a test that needs other rows sets them on the returned pattern. The
// defaults produce the text "Bar 3 (0:04 - 0:06)" that a label check below relies on.
ArchetypePattern pattern (int bars, std::vector<int> kick, int firstBar = 3, double start = 4.0, double end = 6.0)
{
    ArchetypePattern p;
    p.kick = std::move (kick);
    p.timeSigBars = bars;
    p.firstBarIndex = firstBar;
    p.firstBarStart = start;
    p.firstBarEnd = end;
    p.barCount = 4;
    return p;
}

// A host of the test's own: records what the model sends and asks, answers like an empty
// transport, and has a sample for every instrument the test has not taken away.
struct Recorder : PatternSummaryHost
{
    // The model is built before the members below it and destroyed after them, so neither its
    // constructor nor its destructor may call a host method that touches those vectors.
    PatternSummaryModel model{ *this };
    std::vector<PatternGrid> sent;
    std::vector<std::tuple<bool, double, double>> loops;
    std::vector<double> seeks;
    double playhead = 0.0;
    int unsaved = 0;
    std::vector<juce::String> warnings;
    std::vector<ArchetypePattern> nextMining;
    // Holds mixed-case names such as "Ride", as the model passes them, not the upper-case "RIDE"
    // of the warning titles.
    std::set<juce::String> withoutSample;   // instruments that have no sample

    void setPattern (const PatternGrid& g) override { sent.push_back (g); }
    void renderRowSamples() override {}
    void setPatternPlaying (bool) override {}
    void setPatternLength (int) override {}
    int currentPatternStep() override { return 0; }
    void setPlaying (bool) override {}
    void setLoopRegion (bool on, double s, double e) override { loops.push_back ({ on, s, e }); }
    void seek (double s) override
    {
        seeks.push_back (s);
        playhead = s;
    }
    double position() override { return playhead; }
    void setPlaybackRegion (double, double) override {}
    void setPatternLoopShown (bool) override {}
    void markUnsaved() override { ++unsaved; }
    void showWarning (const juce::String& title, const juce::String& text) override
    {
        warnings.push_back (title + ": " + text);
    }
    void computeArchetypePatterns (int bars) override
    {
        // The answer comes within the same call, and the bar count is set first so that the list
        // arrives while the model already stands at the requested length.
        model.patternBars = bars;
        // With nothing queued the model gets no answer at all, which is different from receiving
        // an empty list.
        if (! nextMining.empty())
            model.receiveArchetypePatterns (nextMining);
    }
    bool isSampleAvailable (const juce::String& instrument) override { return withoutSample.count (instrument) == 0; }
    void changed() override {}
};
}

// The hits of one step share its 240 ticks evenly: step 3 with count 2 gives 720 and 720 + 120 =
// 840, step 5 with count 4 starts at 1200 and goes on every 60 ticks.
TEST (PatternGridTicks, RowToTicksAndBack)
{
    PatternGrid g;
    g.set (0, 3, 2);
    g.set (0, 0, 3);
    g.set (0, 5, 4);
    g.set (0, 20, 1);   // bar 2
    EXPECT_EQ (PatternGridTicks::gridRowToTicks (g, 0, 1),
               (std::vector<int>{ 0, 80, 160, 720, 840, 1200, 1260, 1320, 1380 }));
    // Step 20 appears once two bars are asked for, at 20 * 240 = 4800; the one-bar list above ends
    // at 1380.
    EXPECT_EQ (PatternGridTicks::gridRowToTicks (g, 0, 2).back(), 4800);

    PatternGrid back;
    // The row is the last argument here but the second one in gridRowToTicks.
    PatternGridTicks::countHitsIntoGridRow (back, PatternGridTicks::gridRowToTicks (g, 0, 2), 0);
    EXPECT_EQ (back, g);

    PatternGrid capped;
    // Ticks 0 to 50 are six hits in step 0. Integer division would turn -1 / 240 into step 0 as
    // well, so negative ticks must be dropped before it; 7680 / 240 is step 32, one past the grid.
    PatternGridTicks::countHitsIntoGridRow (capped, { 0, 10, 20, 30, 40, 50, -1, -300, 7680, 99999 }, 1);
    EXPECT_EQ (capped.get (1, 0), 4) << "at most four sub-hits, and ticks before the pattern are not step 0";
    // The sum over the whole row shows that dropped ticks were not moved to another step, such as
    // 7680 clamped to step 31.
    int total = 0;
    for (int s = 0; s < 32; ++s)
        total += capped.get (1, s);
    EXPECT_EQ (total, 4);
}

TEST (PatternGridTicks, ClicksCountAndLabelReads)
{
    int v = 0;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i)
        seen.push_back (v = PatternGridTicks::clickedCount (v, false));
    // The count wraps from 4 to 1 and skips 0; emptying a step is the job of the second argument.
    EXPECT_EQ (seen, (std::vector<int>{ 1, 2, 3, 4, 1 }));
    EXPECT_EQ (PatternGridTicks::clickedCount (3, true), 0);

    auto p = pattern (2, {}, 9, 16.2, 20.9);
    // The index counts from zero, so 1 prints as 2. The last bar is 9 + 2 - 1 = 10, and seconds
    // are cut, not rounded: 20.9 reads 0:20.
    EXPECT_EQ (PatternGridTicks::patternLabel (p, 1, 3), "2/3 | Bar 9-10 (0:16 - 0:20)");
    p.timeSigBars = 1;
    EXPECT_EQ (PatternGridTicks::patternLabel (p, 0, 1), "1/1 | Bar 9 (0:16 - 0:20)");
}

TEST (PatternSummary, ShowingAPatternSendsItsGridWithMutedRowsEmpty)
{
    Recorder r;
    // Muted before the pattern arrives, because the arrival itself sends the grid.
    r.model.rowMuted[1] = true;
    auto p = pattern (1, { 0, 960 });
    p.snare = { 480 };
    p.hats = { 0, 240, 5000 };   // the last tick lies in bar 2 of a one-bar pattern
    r.model.receiveArchetypePatterns ({ p });
    ASSERT_EQ (r.sent.size(), 1u);
    EXPECT_EQ (r.sent[0].get (0, 4), 1);
    EXPECT_EQ (r.sent[0].get (1, 2), 0) << "a muted row is sent empty";
    EXPECT_EQ (r.model.summaryGrid.get (1, 2), 1) << "but still shown";
    EXPECT_EQ (r.model.label, "1/1 | Bar 3 (0:04 - 0:06)");

    // A one-bar pattern does not keep the hits of steps 16..31.
    r.model.storeGridIntoCurrentPattern();
    // Tick 5000 lies beyond 3840, the end of a one-bar pattern, so storing drops it, while 0 and
    // 240 return from steps 0 and 1.
    EXPECT_EQ (r.model.currentPatterns[0].hats, (std::vector<int>{ 0, 240 }));
}

TEST (PatternSummary, ClickHistoryUndoRedo)
{
    Recorder r;
    r.model.receiveArchetypePatterns ({ pattern (1, {}) });
    for (int c : { 1, 2, 3 })
        r.model.gridClicked (0, c, false);
    // Three clicks make four entries, because the grid as it arrived is the first one and undo can
    // return to it.
    EXPECT_EQ (r.model.gridHistory.size(), 4u);
    EXPECT_TRUE (r.model.gridEdited);
    EXPECT_EQ (r.unsaved, 3);
    EXPECT_EQ (r.model.currentPatterns[0].kick, (std::vector<int>{ 240, 480, 720 }));

    r.model.undoSummaryGrid();
    EXPECT_EQ (r.model.summaryGrid.get (0, 3), 0);
    EXPECT_EQ (r.model.summaryGrid.get (0, 2), 1);
    EXPECT_TRUE (r.model.canRedo());
    r.model.gridClicked (0, 9, true);   // a new edit drops the redo entry
    EXPECT_FALSE (r.model.canRedo());
    // One undo left three live entries, and the new edit takes the fourth place. Clearing a step
    // that was already empty still counts as an edit.
    EXPECT_EQ (r.model.gridHistory.size(), 4u);

    // Ten undos exceed the entries there are, so the position has to stop at 0.
    for (int i = 0; i < 10; ++i)
        r.model.undoSummaryGrid();
    EXPECT_EQ (r.model.gridHistoryPos, 0);
    EXPECT_FALSE (r.model.canUndo());

    r.model.rowMuted[2] = true;
    const auto before = r.model.summaryGrid;
    r.model.gridClicked (2, 0, false);
    EXPECT_EQ (r.model.summaryGrid, before) << "a muted row ignores clicks";
    // Row 8 refuses the click although Recorder reports a sample for it, so this refusal does not
    // depend on the sample lookup.
    r.model.gridClicked (8, 0, false);
    EXPECT_EQ (r.warnings.back(), "Shaker: Currently Unavailable");
}

TEST (PatternSummary, HistoryIsCapped)
{
    Recorder r;
    r.model.receiveArchetypePatterns ({ pattern (1, {}) });
    // Rows stop at 7 because row 8 rejects clicks. Each click changes a count, so with the
    // starting grid 301 states pass through, and the position must end on the newest kept one.
    for (int i = 0; i < 300; ++i)
        r.model.gridClicked (i % 8, i % 16, false);
    EXPECT_EQ ((int) r.model.gridHistory.size(), PatternSummaryModel::maxHistory);
    EXPECT_EQ (r.model.gridHistoryPos, PatternSummaryModel::maxHistory - 1);
}

TEST (PatternSummary, KeepRule)
{
    Recorder r;
    r.model.receiveArchetypePatterns ({ pattern (1, { 0 }) });
    // An unedited list and its histories are replaced by a new mining.
    r.model.receiveArchetypePatterns ({ pattern (1, { 960 }), pattern (1, { 1920 }) });
    EXPECT_EQ (r.model.currentPatterns.size(), 2u);
    EXPECT_EQ (r.model.currentPatterns[0].kick, (std::vector<int>{ 960 }));

    // After an edit the stored list survives mining.
    r.model.gridClicked (0, 15, false);
    const auto edited = r.model.currentPatterns;
    r.model.receiveArchetypePatterns ({ pattern (1, { 480 }) });
    EXPECT_EQ (r.model.currentPatterns, edited);

    // 4/4 to 8/4 and back shows each bar count's stored list.
    r.nextMining = { pattern (2, { 0, 4000 }, 5, 8.0, 12.0) };
    // The host answers inside this call, so nextMining has to be filled beforehand.
    r.model.applyPatternLength (2);
    EXPECT_EQ (r.model.currentPatterns[0].timeSigBars, 2);
    // This fresh one-bar list, with its kick at 3000, must lose against the stored edited one.
    r.nextMining = { pattern (1, { 3000 }) };
    r.model.applyPatternLength (1);
    EXPECT_EQ (r.model.currentPatterns, edited) << "the edited one-bar list comes back";
}

TEST (PatternSummary, AudioPreviewLoopsOnlyOverAPositiveSpan)
{
    Recorder r;
    r.model.midiMode = false;
    // The second pattern starts and ends at 7.0, a span of zero length.
    r.model.receiveArchetypePatterns ({ pattern (1, { 0 }, 1, 4.0, 6.0), pattern (1, { 0 }, 1, 7.0, 7.0) });
    r.model.togglePatternPlayback();
    ASSERT_EQ (r.loops.size(), 1u);
    EXPECT_EQ (r.loops[0], std::make_tuple (true, 4.0, 6.0));
    r.model.nextPattern();   // the empty-span pattern sets no loop
    EXPECT_EQ (r.loops.size(), 1u);
    r.model.togglePatternPlayback();   // off
    r.model.togglePatternPlayback();   // on again over the empty span
    EXPECT_EQ (r.loops.size(), 1u);
    // Without a loop the preview still seeks to the start of the pattern.
    EXPECT_EQ (r.seeks.back(), 7.0);
}

TEST (PatternSummary, AvailabilityOrdersTheButtons)
{
    Recorder r;
    r.withoutSample = { "Snare", "Ride" };
    // Usable rows come first and the others last, each group in row order. Rows 1 and 6 lack a
    // sample; row 8 is last though it is not in withoutSample.
    EXPECT_EQ (r.model.summaryButtonOrder(), (std::array<int, 9>{ 0, 2, 3, 4, 5, 7, 1, 6, 8 }));
    r.model.refreshSummaryInstrumentButtons (true);
    EXPECT_TRUE (r.model.rowMuted[1]);
    EXPECT_FALSE (r.model.rowMuted[0]);
    EXPECT_TRUE (r.model.rowMuted[8]);
    EXPECT_FALSE (r.model.instrumentClicked (6, true));
    EXPECT_EQ (r.warnings.back(), "RIDE: No sample detected for this instrument in this song.");
}

#include "editor/paint/EditorInputRules.h"
#include "editor/paint/EditorPaintRules.h"

TEST (PatternGridView, ClicksLandOnTheCellOfTheShownPage)
{
    // The editor paints the page's grid with the rows in the buttons' order and edits the
    // model through the cell under the press.
    Recorder r;
    r.model.receiveArchetypePatterns ({ pattern (2, {}) });
    r.model.timeSigBars = 2;
    r.withoutSample = { "Snare" };
    const juce::Rectangle<int> area (0, 0, 450, 290);   // rows from y 65, 25 px high
    const auto cells = EditorPaintRules::summaryGridLayout (area, r.model.summaryButtonOrder()).cells;
    // Captures by reference, so a later change of page or samples takes effect at the next call.
    auto rowAt = [&] (float x, float y)
    {
        const auto c =
            EditorInputRules::gridClick (cells, { x, y }, false, r.model.summaryGrid, r.model.page, r.model.rowMuted,
                                         [&] (int row) { return r.model.isSummaryInstrumentAvailable (row); });
        return std::make_pair (c.row, c.column);
    };
    // Rows are shown in button order: KICK, CLAP, HI HAT ... then the unavailable SNARE.
    const float x0 = cells[0][0].getCentreX();
    EXPECT_EQ (rowAt (x0, 65 + 12).first, 0);
    EXPECT_EQ (rowAt (x0, 65 + 25 + 12).first, 2);
    EXPECT_EQ (rowAt (x0, 65 + 7 * 25 + 12).first, 1);
    EXPECT_EQ (rowAt (cells[8][15].getCentreX(), cells[8][15].getCentreY()), std::make_pair (8, 15));
    EXPECT_EQ (rowAt (10, 65 + 12).first, -1);   // the instrument buttons' column

    r.model.page = 1;
    // Cells are indexed by model row, not by place on screen, so cells[3] is the hi hat wherever
    // it is drawn. Column 3 on page 1 must edit step 16 + 3 = 19.
    const auto hat = cells[3][3].getCentre();
    const auto [row, column] = rowAt (hat.x, hat.y);
    r.model.gridClicked (row, column, false);
    EXPECT_EQ (r.model.summaryGrid.get (3, 19), 1);
    r.model.gridClicked (row, column, true);
    EXPECT_EQ (r.model.summaryGrid.get (3, 19), 0);
    // A press on an unavailable row still yields its row number, which the model needs to name the
    // instrument in its warning.
    const auto snare = cells[1][3].getCentre();
    const auto unavailable = rowAt (snare.x, snare.y);
    r.model.gridClicked (unavailable.first, unavailable.second, false);
    EXPECT_EQ (r.warnings.back(), "SNARE: No sample detected for this instrument in this song.");
}
