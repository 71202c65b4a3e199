/*
 * Exercises the library tables from three sides: the order of the rows, what the cells and bars
 * paint, and what a press or a selection does. Rows go into a view, a header sort, a selection or
 * a press acts on them, and the result is read back from the model's rows, its preview state or
 * the painted pixels. The TablesTest cases share one set of 500 generated rows in the full mixes
 * table, while the last two tests build views of their own, one of them from folders scanned on
 * disk. A sort reaches the rows only once the message loop has run, so the tests sort through
 * sortBy.
 */
#include "support/FixtureTrackFolder.h"
#include "support/Snapshots.h"
#include "support/TestSandbox.h"
#include "library/LibraryRowSort.h"
#include "library/LibraryScan.h"
#include "library/ui/LibraryTablesView.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelScrollbarLF.h"
#include <gtest/gtest.h>

namespace
{
// 500 tracks with texts in every shape the sort must handle.
LibraryRows fiveHundredRows()
{
    LibraryRows rows;
    // The fixed seed gives the same rows on every run, so a failure can be repeated.
    juce::Random rng (7);
    juce::Image wave (juce::Image::ARGB, 40, 12, true);
    {
        juce::Graphics g (wave);
        g.setColour (juce::Colours::orange);
        // Each bar is centred on y 6: x = 4 starts at y 2 and is 9 px high, x = 10 is a single
        // pixel at y 6.
        for (int x = 0; x < 40; x += 2)
            g.fillRect (x, 6 - (x % 5), 1, 1 + 2 * (x % 5));
    }
    for (int i = 0; i < 500; ++i)
    {
        LibraryEntry e;
        e.number = juce::String (i + 1);
        // Upper and lower case are mixed, and 500 rows share 400 possible numbers, so some numbers
        // must repeat.
        e.name = (i % 3 == 0 ? "song " : "Song ") + juce::String (rng.nextInt (400));
        // Tempos run from 60.0 to 179.9 with one decimal; rows 0, 17, 34 and so on have the
        // placeholder instead.
        e.bpm = i % 17 == 0 ? juce::String ("-") : juce::String (60.0 + rng.nextInt (1200) / 10.0, 1);
        // Seconds are padded to two digits, as in "3:07"; every 23rd row has no time.
        e.time = i % 23 == 0
            ? juce::String ("-:--")
            : juce::String (rng.nextInt (12)) + ":" + juce::String (rng.nextInt (60)).paddedLeft ('0', 2);
        e.artist = "Artist " + juce::String (rng.nextInt (50));
        e.album = "Album " + juce::String (rng.nextInt (80));
        // The index makes the folder unique, so tests can recognise a row by it after a sort has
        // moved it.
        e.trackFolder = juce::File ("/library/Full_Mixes/s" + juce::String (i) + "/track");
        if (i % 2 == 0)
            e.waveformImage = wave;
        rows.push_back (e);
    }
    return rows;
}

// The header tells the table about a new sort order asynchronously.
void sortBy (juce::TableListBox& table, int column, bool forwards)
{
    table.getHeader().setSortColumnId (column, forwards);
    // Runs the loop for 5 ms; without this, callers would still read the rows in their old order.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

// Only neighbours are compared. Equal rows pass in both directions, so ties may stand in any
// order, and an empty or single-row list counts as sorted.
bool isSortedBy (const LibraryRows& rows, int column, bool forwards)
{
    for (size_t i = 1; i < rows.size(); ++i)
    {
        // The order is judged by LibraryRowSort's own comparison, so this shows that the rows
        // agree with it, not that the comparison is right. The fixed texts checked in the tests
        // cover that part.
        const auto c = LibraryRowSort::compareRows (rows[i - 1], rows[i], column);
        if (forwards ? c > 0 : c < 0)
            return false;
    }
    return true;
}

// Draws one row without a table: first the background, then the name cell over it, as wide as the
// whole row.
juce::Image paintRow (LibraryTableModel& model, int row, bool selected, int width = 150, int height = 30)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff030406));
    model.paintRowBackground (g, row, width, height, selected);
    model.paintCell (g, row, LibraryTableModel::songName, width, height, selected);
    return image;
}

// GoogleTest builds a new fixture for each test, so a sort, selection or preview state never
// carries over to the next one.
struct TablesTest : testing::Test
{
    LibraryTablesView view;
    void SetUp() override
    {
        // The height of 400 is far less than 500 rows need, which the scroll bar test relies on.
        view.setBounds (0, 0, 1000, 400);
        view.fullMixesModel.setRows (fiveHundredRows());
    }
};
}

