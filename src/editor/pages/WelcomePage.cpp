/*
 * Hosts the library tables, the analysis mode and start buttons and the two trash press areas, and
 * forwards their presses to LibraryActions or NavigationActions. Both action objects are captured
 * by reference and must outlive the page. The browser owns the tables while the page parents and
 * places them, so the browser has to exist before the table accessors are used. The trash array
 * gives the two press areas an index, and that order is shared by the delete callback, trashArea,
 * trashAreas and place.
 */
#include "editor/pages/WelcomePage.h"
#include "editor/actions/LibraryActions.h"
#include "editor/actions/NavigationActions.h"
#include "editor/pages/PageGeometry.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/ZorvelFonts.h"

WelcomePage::WelcomePage (EditorServices& services, NavigationActions& navigation, LibraryActions& libraryActions,
                          LibraryPreviewController::Player previewPlayer)
{
    setInterceptsMouseClicks (false, true);

    // The library tables of the browser, shown in the lower part of every screen but the results.
    browser = std::make_unique<LibraryBrowser> (services, std::move (previewPlayer));
    // Unlike the cards below, the tables are visible from the start; setLibraryShown changes that
    // later.
    addAndMakeVisible (browser->view.fullMixesTable);
    addAndMakeVisible (browser->view.isolatedDrumsTable);
    browser->onOpen = [&libraryActions] (const juce::File& folder) { libraryActions.openTrack (folder); };
    browser->onRefreshLibrary = [&libraryActions] { libraryActions.refreshLibrary (false); };

    modePrompt.setText ("SELECT ANALYSIS MODE", juce::dontSendNotification);
    modePrompt.setFont (ZorvelFonts::sans (12.0f, true));
    modePrompt.setJustificationType (juce::Justification::centred);
    modePrompt.setColour (juce::Label::textColourId, Palette::textWhite);
    addChildComponent (modePrompt);

    // Buttons over painted cards: no text of their own, invisible faces. A change of press or
    // hover repaints the card below.
    for (auto* card : { &fullMixCard, &drumsOnlyCard, &startCard, &browseCard })
    {
        // Zero alpha hides the button but leaves it clickable, whereas setVisible (false) would
        // also stop the clicks.
        card->setAlpha (0.0f);
        // The card's bounds are in page coordinates, so the repaint is asked of the page. The page
        // is not opaque, so what lies behind it is redrawn too.
        card->onStateChange = [this, card] { repaint (card->getBounds()); };
        addChildComponent (*card);
    }
    // The flag means drums only: false for the full mix card, true for the other.
    fullMixCard.onClick = [&navigation] { navigation.chooseAnalysisMode (false); };
    drumsOnlyCard.onClick = [&navigation] { navigation.chooseAnalysisMode (true); };
    startCard.onClick = [&navigation] { navigation.startAnalysis(); };
    browseCard.onClick = [&navigation] { navigation.browseForAudioFile(); };

    for (size_t i = 0; i < trash.size(); ++i)
    {
        // The index is captured by value because the loop variable is gone when a press comes.
        // Index 0 passes true for the full mixes table, index 1 passes false.
        trash[i]->onPress = [&libraryActions, i] { libraryActions.deleteSelectedTrack (i == 0); };
        addAndMakeVisible (*trash[i]);
    }
}

WelcomePage::~WelcomePage() = default;

// Out-of-range indices are clamped, not rejected: -1 gives the first area and 5 the second.
juce::Component& WelcomePage::trashArea (int table)
{
    return *trash[(size_t) juce::jlimit (0, 1, table)];
}

// Compares addresses, so null or any other component, even a child of a trash area, gives false.
bool WelcomePage::isTrashArea (const juce::Component* c) const noexcept
{
    return c != nullptr && (c == trash[0] || c == trash[1]);
}

// An empty panel gives two empty rectangles. For a panel at (10, 100) that is 800 wide, the half
// width is 400, so the icons start at x = 10 + 400 - 28 = 382 and x = 810 - 28 = 782, both at y =
// 117. Each icon ends 12 pixels before its half does.
std::array<juce::Rectangle<int>, 2> WelcomePage::trashAreas (juce::Rectangle<int> panel)
{
    if (panel.getWidth() <= 0 || panel.getHeight() <= 0)
        return {};
    const int c = panel.getWidth() / 2;
    return { juce::Rectangle<int> (panel.getX() + c - 28, panel.getY() + 17, 16, 16),
             juce::Rectangle<int> (panel.getRight() - 28, panel.getY() + 17, 16, 16) };
}

// The two flags are independent, so the tables can stay visible while they are disabled. The cards
// and the mode prompt are not touched.
void WelcomePage::setLibraryShown (bool visible, bool enabled)
{
    for (auto* c :
         std::initializer_list<juce::Component*>{ &fullMixesTable(), &isolatedDrumsTable(), trash[0], trash[1] })
    {
        c->setVisible (visible);
        c->setEnabled (enabled);
    }
}

// Works in two passes: the rectangles are collected first to give the page's bounds, then
// converted to page coordinates for the children. A rectangle added here needs both steps.
void WelcomePage::place (const EditorLayout& l)
{
    const auto trashRects = trashAreas (l.libraryPanel);
    PageGeometry geometry;
    for (const auto& r : { l.fullMixesTable, l.isolatedDrumsTable, l.browseFilesButton, l.fullMixCardButton,
                           l.drumsOnlyCardButton, l.startAnalysisButton, trashRects[0], trashRects[1] })
        geometry.add (r);
    setBounds (geometry.bounds());

    fullMixesTable().setBounds (geometry.local (l.fullMixesTable));
    isolatedDrumsTable().setBounds (geometry.local (l.isolatedDrumsTable));
    browseCard.setBounds (geometry.local (l.browseFilesButton));
    fullMixCard.setBounds (geometry.local (l.fullMixCardButton));
    drumsOnlyCard.setBounds (geometry.local (l.drumsOnlyCardButton));
    startCard.setBounds (geometry.local (l.startAnalysisButton));
    for (size_t i = 0; i < trash.size(); ++i)
        trash[i]->setBounds (geometry.local (trashRects[i]));
}
