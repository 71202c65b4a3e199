/*
 * Supplies one library table with its rows, paints the cells and turns clicks, selection changes
 * and sorting into open and preview requests. The running preview is tracked by row number in
 * previewState, so each change of the rows looks the track up again by its folder. Selecting
 * another row stops a preview, except while the model itself moves the selection after a sort.
 * Covers and waveforms are drawn from a cache of copies scaled to the screen's pixels, which is
 * emptied when new rows arrive.
 */
#include "library/ui/LibraryTableModel.h"
#include "lookandfeel/LookAndFeelHolder.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelScrollbarLF.h"
#include "library/LibraryRowSort.h"
#include "lookandfeel/ZorvelFonts.h"

namespace
{
const char* playSvg = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<g fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<circle cx="12" cy="12" r="10"/>
<path d="M9 9.003a1 1 0 0 1 1.517-.859l4.997 2.997a1 1 0 0 1 0 1.718l-4.997 2.997A1 1 0 0 1 9 14.996z"/>
</g></svg>)SVG";

const char* pauseSvg = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<g fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<circle cx="12" cy="12" r="10"/>
<line x1="10" y1="15" x2="10" y2="9"/>
<line x1="14" y1="15" x2="14" y2="9"/>
</g></svg>)SVG";

// Returns null if the SVG does not parse; paintNameCell then draws simple shapes instead.
std::unique_ptr<juce::Drawable> makeIcon (const char* svg)
{
    if (auto xml = juce::parseXML (svg))
        return juce::Drawable::createFromSVG (*xml);
    return {};
}

const juce::Colour grey = Palette::textGrey;
}

LibraryTableModel::LibraryTableModel()
    : playIcon (makeIcon (playSvg))
    , pauseIcon (makeIcon (pauseSvg))
{
}

LibraryTableModel::~LibraryTableModel() = default;

// Table and model keep plain pointers to each other, so neither may be used after the other is
// destroyed.
void LibraryTableModel::setUpLibraryTable (juce::TableListBox& t, LibraryTableModel& model,
                                           juce::LookAndFeel* scrollbarLookAndFeel, juce::MouseListener* listener)
{
    model.table = &t;
    t.setModel (&model);
    t.setRowHeight (30);
    // The thin rounded bars of the program's other lists unless the caller gives its own.
    auto& bars = scrollbarLookAndFeel != nullptr
        ? *scrollbarLookAndFeel
        : static_cast<juce::LookAndFeel&> (LookAndFeelHolder::shared<ZorvelScrollbarLF>());
    // The scroll bars do not own the look-and-feel, so one passed in by the caller must outlive
    // them.
    t.getVerticalScrollBar().setLookAndFeel (&bars);
    t.getHorizontalScrollBar().setLookAndFeel (&bars);
    if (auto* viewport = t.getViewport())
        viewport->setScrollBarThickness (10);
    // The true also registers the listener for the table's child components, where presses on rows
    // and on the header arrive.
    if (listener != nullptr)
        t.addMouseListener (listener, true);

    t.setColour (juce::ListBox::backgroundColourId, Palette::clear);
    t.setColour (juce::ListBox::outlineColourId, Palette::clear);
    auto& header = t.getHeader();
    header.setColour (juce::TableHeaderComponent::backgroundColourId, Palette::tableHeader.withAlpha (0.88f));
    header.setColour (juce::TableHeaderComponent::textColourId, Palette::accentBright);
    header.setColour (juce::TableHeaderComponent::outlineColourId, Palette::clear);

    struct Column
    {
        int id;
        const char* name;
        int width, min, max;
        bool sortable;
    };
    const Column columns[] = {
        { number, "#", 30, 30, 40, true },           { songName, "Song Name", 150, 100, 300, true },
        { preview, "Preview", 120, 80, 200, false }, { bpm, "BPM", 80, 60, 120, true },
        { time, "Time", 60, 40, 100, true },         { artist, "Artist", 100, 60, 200, true },
        { album, "Album", 100, 60, 200, true },
    };
    // Clearing first keeps a second set-up of the same table from adding each column twice.
    header.removeAllColumns();
    for (const auto& c : columns)
    {
        int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable;
        if (c.sortable)
            flags |= juce::TableHeaderComponent::sortable;
        header.addColumn (c.name, c.id, c.width, c.min, c.max, flags);
    }
    // Turns off the header's own popup menu, with which the user could hide columns.
    header.setPopupMenuActive (false);
    // The columns share the table's width (scaled from the widths above, never below their
    // minimums), so at the smallest window every column, Artist and Album included, shows.
    header.setStretchToFitActive (true);
}

