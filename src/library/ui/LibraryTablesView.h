#pragma once

#include "library/ui/LibraryTableModel.h"

// The welcome view's two library tables side by side, Full_Mixes on the left and
// Isolated_Drums on the right, each under a small caption. The editor owns one, places it,
// and sets the models' callbacks; the view itself draws only the captions.
class LibraryTablesView : public juce::Component
{
public:
    explicit LibraryTablesView (juce::LookAndFeel* scrollbarLookAndFeel = nullptr,
                                juce::MouseListener* listener = nullptr);
    ~LibraryTablesView() override;

    LibraryTableModel fullMixesModel, isolatedDrumsModel;
    juce::TableListBox fullMixesTable, isolatedDrumsTable;

    void setRows (LibraryRows fullMixes, LibraryRows isolatedDrums);
    void repaintTables();
    void deselectAll();

    // Routes a press to whichever table's play icon it hit.
    bool handleLibraryPreviewClick (const juce::MouseEvent& e);

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int captionHeight = 22;
};