TEST_F (TablesTest, FiveHundredRowsSortByEveryColumnThroughTheHeader)
{
    auto& model = view.fullMixesModel;
    ASSERT_TRUE (model.hasIcons());
    EXPECT_EQ (view.fullMixesTable.getHeader().getNumColumns (true), 7);
    EXPECT_EQ (view.fullMixesTable.getHeader().getColumnName (2), "Song Name");

    // Column 3 is left out because its header does not sort; the end of the test checks that.
    for (int column : { 1, 2, 4, 5, 6, 7 })
        for (bool forwards : { true, false })
        {
            SCOPED_TRACE (juce::String (column) + (forwards ? " forwards" : " backwards"));
            sortBy (view.fullMixesTable, column, forwards);
            EXPECT_TRUE (isSortedBy (model.rows, column, forwards));
        }
    // The placeholder counts as the largest value, so it is last forwards and first backwards
    // rather than always at the end.
    sortBy (view.fullMixesTable, 4, true);
    EXPECT_EQ (model.rows.back().bpm, "-");
    sortBy (view.fullMixesTable, 4, false);
    EXPECT_EQ (model.rows.front().bpm, "-");
    sortBy (view.fullMixesTable, 5, true);
    EXPECT_EQ (model.rows.back().time, "-:--");

    // The folder is compared, not the name, because names can repeat and could match by chance.
    const auto before = model.rows.front().trackFolder;
    sortBy (view.fullMixesTable, 3, true);   // "Preview" does not sort
    EXPECT_EQ (model.rows.front().trackFolder, before);
}

TEST_F (TablesTest, SortingKeepsTheSelectedAndThePlayingTrack)
{
    auto& model = view.fullMixesModel;
    int stops = 0;
    // Only calls that end a preview are counted; calls that start one are ignored.
    model.onPreview = [&] (const juce::File&, const juce::String&, bool play)
    {
        if (! play)
            ++stops;
    };
    sortBy (view.fullMixesTable, 1, true);
    const auto selected = model.rows[40].trackFolder;
    const auto playing = model.rows[41].trackFolder;
    // The row is selected before the preview state is set, because selecting another row stops a
    // running preview and would already add to stops.
    view.fullMixesTable.selectRow (40);
    model.previewState = { 41, true };

    // Both row numbers must follow their tracks through the new order; if 40 and 41 were simply
    // kept, they would point at other songs.
    sortBy (view.fullMixesTable, 2, false);
    EXPECT_EQ (model.rows[(size_t) view.fullMixesTable.getSelectedRow()].trackFolder, selected);
    EXPECT_EQ (model.rows[(size_t) model.previewState.previewRow].trackFolder, playing);
    // Moving the selection along with its track must not count as the user choosing another row.
    EXPECT_EQ (stops, 0);

    // Another selection by the user does stop the preview.
    view.fullMixesTable.selectRow (model.previewState.previewRow == 0 ? 1 : 0);
    EXPECT_EQ (stops, 1);
    // A preview row of -1 means that no row is previewed.
    EXPECT_EQ (model.previewState.previewRow, -1);
}

TEST_F (TablesTest, WhatARowDraws)
{
    auto& model = view.fullMixesModel;
    const auto layout = LibraryTableModel::nameCellLayout (150, 30);
    // The cover is a square of the row's height starting at x 6. The icon covers x 126 to 144,
    // which leaves 6 px to the right edge of 150.
    EXPECT_EQ (layout.cover, juce::Rectangle<int> (6, 0, 30, 30));
    EXPECT_EQ (layout.icon, juce::Rectangle<int> (126, 0, 18, 30));
    // In a cell too narrow for its parts the cover shrinks to no width instead of going negative.
    EXPECT_EQ (LibraryTableModel::nameCellLayout (10, 30).cover.getWidth(), 0);

    const auto idle = paintRow (model, 0, false);
    EXPECT_TRUE (Snapshots::hasInk (idle, layout.cover.reduced (8)));   // the "?" of a missing cover
    EXPECT_TRUE (Snapshots::hasInk (idle, layout.text));                // the name
    EXPECT_TRUE (Snapshots::hasInk (idle, layout.icon, 20));            // the dim play icon

    // This is painted before the preview state is set, so it differs from the playing image in
    // that state alone.
    const auto selected = paintRow (model, 0, true);
    model.previewState = { 0, true };
    const auto playing = paintRow (model, 0, true);
    // Selected shows the play icon, the previewed row the pause icon: they differ.
    int differing = 0;
    // Only the icon's 18 x 30 area is compared, so a difference elsewhere in the row cannot
    // satisfy the check.
    for (int y = 0; y < 30; ++y)
        for (int x = layout.icon.getX(); x < layout.icon.getRight(); ++x)
            differing += selected.getPixelAt (x, y) != playing.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 10);
    // Row backgrounds: selected teal, odd rows darker than even rows.
    EXPECT_GT (selected.getPixelAt (2, 2).getGreen(), idle.getPixelAt (2, 2).getGreen());
    EXPECT_LT (paintRow (model, 1, false).getPixelAt (2, 2).getBrightness(), idle.getPixelAt (2, 2).getBrightness());

    Snapshots::write ("library", "row_idle", idle.rescaled (600, 120));
    Snapshots::write ("library", "row_playing", playing.rescaled (600, 120));
}

