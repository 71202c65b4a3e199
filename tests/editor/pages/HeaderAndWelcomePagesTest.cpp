// The header and the welcome screens as pages of the editor: every child lies exactly where
// the editor's layout puts it on every screen, and a press between the children goes past the
// page to what lies below, as it did before the pages held them.
#include "editor/TessikAudioProcessorEditor.h"
#include "support/ProcessorEditorFixture.h"
#include <gtest/gtest.h>

namespace
{
using Editor = TessikAudioProcessorEditor;

struct PagesFixture : ProcessorEditorFixture
{
    // The three model values that are set together to choose what the editor shows.
    struct Screen
    {
        EditorScreen screen;
        EditorTab tab;
        DrumSubTab subTab;
    };

    // The controls are updated last, when the size and all three model values are in place, so
    // they are never updated for a mixture of the old state and the new.
    void show (const Screen& s, int width, int height)
    {
        editor->setSize (width, height);
        auto& model = editor->getModel();
        model.setScreen (s.screen);
        model.setTab (s.tab);
        model.setSubTab (s.subTab);
        editor->updateControlsForState();
    }

    // Children have coordinates relative to their page, but the layout is given in the editor's. A
    // child at (10, 5) in a page at (0, 40) comes out at (10, 45).
    juce::Rectangle<int> inEditor (juce::Component& c) const { return editor->getLocalArea (&c, c.getLocalBounds()); }

    // Eight states: the four screens before the results with one fixed tab, then the results with
    // each of three tabs. The sub-tab is varied only on the export tab.
    static std::vector<Screen> everyScreen()
    {
        using S = EditorScreen;
        return { { S::drop, EditorTab::aiSummary, DrumSubTab::drumsMidi },
                 { S::fileLoaded, EditorTab::aiSummary, DrumSubTab::drumsMidi },
                 { S::modeChosen, EditorTab::aiSummary, DrumSubTab::drumsMidi },
                 { S::analysing, EditorTab::aiSummary, DrumSubTab::drumsMidi },
                 { S::results, EditorTab::aiSummary, DrumSubTab::drumsMidi },
                 { S::results, EditorTab::editorExport, DrumSubTab::drumsMidi },
                 { S::results, EditorTab::editorExport, DrumSubTab::instrumentalMidi },
                 { S::results, EditorTab::sampleExtractor, DrumSubTab::drumsMidi } };
    }
};
}