void LibraryTableModel::setRows (LibraryRows newRows)
{
    // A running preview stays on its track, wherever that track's row is now.
    juce::File previewFolder;
    // The folder must be read before the rows are replaced, since the row number means nothing in
    // the new list.
    if (previewState.previewRow >= 0 && previewState.previewRow < (int) rows.size())
        previewFolder = rows[(size_t) previewState.previewRow].trackFolder;
    rows = std::move (newRows);
    // A track that is missing from the new rows, or no preview at all, gives -1, so no row is
    // marked as playing.
    previewState.previewRow = previewFolder != juce::File() ? LibraryRowSort::indexOfFolder (rows, previewFolder) : -1;
    // The cache is keyed by pixel address. Once the old images are freed, a new image could get
    // the same address and be drawn with an old picture.
    scaledImages.clear();
    if (table != nullptr)
    {
        // The table keeps its own row count, so it has to be told of the new one before it
        // repaints.
        table->updateContent();
        table->repaint();
    }
}

int LibraryTableModel::getNumRows()
{
    return (int) rows.size();
}

void LibraryTableModel::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool selected)
{
    // The selection wins over the stripes. Rows count from 0, so the first row gets the light tint
    // and the second the dark one.
    if (selected)
        g.fillAll (Palette::accent.withAlpha (0.25f));
    else if (rowNumber % 2 == 1)
        g.fillAll (Palette::shade.withAlpha (0.2f));
    else
        g.fillAll (Palette::sheen.withAlpha (0.035f));
}

// Splits the name cell into cover, text and icon with 6 pixels free at each side. At 150 by 30 the
// cover spans 6 to 36, the text 42 to 126 and the icon 126 to 144. As the cell narrows the text
// shrinks first, then the icon, then the gap and last the cover; sizes are held at 0 or more.
LibraryTableModel::NameCellLayout LibraryTableModel::nameCellLayout (int width, int height)
{
    NameCellLayout l;
    // The cover is a square as high as the row, unless the width inside the margins is smaller.
    const auto s = juce::jmax (0, juce::jmin (width - 12, height));
    l.cover = { 6, 0, s, s };
    // What is left beside the cover. At a width of 50 and a height of 30 this is 8: the gap takes
    // 6, the icon 2 and the text nothing.
    const auto r = juce::jmax (0, width - 12 - s);
    const auto gap = juce::jmin (r, 6);
    const auto i = juce::jmin (r - gap, 18);
    l.icon = { width - 6 - i, 0, i, height };
    l.text = { s + gap + 6, 0, juce::jmax (0, r - gap - i), height };
    return l;
}

void LibraryTableModel::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool selected)
{
    // The table may ask for a row that the current list does not have, for instance while its row
    // count is out of date.
    if (rowNumber < 0 || rowNumber >= (int) rows.size())
        return;
    const auto& row = rows[(size_t) rowNumber];
    g.setColour (Palette::sheen.withAlpha (selected ? 1.0f : 0.8f));
    g.setFont (ZorvelFonts::sans (13.0f));

    const auto drawText = [&] (const juce::String& text)
    {
        // The text has a margin of 6 pixels on both sides, so a cell of 12 pixels or less has no
        // room for it.
        if (width > 12)
            g.drawText (text, 6, 0, width - 12, height, juce::Justification::centredLeft, true);
    };

    switch (columnId)
    {
        case number: drawText (row.number); break;
        case bpm: drawText (row.bpm); break;
        case time: drawText (row.time); break;
        case artist: drawText (row.artist); break;
        case album: drawText (row.album); break;
        case songName: paintNameCell (g, row, rowNumber, width, height, selected); break;
        case preview: paintWaveformCell (g, row, width, height); break;
        default: break;
    }
}

