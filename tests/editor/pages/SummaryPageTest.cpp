// The AI SUMMARY page in the assembled editor: its controls stand on the layout's rectangles
// at every size and tab, and presses between them reach the editor below.
#include "support/ProcessorEditorFixture.h"

namespace
{
struct SummaryPageFixture : ProcessorEditorFixture
{
    void show (int width, int height, EditorTab tab)
    {
        editor->setSize (width, height);
        editor->getModel().setScreen (EditorScreen::results);
        editor->getModel().setTab (tab);
        editor->updateControlsForState();
    }

    // Every control of the page with the rectangle the layout gives it.
    std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> placements()
    {
        auto& p = editor->getSummaryPage();
        const auto& l = editor->currentLayout();
        std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> rows = {
            { &p.patternDragButton(), l.patternDragButton },
            { &p.patternDownloadButton(), l.patternDownloadButton },
            { &p.jumpToEditorButton(), l.jumpToEditorButton },
            { &p.summaryUndoButton(), l.summaryUndoButton },
            { &p.summaryRedoButton(), l.summaryRedoButton },
            { &p.patternsTitleLabel(), l.patternsTitleLabel },
            { &p.patternPlayButton(), l.patternPlayButton },
            { &p.midiModeButton(), l.midiModeButton },
            { &p.audioModeButton(), l.audioModeButton },
            { &p.prevPatternButton(), l.prevPatternButton },
            { &p.patternInfoLabel(), l.patternInfoLabel },
            { &p.nextPatternButton(), l.nextPatternButton },
            { &p.samplesDragButton(), l.samplesDragButton },
            { &p.samplesDownloadButton(), l.samplesDownloadButton },
            { &p.jumpToExtractorButton(), l.jumpToExtractorButton },
            { &p.sampleUndoButton(), l.sampleUndoButton },
            { &p.sampleRedoButton(), l.sampleRedoButton },
            { &p.samplesTitleLabel(), l.samplesTitleLabel },
            { &p.instrumentDisplay(), l.instrumentDisplay },
            { &p.lengthDisplay(), l.lengthDisplay },
            { &p.resetAllButton(), l.resetAllButton },
            { &p.reanalyzeButton(), l.reanalyzeButton },
        };
        for (size_t i = 0; i < 2; ++i)
            rows.push_back ({ &p.barPageButtons()[i], l.barPageButtons[i] });
        for (size_t i = 0; i < 9; ++i)
            rows.push_back ({ &p.summaryInstrumentButtons()[i], l.summaryInstrumentButtons[i] });
        for (size_t i = 0; i < 4; ++i)
            rows.push_back ({ &p.versionButtons()[i], l.versionButtons[i] });
        return rows;
    }
};
}

TEST_F (SummaryPageFixture, EveryControlStandsOnItsLayoutRectangle)
{
    struct Case
    {
        int width, height;
        EditorTab tab;
    };
    const Case cases[] = { { 1000, 650, EditorTab::aiSummary },
                           { 1575, 1125, EditorTab::aiSummary },
                           { 2500, 1500, EditorTab::aiSummary },
                           { 1000, 650, EditorTab::sampleExtractor },
                           { 1000, 650, EditorTab::editorExport } };
    auto& page = editor->getSummaryPage();
    ASSERT_EQ (page.getParentComponent(), editor.get());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height) + " tab "
                      + juce::String (tabToInt (c.tab)));
        show (c.width, c.height, c.tab);
        juce::Rectangle<int> shown;
        int visible = 0;
        for (auto& [control, area] : placements())
        {
            EXPECT_EQ (control->getParentComponent(), &page);
            if (! control->isVisible())
                continue;
            ++visible;
            EXPECT_FALSE (area.isEmpty());
            EXPECT_EQ (editor->getLocalArea (&page, control->getBounds()), area) << control->getName();
            shown = shown.getUnion (area);
        }
        // The page covers its shown controls and no more; on the drum editor's tab it shows nothing.
        EXPECT_TRUE (page.getBounds().contains (shown));
        EXPECT_EQ (visible == 0, c.tab == EditorTab::editorExport);
        if (c.tab == EditorTab::sampleExtractor)
        {
            EXPECT_EQ (visible, 2);   // RESET ALL and RE-ANALYZE SAMPLES in the transport row
            EXPECT_EQ (page.getBounds(), shown);
        }
    }
}

TEST_F (SummaryPageFixture, PressesBetweenItsControlsReachTheEditor)
{
    show (1000, 650, EditorTab::aiSummary);
    auto& page = editor->getSummaryPage();
    const auto& l = editor->currentLayout();

    // A cell of the painted pattern grid lies inside the page but on none of its controls:
    // the page lets the press through to the editor, which edits the grid.
    const auto cell = l.leftSummaryPanel.withTrimmedTop (65).withTrimmedLeft (79).getCentre();
    ASSERT_TRUE (page.getBounds().contains (cell));
    const auto inPage = page.getLocalPoint (editor.get(), cell);
    EXPECT_FALSE (page.hitTest (inPage.x, inPage.y));
    EXPECT_EQ (page.getComponentAt (inPage), nullptr);

    // On a control the press is the control's.
    const auto onPlay = page.getLocalPoint (editor.get(), l.patternPlayButton.getCentre());
    EXPECT_TRUE (page.hitTest (onPlay.x, onPlay.y));
    auto* hit = page.getComponentAt (onPlay);
    ASSERT_NE (hit, nullptr);
    EXPECT_TRUE (hit == &page.patternPlayButton() || page.patternPlayButton().isParentOf (hit));
}
