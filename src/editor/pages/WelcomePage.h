#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "editor/EditorLayout.h"
#include "editor/pages/PressArea.h"
#include "editor/services/EditorServices.h"
#include "library/ui/LibraryBrowser.h"
#include <array>
#include <memory>

class LibraryActions;
class NavigationActions;

// The drop, mode and start screens: the mode cards, START ANALYSIS and BROWSE FILES (the
// editor paints their faces; the buttons take the clicks), the two library tables and the
// press areas of their trash icons. The page itself draws nothing and lets presses between
// its children through to the editor.
class WelcomePage : public juce::Component
{
public:
    WelcomePage (EditorServices& services, NavigationActions& navigation, LibraryActions& library,
                 LibraryPreviewController::Player previewPlayer);
    ~WelcomePage() override;

    // Takes the page's rectangles of the editor's layout (editor coordinates).
    void place (const EditorLayout& layout);

    juce::Label& modePromptLabel() { return modePrompt; }
    juce::TextButton& fullMixCardButton() { return fullMixCard; }
    juce::TextButton& drumsOnlyCardButton() { return drumsOnlyCard; }
    juce::TextButton& startAnalysisButton() { return startCard; }
    juce::TextButton& browseFilesButton() { return browseCard; }
    juce::TableListBox& fullMixesTable() { return browser->view.fullMixesTable; }
    juce::TableListBox& isolatedDrumsTable() { return browser->view.isolatedDrumsTable; }
    // The tables' rows, preview and deletion.
    LibraryBrowser& library() { return *browser; }
    const LibraryBrowser& library() const { return *browser; }

    // The trash icons' press areas: 0 Full_Mixes, 1 Isolated_Drums.
    juce::Component& trashArea (int table);
    bool isTrashArea (const juce::Component* c) const noexcept;
    // Where the painter draws the two trash icons: 16 x 16 at the right end of each table's
    // heading of the library panel.
    static std::array<juce::Rectangle<int>, 2> trashAreas (juce::Rectangle<int> libraryPanel);

    // Shows or hides the tables and their trash areas together.
    void setLibraryShown (bool visible, bool enabled);

private:
    juce::Label modePrompt;
    juce::TextButton fullMixCard, drumsOnlyCard, startCard, browseCard;
    std::unique_ptr<LibraryBrowser> browser;
    PressArea fullMixesTrash{ "Delete Full Mix" }, isolatedDrumsTrash{ "Delete Isolated Drums" };
    std::array<PressArea*, 2> trash{ &fullMixesTrash, &isolatedDrumsTrash };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WelcomePage)
};