void LibraryTableModel::paintNameCell (juce::Graphics& g, const LibraryEntry& row, int rowNumber, int width, int height,
                                       bool selected)
{
    const auto l = nameCellLayout (width, height);
    const auto textColour = Palette::sheen.withAlpha (selected ? 1.0f : 0.8f);

    if (row.coverImage.isValid())
    {
        // The cover is scaled to fill its square, and whatever sticks out is cropped, so it is not
        // distorted.
        drawScaled (g, row.coverImage, l.cover, juce::RectanglePlacement::fillDestination);
    }
    else if (! l.cover.isEmpty())
    {
        g.setColour (grey.withAlpha (0.2f));
        g.fillRect (l.cover);
        g.setColour (grey.withAlpha (0.6f));
        g.drawRect (l.cover, 1);
        g.setColour (Palette::sheen.withAlpha (0.65f));
        g.setFont (ZorvelFonts::sans (13.0f, true));
        g.drawText ("?", l.cover, juce::Justification::centred, false);
    }

    // Set again because the placeholder branch above leaves its own colour and bold font behind.
    g.setColour (textColour);
    g.setFont (ZorvelFonts::sans (13.0f));
    if (! l.text.isEmpty())
        g.drawText (row.name, l.text, juce::Justification::centredLeft, true);

    if (l.icon.getWidth() <= 0)
        return;
    // Both parts are needed: the row number can be set while no preview is running.
    const bool playing = rowNumber == previewState.previewRow && previewState.previewing;
    // The icon grows from 11 to 13 pixels and becomes fully opaque when its row is playing or
    // selected; otherwise it is drawn at 45 percent.
    const auto iconSize = (playing || selected) ? 13.0f : 11.0f;
    const auto area = juce::Rectangle<float> (iconSize, iconSize).withCentre (l.icon.toFloat().getCentre());
    auto* icon = playing ? pauseIcon.get() : playIcon.get();
    if (icon != nullptr)
    {
        icon->drawWithin (g, area, juce::RectanglePlacement::centred, (playing || selected) ? 1.0f : 0.45f);
        return;
    }
    // Used only when the SVG icon could not be made. A row that is neither playing nor selected
    // then shows no icon.
    g.setColour (Palette::textWhite);
    if (playing)
    {
        // Each bar is 4 pixels wide and centred 3 pixels from the middle, which leaves a gap of 2
        // between them.
        g.fillRect (juce::Rectangle<float> (4.0f, 10.0f).withCentre (area.getCentre().translated (-3.0f, 0.0f)));
        g.fillRect (juce::Rectangle<float> (4.0f, 10.0f).withCentre (area.getCentre().translated (3.0f, 0.0f)));
    }
    else if (selected)
    {
        juce::Path p;
        p.addTriangle (area.getX(), area.getY(), area.getX(), area.getBottom(), area.getRight(), area.getCentreY());
        g.fillPath (p);
    }
}

void LibraryTableModel::paintWaveformCell (juce::Graphics& g, const LibraryEntry& row, int width, int height)
{
    // The inset of 2 pixels turns a cell of 120 by 30 into an area of 116 by 26, and a very small
    // cell into an empty one, which is skipped.
    const auto area = juce::Rectangle<int> (0, 0, width, height).reduced (2);
    if (area.isEmpty())
        return;
    g.setColour (Palette::shade);
    // The dark ground goes down first, so it shows through transparent parts of the waveform and
    // under the translucent grey of the placeholder.
    g.fillRect (area);
    if (row.waveformImage.isValid())
    {
        drawScaled (g, row.waveformImage, area, juce::RectanglePlacement::stretchToFit);
        return;
    }
    g.setColour (grey.withAlpha (0.2f));
    g.fillRect (area);
    g.setColour (grey.withAlpha (0.5f));
    g.setFont (ZorvelFonts::sans (10.0f));
    g.drawText ("WAVEFORM", area, juce::Justification::centred, false);
}

// Returns a copy of the image at the exact pixel size needed, so the costly resampling is done
// once and not at every repaint. The reference points into the cache: use it before the next call,
// which may empty the cache, and do not keep it.
const juce::Image& LibraryTableModel::scaledImage (const juce::Image& source, juce::Rectangle<int> area,
                                                   float pixelScale, juce::RectanglePlacement placement)
{
    // Sizes are in physical pixels: an area of 30 by 30 at a scale of 1.5 gives 45 by 45. The
    // minimum of 1 keeps the image valid for tiny areas.
    const auto w = juce::jmax (1, juce::roundToInt ((float) area.getWidth() * pixelScale));
    const auto h = juce::jmax (1, juce::roundToInt ((float) area.getHeight() * pixelScale));
    // The size and the placement belong to the key because the same source can be drawn at several
    // widths, for instance while a column is being resized.
    const auto key = std::make_tuple ((const void*) source.getPixelData(), w, h, placement.getFlags());
    auto found = scaledImages.find (key);
    if (found != scaledImages.end())
        return found->second;

    // Bounds the memory used: resizing adds a new copy for each width, and old sizes are not
    // dropped one by one.
    if (scaledImages.size() > 4000)
        scaledImages.clear();
    // The true clears the image to transparent, so parts that the placement leaves uncovered stay
    // see-through.
    juce::Image scaled (juce::Image::ARGB, w, h, true);
    {
        // The inner block ends the drawing context before the image is moved into the cache.
        juce::Graphics sg (scaled);
        sg.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        sg.drawImage (source, juce::Rectangle<float> ((float) w, (float) h), placement);
    }
    return scaledImages.emplace (key, std::move (scaled)).first->second;
}