TEST_F (TablesTest, PlayIconPressPreviewsAndSecondPressStops)
{
    auto& model = view.fullMixesModel;
    std::vector<std::pair<juce::File, bool>> calls;
    // The callback only records the call and leaves the preview state alone, so the test has to
    // set that state itself before the second press.
    model.onPreview = [&] (const juce::File& f, const juce::String&, bool play) { calls.push_back ({ f, play }); };
    sortBy (view.fullMixesTable, 1, true);
    // The position is relative to the table, which is also the component the mouse events below
    // name.
    const auto cell = view.fullMixesTable.getCellPosition (LibraryTableModel::songName, 2, true);

    // Builds a single click without modifiers at the given x, halfway down the cell, and hands it
    // straight to the view, so no real mouse input is needed.
    auto press = [&] (int x)
    {
        const juce::Point<float> p ((float) x, (float) cell.getCentreY());
        juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 1.0f, 0, 0, 0, 0,
                            &view.fullMixesTable, &view.fullMixesTable, juce::Time::getCurrentTime(), p,
                            juce::Time::getCurrentTime(), 1, false);
        return view.handleLibraryPreviewClick (e);
    };
    // The icon covers the strip from 24 to 6 px left of the cell's right edge, so 40 px misses it
    // and 10 px hits it.
    EXPECT_FALSE (press (cell.getRight() - 40));   // left of the icon: not a preview
    EXPECT_TRUE (press (cell.getRight() - 10));
    // Exactly one call also proves that the press beside the icon made none.
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0], std::make_pair (model.rows[2].trackFolder, true));
    EXPECT_EQ (view.fullMixesTable.getSelectedRow(), 2);
    model.previewState.previewing = true;   // as the preview controller sets it
    EXPECT_TRUE (press (cell.getRight() - 10));
    EXPECT_EQ (calls.back().second, false);
}

// The tables scroll with the program's thin bars (a cyan-edged thumb in a dark track), as the
// lanes do, unless the owner gives a look of its own.
TEST_F (TablesTest, ScrollBarsDrawWithTheSharedThinBars)
{
    auto& bars = view.fullMixesTable.getVerticalScrollBar();
    ASSERT_TRUE (bars.isVisible());
    // Addresses are compared, so all four bars must use the one shared object, not equal copies.
    for (auto* table : { &view.fullMixesTable, &view.isolatedDrumsTable })
        for (auto* bar : { &table->getVerticalScrollBar(), &table->getHorizontalScrollBar() })
            EXPECT_EQ (&bar->getLookAndFeel(), &LookAndFeelHolder::shared<ZorvelScrollbarLF>());

    juce::Image image (juce::Image::ARGB, bars.getWidth(), bars.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (Palette::background);
        bars.paintEntireComponent (g, false);
    }
    // The thumb's outline is the accent cyan; the framework's default bar draws none.
    int cyan = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // The palette's accent is red 69, green 162, blue 158, so it just passes the red limit
            // of 70. Each match adds 1.
            cyan += c.getGreen() > 110 && c.getBlue() > 110 && c.getRed() < 70;
        }
    EXPECT_GT (cyan, 8);
    juce::Image table (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    {
        juce::Graphics g (table);
        g.fillAll (Palette::background);
        view.paintEntireComponent (g, true);
    }
    Snapshots::write ("library", "tables_scrolled", table);

    // Declared before the view so that it is destroyed after it; the view's bars still refer to
    // this look.
    ZorvelScrollbarLF own;
    LibraryTablesView withOwnLook (&own, nullptr);
    EXPECT_EQ (&withOwnLook.fullMixesTable.getVerticalScrollBar().getLookAndFeel(), &own);
}