TEST_F (PagesFixture, EveryChildLiesOnItsLayoutRectangle)
{
    // Three sizes times eight states make 24 rounds on the same editor, so each state is also
    // reached from a different one, and leftovers from the round before would show up.
    for (auto size : { juce::Point<int> (1000, 650), juce::Point<int> (1575, 1125), juce::Point<int> (2500, 1500) })
        for (const auto& s : everyScreen())
        {
            // All rounds fail on the same lines, so the trace is what tells which screen, tab,
            // sub-tab and size a failure belongs to.
            SCOPED_TRACE ("screen " + juce::String (screenToInt (s.screen)) + " tab " + juce::String (tabToInt (s.tab))
                          + " sub-tab " + juce::String (subTabToInt (s.subTab)) + " at " + size.toString());
            show (s, size.x, size.y);
            // Fetched after show(), because the rectangles depend on the size and the state just
            // set.
            const auto& l = editor->currentLayout();
            auto& header = editor->getHeaderBar();
            auto& welcome = editor->getWelcomePage();

            // A child the screen shows lies on its rectangle.
            const auto expectPlaced = [this] (juce::Component& c, juce::Rectangle<int> r, const char* name)
            {
                // Hidden children and empty rectangles are passed over, since a state may have no
                // place for a child. Visibility has its own checks at the end of the round.
                if (c.isVisible() && ! r.isEmpty())
                {
                    EXPECT_EQ (inEditor (c), r) << name;
                }
            };
            for (int i = 0; i < HeaderBar::numMenus; ++i)
                expectPlaced (header.menuButton (i), l.menuButtons[(size_t) i], "menu");
            expectPlaced (header.titleLabel(), l.titleLabel, "title");
            for (int i = 0; i < 3; ++i)
                expectPlaced (header.tabButton (i), l.tabButtons[(size_t) i], "tab");
            for (int i = 0; i < 2; ++i)
                expectPlaced (header.subTabButton (i), l.subTabButtons[(size_t) i], "sub-tab");
            expectPlaced (header.bellArea(), l.bell, "bell");
            expectPlaced (welcome.fullMixCardButton(), l.fullMixCardButton, "FULL MIX card");
            expectPlaced (welcome.drumsOnlyCardButton(), l.drumsOnlyCardButton, "DRUMS ONLY card");
            expectPlaced (welcome.startAnalysisButton(), l.startAnalysisButton, "START ANALYSIS");
            expectPlaced (welcome.browseFilesButton(), l.browseFilesButton, "BROWSE FILES");
            expectPlaced (welcome.fullMixesTable(), l.fullMixesTable, "Full_Mixes table");
            expectPlaced (welcome.isolatedDrumsTable(), l.isolatedDrumsTable, "Isolated_Drums table");
            // The layout has no rectangles for the trash areas; they are derived from the library
            // panel, index 0 for the full mixes and 1 for the isolated drums.
            const auto trash = WelcomePage::trashAreas (l.libraryPanel);
            expectPlaced (welcome.trashArea (0), trash[0], "Full_Mixes trash");
            expectPlaced (welcome.trashArea (1), trash[1], "Isolated_Drums trash");

            // The menus are always there; the tables only below the welcome screens.
            EXPECT_TRUE (header.menuButton (0).isVisible());
            EXPECT_EQ (welcome.fullMixesTable().isVisible(), s.screen != EditorScreen::results);
            EXPECT_EQ (welcome.trashArea (0).isVisible(), s.screen != EditorScreen::results);
        }
}

TEST_F (PagesFixture, PressesBetweenThePagesChildrenReachWhatLiesBelow)
{
    editor->setVisible (true);   // what a window shows takes presses
    show ({ EditorScreen::fileLoaded, EditorTab::aiSummary, DrumSubTab::drumsMidi }, 1000, 650);
    const auto& l = editor->currentLayout();
    auto& welcome = editor->getWelcomePage();
    // The points below are worked out from this rectangle, so an empty one has to stop the test
    // here.
    ASSERT_FALSE (l.fullMixCardButton.isEmpty());
    // A press on the card itself still reaches the card: only the space around the children lets
    // it through.
    EXPECT_EQ (editor->getComponentAt (l.fullMixCardButton.getCentre()), &welcome.fullMixCardButton());

    // The gap between the two mode cards lies inside the page but on no child of it.
    const juce::Point<int> gap ((l.fullMixCardButton.getRight() + l.drumsOnlyCardButton.getX()) / 2,
                                l.fullMixCardButton.getCentreY());
    // Without this the checks below would prove nothing, as a point outside the page cannot hit it
    // anyway.
    ASSERT_TRUE (welcome.getBounds().contains (gap));
    auto* below = editor->getComponentAt (gap);
    EXPECT_NE (below, &welcome);
    // What is hit must not be a child of the page either, or the point would not be in a gap.
    EXPECT_FALSE (welcome.isParentOf (below));

    // The same between the menu bar and the bell.
    auto& header = editor->getHeaderBar();
    // 100 pixels left of the bell, at the height of the menu buttons.
    const juce::Point<int> bar (l.bell.getX() - 100, l.menuButtons[0].getCentreY());
    ASSERT_TRUE (header.getBounds().contains (bar));
    EXPECT_NE (editor->getComponentAt (bar), &header);
    EXPECT_EQ (editor->getComponentAt (l.bell.getCentre()), &header.bellArea());
}
