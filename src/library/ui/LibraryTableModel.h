#pragma once

#include "library/LibraryEntry.h"
#include "library/LibraryPreviewController.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <map>
#include <tuple>

// One library table (Full_Mixes or Isolated_Drums): its rows, how a row draws, sorting by
// header click, double click to open, and the play icon at the right of the name cell.
class LibraryTableModel : public juce::TableListBoxModel
{
public:
    enum ColumnId
    {
        number = 1,
        songName = 2,
        preview = 3,
        bpm = 4,
        time = 5,
        artist = 6,
        album = 7
    };

    LibraryTableModel();
    ~LibraryTableModel() override;

    // In display order; replace through setRows so the table follows.
    LibraryRows rows;
    std::function<void (const juce::File& trackFolder)> onOpen;
    std::function<void (const juce::File& trackFolder, const juce::String& songName, bool play)> onPreview;
    LibraryPreviewState previewState;

    // The model remembers the table; the table gets the model, its look and the columns.
    // The scrollbar look-and-feel and the mouse listener (added to the table and all its
    // children) may be null; without a look-and-feel the bars take the program's shared
    // ZorvelScrollbarLF.
    static void setUpLibraryTable (juce::TableListBox& table, LibraryTableModel& model,
                                   juce::LookAndFeel* scrollbarLookAndFeel, juce::MouseListener* listener);

    void setRows (LibraryRows newRows);
    juce::TableListBox* getTable() const noexcept { return table; }

    // A press on the play icon (the rightmost 28 px of the name cell) starts or stops the
    // preview of that row; true when the press was handled.
    bool handleLibraryPreviewClick (const juce::MouseEvent& e);

    // The framework's model.
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    void cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    void selectedRowsChanged (int lastRowSelected) override;

    // Geometry of the name cell: the cover square and the icon area.
    struct NameCellLayout
    {
        juce::Rectangle<int> cover, text, icon;
    };
    static NameCellLayout nameCellLayout (int width, int height);

    bool hasIcons() const noexcept { return playIcon != nullptr && pauseIcon != nullptr; }

private:
    void paintNameCell (juce::Graphics&, const LibraryEntry&, int row, int width, int height, bool selected);
    void paintWaveformCell (juce::Graphics&, const LibraryEntry&, int width, int height);

    // The row images scaled once to the size they are drawn at (on the display's pixel
    // scale), so scrolling repaints without resampling every cover and waveform.
    const juce::Image& scaledImage (const juce::Image& source, juce::Rectangle<int> area, float pixelScale,
                                    juce::RectanglePlacement placement);
    void drawScaled (juce::Graphics&, const juce::Image&, juce::Rectangle<int> area, juce::RectanglePlacement);

    std::map<std::tuple<const void*, int, int, int>, juce::Image> scaledImages;
    std::unique_ptr<juce::Drawable> playIcon, pauseIcon;
    juce::TableListBox* table = nullptr;
    bool ignoreSelectionChanges = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LibraryTableModel)
    JUCE_DECLARE_NON_COPYABLE (LibraryTableModel)
};