TEST (LibraryTablesSnapshot, WelcomeViewTablesFromAFixtureLibrary)
{
    TestSandbox box;
    const auto root = box.file ("ZORVEL_Library");
    struct Song
    {
        const char* name;
        const char* type;
        double bpm;
        const char* artist;
        const char* album;
    };
    // "Song 10" and "song 9" differ in case and in digit count, so a plain text comparison would
    // put 10 first.
    const Song songs[] = {
        { "Night Drive", "Full_Mixes", 124.0, "The Lanterns", "Neon Roads" },
        { "Song 10", "Full_Mixes", 98.5, "Mara Quill", "Paper Suns" },
        { "song 9", "Full_Mixes", 140.0, "Mara Quill", "Paper Suns" },
        { "Breakwater", "Full_Mixes", 87.0, "Harbor Lights", "Tides" },
        { "Funk Engine", "Isolated_Drums", 112.0, "Groove Unit", "Live Takes" },
        { "Brush Ballad", "Isolated_Drums", 72.0, "J. Fenwick", "Quiet Room" },
    };
    for (const auto& s : songs)
    {
        FixtureTrackFolder track (root, s.name, "track_01", s.type);
        track.analysis().setProperty ("bpm", s.bpm);
        track.analysis().setProperty ("artist", s.artist);
        track.analysis().setProperty ("album", s.album);
        track.writeAll();
        // Only one song gets a cover, so the snapshot shows rows both with and without one.
        if (juce::String (s.name) == "Night Drive")
        {
            juce::Image cover (juce::Image::RGB, 64, 64, true);
            juce::Graphics g (cover);
            g.setGradientFill (
                juce::ColourGradient (juce::Colours::purple, 0, 0, juce::Colours::orange, 64, 64, false));
            g.fillAll();
            juce::PNGImageFormat png;
            juce::FileOutputStream out (track.folder().getChildFile ("cover.png"));
            png.writeImageToStream (cover, out);
        }
    }
    auto result = LibraryScan::scanLibrary ({ root, true, {}, {} });
    // These counts must hold before the fixed row indexes below are used.
    ASSERT_EQ (result.fullMixesRows.size(), 4u);
    ASSERT_EQ (result.isolatedDrumsRows.size(), 2u);

    LibraryTablesView view;
    view.setBounds (0, 0, 1400, 260);
    view.setRows (result.fullMixesRows, result.isolatedDrumsRows);
    // By name the order is Breakwater, Night Drive, song 9, Song 10, so row 1, selected below, is
    // the song with the cover.
    sortBy (view.fullMixesTable, 2, true);
    EXPECT_EQ (view.fullMixesModel.rows[2].name, "song 9");   // natural order: 9 before 10
    EXPECT_EQ (view.fullMixesModel.rows[3].name, "Song 10");
    view.fullMixesTable.selectRow (1);
    // The state is set directly, so the row is drawn as previewed without any sound being started.
    view.isolatedDrumsModel.previewState = { 0, true };

    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff030406));
        view.paintEntireComponent (g, true);
    }
    EXPECT_NE (Snapshots::write ("library", "welcome_tables", image), juce::File());
    EXPECT_TRUE (Snapshots::hasInk (image, view.fullMixesTable.getBounds().withHeight (60)));
    EXPECT_TRUE (Snapshots::hasInk (image, view.isolatedDrumsTable.getBounds().withHeight (60)));
}

TEST (LibraryTablesLayout, EveryColumnFitsATableOfTheSmallestWindow)
{
    // At 1000 x 650 each of the two tables is 475 px wide; at 1575 x 1125, 762 px.
    for (int width : { 475, 762 })
    {
        SCOPED_TRACE (width);
        LibraryTablesView view;
        view.setBounds (0, 0, 2 * width, 260);
        // With 500 rows the vertical bar takes some of the width, which is the tighter case for
        // the columns.
        view.setRows (fiveHundredRows(), {});
        auto& table = view.fullMixesTable;
        // Gives the table exactly the tested width, whatever the view's own layout chose.
        table.setBounds (0, 0, width, 260);
        auto& header = table.getHeader();
        // This width leaves out the vertical scroll bar, so a column reaching under the bar fails.
        const int visible = table.getVisibleRowWidth();
        ASSERT_EQ (header.getNumColumns (true), 7);
        for (int i = 0; i < header.getNumColumns (true); ++i)
        {
            const auto column = header.getColumnPosition (i);
            SCOPED_TRACE (header.getColumnName (header.getColumnIdOfIndex (i, true)));
            EXPECT_LE (column.getRight(), visible);
            EXPECT_GE (column.getWidth(), 30);
        }
        // Column positions are looked up by visible index, so the column id has to be converted
        // first.
        const int artist = header.getIndexOfColumnId (LibraryTableModel::artist, true);
        EXPECT_GE (header.getColumnPosition (artist).getWidth(), 60);
    }
}