void LibraryTableModel::drawScaled (juce::Graphics& g, const juce::Image& source, juce::Rectangle<int> area,
                                    juce::RectanglePlacement placement)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& scaled = scaledImage (source, area, scale, placement);
    // Images are drawn with the current opacity, and paintCell has set a colour of 80 percent
    // alpha for unselected rows, so without this line the pictures would look faded.
    g.setOpacity (1.0f);
    // At a scale of 1 the copy already matches the area pixel for pixel and is placed without
    // resampling.
    if (std::abs (scale - 1.0f) < 1.0e-4f)
    {
        g.drawImageAt (scaled, area.getX(), area.getY());
        return;
    }
    // At other scales the copy has more or fewer pixels than the area has units. Drawing it into
    // the area brings it back to one copy pixel per screen pixel, apart from rounding.
    g.drawImage (scaled, area.toFloat(), juce::RectanglePlacement::stretchToFit);
}

void LibraryTableModel::cellDoubleClicked (int rowNumber, int, const juce::MouseEvent&)
{
    // A double click may come from below the last row or before a handler is set; both are
    // ignored.
    if (rowNumber >= 0 && rowNumber < (int) rows.size() && onOpen)
        onOpen (rows[(size_t) rowNumber].trackFolder);
}

// Selecting another row, or clearing the selection (-1), stops a running preview. The preview's
// own row does not, which is what handleLibraryPreviewClick relies on.
void LibraryTableModel::selectedRowsChanged (int lastRowSelected)
{
    if (! ignoreSelectionChanges && previewState.previewing && lastRowSelected != previewState.previewRow)
    {
        // Reset before the callback, so that a repaint it triggers no longer shows this row as
        // playing. Empty arguments with false ask for the stop.
        previewState.previewRow = -1;
        if (onPreview)
            onPreview ({}, {}, false);
    }
}

// Sorting moves tracks to other row numbers, so the previewed and the selected track are noted by
// folder, the rows are sorted, and both are found again.
void LibraryTableModel::sortOrderChanged (int columnId, bool forwards)
{
    if (rows.size() <= 1 || ! LibraryRowSort::isSortable (columnId))
        return;

    juce::File previewFolder, selectedFolder;
    if (previewState.previewRow >= 0 && previewState.previewRow < (int) rows.size())
        previewFolder = rows[(size_t) previewState.previewRow].trackFolder;
    const auto selected = table != nullptr ? table->getSelectedRow (0) : -1;
    if (selected >= 0 && selected < (int) rows.size())
        selectedFolder = rows[(size_t) selected].trackFolder;

    // The two folders must be read before this line, because afterwards the old row numbers point
    // at different tracks.
    LibraryRowSort::sortRows (rows, columnId, forwards);

    if (previewFolder != juce::File())
        previewState.previewRow = LibraryRowSort::indexOfFolder (rows, previewFolder);

    if (table == nullptr)
        return;
    // The rest concerns only the table; without one the rows are still sorted and the preview row
    // is corrected.
    table->updateContent();
    if (selectedFolder != juce::File())
    {
        const auto index = LibraryRowSort::indexOfFolder (rows, selectedFolder);
        // Moving the selection to the same track's new row is no new choice of the user:
        // it must not stop the preview.
        const juce::ScopedValueSetter<bool> quiet (ignoreSelectionChanges, true);
        if (index >= 0)
            table->selectRow (index, false, false);
        else
            table->deselectAllRows();
    }
    table->repaint();
}

// Returns true only when the press hit the play icon of a row in this table, so the caller can try
// the other table or treat the press as an ordinary one.
bool LibraryTableModel::handleLibraryPreviewClick (const juce::MouseEvent& e)
{
    if (table == nullptr || (e.eventComponent != table && ! table->isParentOf (e.eventComponent)))
        return false;
    // The press may arrive through a child component, so its position is converted to the table's
    // coordinates, which the row and cell lookups below use as well.
    const auto pos = e.getEventRelativeTo (table).getPosition();
    const auto row = table->getRowContainingPosition (pos.x, pos.y);
    if (row < 0 || row >= (int) rows.size())
        return false;
    const auto cell = table->getCellPosition (songName, row, true);
    // The clickable strip is the last 28 pixels of the name cell. The icon covers 24 to 6 pixels
    // from the right edge, so the strip adds 4 pixels to its left and the whole margin to its
    // right.
    if (cell.isEmpty() || pos.x < cell.getRight() - 28 || pos.x > cell.getRight())
        return false;

    // A press on the icon of the playing row stops the preview; on any other row it starts that
    // row's track.
    if (row == previewState.previewRow && previewState.previewing)
    {
        if (onPreview)
            onPreview ({}, {}, false);
        return true;
    }
    previewState.previewRow = row;   // so the selection below reads as this preview, not another row
    // The selection is changed before the preview is requested, so the selection callback has
    // already run when the new preview starts.
    table->selectRow (row, false, true);
    if (onPreview)
        onPreview (rows[(size_t) row].trackFolder, rows[(size_t) row].name, true);
    return true;
}
