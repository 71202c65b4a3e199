/*
 * Lays out two library tables side by side under painted captions and forwards row updates,
 * repaints, deselection and preview presses to them. The constructor pairs both tables with their
 * models and shows them; the destructor undoes the look-and-feel and model links. Captions take
 * their positions from the tables, so paint follows whatever resized last set.
 */
#include "library/ui/LibraryTablesView.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"

LibraryTablesView::LibraryTablesView (juce::LookAndFeel* scrollbarLookAndFeel, juce::MouseListener* listener)
{
    LibraryTableModel::setUpLibraryTable (fullMixesTable, fullMixesModel, scrollbarLookAndFeel, listener);
    LibraryTableModel::setUpLibraryTable (isolatedDrumsTable, isolatedDrumsModel, scrollbarLookAndFeel, listener);
    addAndMakeVisible (fullMixesTable);
    addAndMakeVisible (isolatedDrumsTable);
}

LibraryTablesView::~LibraryTablesView()
{
    // The scrollbars and tables point at a look-and-feel and models they do not own, so those
    // links are cleared before the members are destroyed.
    for (auto* t : { &fullMixesTable, &isolatedDrumsTable })
    {
        t->getVerticalScrollBar().setLookAndFeel (nullptr);
        t->getHorizontalScrollBar().setLookAndFeel (nullptr);
        t->setModel (nullptr);
    }
}

void LibraryTablesView::setRows (LibraryRows fullMixes, LibraryRows isolatedDrums)
{
    fullMixesModel.setRows (std::move (fullMixes));
    isolatedDrumsModel.setRows (std::move (isolatedDrums));
}

void LibraryTablesView::repaintTables()
{
    fullMixesTable.repaint();
    isolatedDrumsTable.repaint();
}

void LibraryTablesView::deselectAll()
{
    fullMixesTable.deselectAllRows();
    isolatedDrumsTable.deselectAllRows();
}

bool LibraryTablesView::handleLibraryPreviewClick (const juce::MouseEvent& e)
{
    // The right table is asked only when the left one did not handle the press.
    return fullMixesModel.handleLibraryPreviewClick (e) || isolatedDrumsModel.handleLibraryPreviewClick (e);
}

void LibraryTablesView::paint (juce::Graphics& g)
{
    g.setFont (ZorvelFonts::sans (12.0f, true));
    g.setColour (Palette::accentBright.withAlpha (0.85f));
    for (auto [table, caption] : { std::pair<juce::Component*, const char*>{ &fullMixesTable, "FULL MIXES" },
                                   { &isolatedDrumsTable, "ISOLATED DRUMS" } })
        g.drawText (caption, table->getX() + 4, 0, table->getWidth() - 8, captionHeight,
                    juce::Justification::centredLeft, true);
}

void LibraryTablesView::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (captionHeight);
    const auto gap = 12;
    // The right table takes what is left, including an odd pixel: a width of 813 gives 400, the 12
    // gap and 401.
    const auto half = (area.getWidth() - gap) / 2;
    fullMixesTable.setBounds (area.removeFromLeft (half));
    area.removeFromLeft (gap);
    isolatedDrumsTable.setBounds (area);
}
