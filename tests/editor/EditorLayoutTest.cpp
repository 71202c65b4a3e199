/*
 * Checks computeLayout, which maps a window size, view state, tab and sub-tab to named rectangles
 * without creating any component. Two general tests run eight screens at three window sizes for
 * sizes, bounds and overlaps; the tests after them pin exact positions, largely at 1000 by 650. An
 * empty rectangle means that the control has no place on that screen, so the general checks let it
 * pass. The last test hands the samples box on to ExtractorLayout and checks the parts laid out
 * inside it.
 */
#include "editor/EditorLayout.h"
#include "extractor/ExtractorLayout.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

// The three numbers go to computeLayout as they are; the name serves the failure traces.
struct Screen
{
    int viewState, tab, subTab;
    const char* name;
};

const Screen screens[] = {
    { 0, 0, 0, "drop" },
    { 1, 0, 0, "mode" },
    { 2, 0, 0, "start" },
    { 3, 0, 0, "analysing" },
    { 4, 0, 0, "summary" },
    { 4, 1, 0, "drum editor" },
    { 4, 1, 1, "instrumental midi" },
    { 4, 2, 0, "extractor" },
};

const juce::Point<int> sizes[] = { { 1000, 650 }, { 1312, 938 }, { 2500, 1500 } };

// Every rectangle the layout names, with its name, for the checks that apply to all.
std::vector<std::pair<juce::String, Rect>> allRects (const EditorLayout& l)
{
    // Filled by hand, so a new member of EditorLayout is covered by the general checks once it is
    // added here. The logo box uses floats and does not fit this list.
    std::vector<std::pair<juce::String, Rect>> r;
    auto add = [&r] (const juce::String& n, Rect x) { r.emplace_back (n, x); };
    for (size_t i = 0; i < 5; ++i)
        add ("menu" + juce::String ((int) i), l.menuButtons[i]);
    for (size_t i = 0; i < 3; ++i)
        add ("tab" + juce::String ((int) i), l.tabButtons[i]);
    add ("content", l.content);
    add ("library", l.libraryPanel);
    add ("fullMixes", l.fullMixesTable);
    add ("isolatedDrums", l.isolatedDrumsTable);
    add ("header", l.headerRow);
    add ("title", l.titleLabel);
    add ("transport", l.transportRow);
    add ("play", l.playButton);
    add ("stop", l.stopButton);
    add ("loop", l.loopButton);
    add ("tempo", l.tempoBox);
    add ("metronome", l.metronomeButton);
    add ("time", l.timeDisplay);
    add ("outputMeter", l.outputMeter);
    add ("cpu", l.cpuDisplay);
    add ("resetGrid", l.resetGridButton);
    add ("dynamicGrid", l.dynamicGridButton);
    add ("resetAll", l.resetAllButton);
    add ("reanalyze", l.reanalyzeButton);
    add ("resetEditor", l.drumResetEditorButton);
    add ("smartSnap", l.drumSmartSnapButton);
    add ("work", l.workArea);
    add ("browse", l.browseFilesButton);
    add ("fullMixCard", l.fullMixCardButton);
    add ("drumsOnlyCard", l.drumsOnlyCardButton);
    add ("start", l.startAnalysisButton);
    add ("overviewBar", l.overviewBar);
    add ("waveformHeader", l.waveformHeader);
    add ("waveformBody", l.waveformBody);
    add ("stemMixer", l.stemMixerPanel);
    for (size_t i = 0; i < 4; ++i)
        add ("strip" + juce::String ((int) i), l.stemStrips[i]);
    add ("leftPanel", l.leftSummaryPanel);
    add ("rightPanel", l.rightSummaryPanel);
    add ("jumpToEditor", l.jumpToEditorButton);
    add ("patternInfo", l.patternInfoLabel);
    add ("timeSignature", l.timeSignatureBox);
    for (size_t i = 0; i < 9; ++i)
        add ("instrument" + juce::String ((int) i), l.summaryInstrumentButtons[i]);
    for (size_t i = 0; i < 4; ++i)
        add ("version" + juce::String ((int) i), l.versionButtons[i]);
    add ("lengthDisplay", l.lengthDisplay);
    add ("toolbar", l.toolbarRow);
    add ("drumEditor", l.drumEditor);
    for (size_t i = 0; i < 2; ++i)
        add ("subTab" + juce::String ((int) i), l.subTabButtons[i]);
    add ("drumExport", l.drumExportButton);
    add ("drumDownload", l.drumDownloadButton);
    add ("extractor", l.sampleExtractor);
    add ("aiBuilder", l.extractorAiBuilderButton);
    add ("editorExport", l.extractorEditorExportButton);
    return r;
}

bool overlaps (Rect a, Rect b)
{
    // Rectangles that merely touch do not overlap: the library tables span x 25 to 500 and 500 to
    // 975 and pass.
    return ! a.isEmpty() && ! b.isEmpty() && a.intersects (b);
}
}

TEST (EditorLayout, NoRectangleHasANegativeSizeOrLeavesTheWindow)
{
    for (auto size : sizes)
        for (auto& s : screens)
        {
            // The order is width, height, view state, tab, sub-tab. All five are plain integers,
            // so the compiler would not notice a swap.
            const auto l = computeLayout ({ size.x, size.y, s.viewState, s.tab, s.subTab });
            const Rect window (0, 0, size.x, size.y);
            for (auto& [name, r] : allRects (l))
            {
                SCOPED_TRACE (juce::String (s.name) + " " + juce::String (size.x) + "x" + juce::String (size.y) + " "
                              + name);
                // isEmpty is also true for a negative size, so these two checks must stay outside
                // the condition below, or a negative rectangle would slip through as an absent
                // one.
                EXPECT_GE (r.getWidth(), 0);
                EXPECT_GE (r.getHeight(), 0);
                if (! r.isEmpty())
                {
                    // contains accepts a rectangle that reaches right to the window's edge, as the
                    // menu button at 0, 0 does.
                    EXPECT_TRUE (window.contains (r)) << r.toString();
                }
            }
        }
}

TEST (EditorLayout, ControlsOfOneRowDoNotOverlap)
{
    for (auto size : sizes)
        for (auto& s : screens)
        {
            const auto l = computeLayout ({ size.x, size.y, s.viewState, s.tab, s.subTab });
            SCOPED_TRACE (juce::String (s.name) + " " + juce::String (size.x));

            // The transport row: left group in order, then the right group, all apart.
            const std::vector<Rect> row{ l.playButton,
                                         l.stopButton,
                                         l.loopButton,
                                         l.bpmCaption,
                                         l.tempoBox,
                                         l.metronomeButton,
                                         l.timeCaption,
                                         l.timeDisplay,
                                         l.outCaption,
                                         l.outputMeter,
                                         l.cpuCaption,
                                         l.cpuDisplay,
                                         l.dynamicGridButton,
                                         l.resetGridButton,
                                         l.reanalyzeButton,
                                         l.resetAllButton,
                                         l.drumSmartSnapButton,
                                         l.drumResetEditorButton,
                                         l.extractorAiBuilderButton,
                                         l.extractorEditorExportButton };
            // Compares all pairs and not just neighbours, because the left and right groups can
            // run into each other in the middle. Buttons absent from the screen are empty and drop
            // out in overlaps.
            for (size_t i = 0; i < row.size(); ++i)
                for (size_t j = i + 1; j < row.size(); ++j)
                    EXPECT_FALSE (overlaps (row[i], row[j])) << i << " " << j;

            for (size_t i = 0; i < 5; ++i)
                for (size_t j = i + 1; j < 5; ++j)
                    EXPECT_FALSE (overlaps (l.menuButtons[i], l.menuButtons[j]));
            // The title sits to the left of the tabs, so it is compared with each of them as well.
            for (size_t i = 0; i < 3; ++i)
            {
                EXPECT_FALSE (overlaps (l.titleLabel, l.tabButtons[i]));
                for (size_t j = i + 1; j < 3; ++j)
                    EXPECT_FALSE (overlaps (l.tabButtons[i], l.tabButtons[j]));
            }

            // Screens below the header never reach into the header or the transport row.
            for (auto r : { l.waveformBody, l.stemMixerPanel, l.leftSummaryPanel, l.rightSummaryPanel, l.drumEditor,
                            l.sampleExtractor, l.libraryPanel })
            {
                EXPECT_FALSE (overlaps (r, l.headerRow));
                EXPECT_FALSE (overlaps (r, l.transportRow));
            }
            EXPECT_FALSE (overlaps (l.leftSummaryPanel, l.rightSummaryPanel));
            EXPECT_FALSE (overlaps (l.fullMixesTable, l.isolatedDrumsTable));
            for (size_t i = 0; i < 4; ++i)
                for (size_t j = i + 1; j < 4; ++j)
                {
                    EXPECT_FALSE (overlaps (l.stemStrips[i], l.stemStrips[j]));
                    EXPECT_FALSE (overlaps (l.versionButtons[i], l.versionButtons[j]));
                }
            // Compares neighbours only, from 0 and 1 up to 7 and 8; the condition i + 1 < 9 keeps
            // the second index inside the array.
            for (size_t i = 0; i + 1 < 9; ++i)
                EXPECT_FALSE (overlaps (l.summaryInstrumentButtons[i], l.summaryInstrumentButtons[i + 1]));

            // The rows of the two summary panels, each item apart from the others.
            const std::vector<Rect> samplesRow{ l.instrumentCaption, l.instrumentDisplay, l.lengthCaption,
                                                l.lengthDisplay,     l.versionsCaption,   l.versionButtons[0] };
            const std::vector<Rect> patternsRow{ l.patternPlayButton, l.midiModeButton,   l.audioModeButton,
                                                 l.prevPatternButton, l.patternInfoLabel, l.nextPatternButton,
                                                 l.timeSignatureBox,  l.barPageButtons[0] };
            // Loops over pointers so that the two vectors are not copied. Version button 0 and bar
            // page button 0 stand in for their groups; the version buttons were compared among
            // themselves above.
            for (const auto* row2 : { &samplesRow, &patternsRow })
                for (size_t i = 0; i < row2->size(); ++i)
                    for (size_t j = i + 1; j < row2->size(); ++j)
                        EXPECT_FALSE (overlaps ((*row2)[i], (*row2)[j])) << i << " " << j;
        }
}

TEST (EditorLayout, MinimumSizeMatchesTheFixedRects)
{
    const auto l = computeLayout ({ 1000, 650, 0, 0, 0 });
    EXPECT_EQ (l.menuButtons[0], Rect (0, 0, 60, 25));
    EXPECT_EQ (l.menuButtons[4], Rect (270, 0, 60, 25));
    // The window less 15 px at the left, right and bottom and 27 px at the top: 1000 - 30 = 970
    // and 650 - 27 - 15 = 608.
    EXPECT_EQ (l.content, Rect (15, 27, 970, 608));
    EXPECT_EQ (l.libraryPanel, Rect (15, 362, 970, 273));   // 45 % of 608, truncated
    // An inset of 10 px on both sides leaves 950 px, so each table gets 475 and they meet at x
    // 500.
    EXPECT_EQ (l.fullMixesTable, Rect (25, 407, 475, 218));
    EXPECT_EQ (l.isolatedDrumsTable, Rect (500, 407, 475, 218));
    EXPECT_EQ (l.headerRow, Rect (15, 27, 970, 40));
    // A height of 26 centred in the 40 px header gives 27 + 7 = 34.
    EXPECT_EQ (l.logoBox, juce::Rectangle<float> (15.0f, 34.0f, 165.0f, 26.0f));
    // The tabs are placed from the right edge at 985, each 145 wide with 5 px between: 840, then
    // 690, then 540.
    EXPECT_EQ (l.tabButtons[2], Rect (840, 35, 145, 24));
    EXPECT_EQ (l.tabButtons[1], Rect (690, 35, 145, 24));
    EXPECT_EQ (l.tabButtons[0], Rect (540, 35, 145, 24));
    // Ends at 530, which leaves 10 px before the first tab.
    EXPECT_EQ (l.titleLabel, Rect (210, 27, 320, 40));
    EXPECT_EQ (l.transportRow, Rect (15, 67, 970, 50));
    // The panel reaches 5 px past the row on both sides, from 10 to 990.
    EXPECT_EQ (l.transportPanel, Rect (10, 67, 980, 50));
    EXPECT_EQ (l.playButton, Rect (20, 77, 45, 30));
    EXPECT_EQ (l.metronomeButton, Rect (307, 77, 40, 30));   // 40 wide, centred in its 45 px slot
    EXPECT_EQ (l.cpuDisplay, Rect (675, 79, 50, 26));
    // Ends at 980, and the next button ends 8 px to its left at 887. Both have a place even in
    // view state 0; whether they are shown is not decided by the layout.
    EXPECT_EQ (l.resetGridButton, Rect (895, 80, 85, 24));
    EXPECT_EQ (l.dynamicGridButton, Rect (772, 80, 115, 24));
    EXPECT_LT (l.cpuDisplay.getRight(), l.dynamicGridButton.getX());
    // Starts 10 px below the transport row, at 67 + 50 + 10 = 127, and ends where the library
    // begins: 127 + 235 = 362.
    EXPECT_EQ (l.workArea, Rect (15, 127, 970, 235));
    // Centred on x 500 and ending at 358, 4 px above the library.
    EXPECT_EQ (l.browseFilesButton, Rect (440, 332, 120, 26));
    // Starts at the bottom of the menu buttons, y 25, and touches the right edge of the window:
    // 704 + 296 = 1000.
    EXPECT_EQ (l.notificationsFlyout, Rect (704, 25, 296, 188));
}

TEST (EditorLayout, ScreensPlaceTheirOwnControls)
{
    {
        const auto l = computeLayout ({ 1000, 650, 1, 0, 0 });
        // Overview bar, header and body are stacked without gaps: 142 + 20 = 162, 162 + 15 = 177,
        // and 177 + 75 = 252.
        EXPECT_EQ (l.overviewBar, Rect (15, 142, 970, 20));
        EXPECT_EQ (l.waveformHeader, Rect (15, 162, 970, 15));
        EXPECT_EQ (l.waveformBody, Rect (15, 177, 970, 75));
        // The cards are centred in a band of 110 px below the waveform and moved down by 5: 252 +
        // 30 + 5 = 287.
        const int y0 = 252 + (110 - 50) / 2 + 5;
        // Two cards of 210 px with 20 px between them span 280 to 720, which centres the pair on x
        // 500.
        EXPECT_EQ (l.fullMixCardButton, Rect (280, y0, 210, 50));
        EXPECT_EQ (l.drumsOnlyCardButton, Rect (510, y0, 210, 50));
        EXPECT_TRUE (l.startAnalysisButton.isEmpty());
    }
    {
        const auto l = computeLayout ({ 1000, 650, 2, 0, 0 });
        EXPECT_EQ (l.startAnalysisButton.getWidth(), 230);
        EXPECT_EQ (l.startAnalysisButton.getCentreX(), 500);
        EXPECT_TRUE (l.fullMixCardButton.isEmpty());
    }
    {
        // While analysing, neither the waveform nor the mixer gets any space.
        const auto l = computeLayout ({ 1000, 650, 3, 0, 0 });
        EXPECT_TRUE (l.waveformBody.isEmpty());
        EXPECT_TRUE (l.waveformHeader.isEmpty());
        EXPECT_TRUE (l.stemMixerPanel.isEmpty());
    }
}

TEST (EditorLayout, ResultsHideTheLibraryAndFillTheWindow)
{
    const auto summary = computeLayout ({ 1000, 650, 4, 0, 0 });
    EXPECT_FALSE (summary.libraryTablesVisible);
    EXPECT_TRUE (summary.libraryPanel.isEmpty());
    // With the library gone the work area runs down to the end of the content: 635 - 127 = 508,
    // where the drop screen leaves it 235.
    EXPECT_EQ (summary.workArea, Rect (15, 127, 970, 508));
    EXPECT_EQ (summary.stemMixerPanel, Rect (15, 257, 970, 115));
    // Two boxes of 480 px with a gap of 10 fill the 970 px, and both end at 367 + 268 = 635.
    EXPECT_EQ (summary.leftSummaryPanel, Rect (15, 367, 480, 268));
    EXPECT_EQ (summary.rightSummaryPanel, Rect (505, 367, 480, 268));
    // An inset of 8 px leaves 954 px for four strips, and 954 / 4 is cut to 238.
    EXPECT_EQ (summary.stemStrips[0], Rect (23, 265, 238, 99));
    EXPECT_EQ (summary.patternsTitleLabel.getHeight(), 30);
    // The previous button, label and next button form a group of 204 px centred in the left box,
    // so it starts at 15 + 138 = 153.
    EXPECT_EQ (summary.prevPatternButton.getX(), 15 + (480 - 204) / 2);
    // This group is aligned to the right: the left box ends at 495 and the last button stops 10 px
    // before it. The version buttons do the same in the right box, which ends at 985.
    EXPECT_EQ (summary.barPageButtons[1].getRight(), 495 - 10);
    EXPECT_EQ (summary.versionButtons[3].getRight(), 985 - 10);
    EXPECT_EQ (summary.summaryInstrumentButtons[0].getWidth(), 71);
    EXPECT_TRUE (summary.drumEditor.isEmpty());
    EXPECT_FALSE (summary.sampleExtractor.isEmpty());

    const auto editor = computeLayout ({ 1000, 650, 4, 1, 0 });
    EXPECT_EQ (editor.toolbarRow, Rect (15, 127, 970, 50));
    // Takes what the 50 px toolbar leaves over: it starts at 127 + 50 = 177 and is 508 - 50 = 458
    // high.
    EXPECT_EQ (editor.drumEditor, Rect (15, 177, 970, 458));
    EXPECT_EQ (editor.drumEditorPanel, Rect (10, 177, 980, 458));
    // A height of 26 centred in the 50 px toolbar gives 127 + 12 = 139.
    EXPECT_EQ (editor.subTabButtons[0], Rect (80, 139, 125, 26));
    EXPECT_EQ (editor.drumExportButton.getRight(), 985 - 5 - 2);
    EXPECT_TRUE (editor.sampleExtractor.isEmpty());
    EXPECT_FALSE (editor.drumResetEditorButton.isEmpty());

    // The second sub-tab collapses the drum editor; its toolbar stays where it was.
    const auto instrumental = computeLayout ({ 1000, 650, 4, 1, 1 });
    EXPECT_TRUE (instrumental.drumEditor.isEmpty());
    // Compared with the other sub-tab's layout and not with fixed numbers, so the buttons must not
    // move when the user switches between the two.
    EXPECT_EQ (instrumental.subTabButtons[1], editor.subTabButtons[1]);

    const auto extractor = computeLayout ({ 1000, 650, 4, 2, 0 });
    // The full-size extractor is 5 px wider than the content on both sides, as the transport panel
    // is.
    EXPECT_EQ (extractor.sampleExtractor, Rect (10, 127, 980, 508));
    EXPECT_TRUE (extractor.waveformBody.isEmpty());
    // No room for the mode buttons between the CPU read-out (725) and RE-ANALYZE (755).
    EXPECT_EQ (extractor.transportFreeLeft, 725);
    // That leaves 30 px, while the two mode buttons take 260 px including their gap, so the layout
    // gives them empty rectangles instead of squeezing them.
    EXPECT_EQ (extractor.transportFreeRight, 755);
    EXPECT_TRUE (extractor.extractorAiBuilderButton.isEmpty());
    EXPECT_TRUE (extractor.extractorEditorExportButton.isEmpty());

    const auto wide = computeLayout ({ 1312, 938, 4, 2, 0 });
    // Once there is room, both buttons hang on the middle of the free span: one ends 5 px before
    // it and the other starts 15 px after it.
    const int mid = (wide.transportFreeLeft + wide.transportFreeRight) / 2;
    EXPECT_EQ (wide.extractorAiBuilderButton, Rect (mid - 115, 79, 110, 26));
    EXPECT_EQ (wide.extractorEditorExportButton, Rect (mid + 15, 79, 130, 26));
}

TEST (EditorLayout, NarrowSlotsKeepTheControlCentred)
{
    // Below the size limits the right group runs into the left one; controls keep their
    // sizes and nothing gets a negative width.
    const auto l = computeLayout ({ 400, 300, 4, 0, 0 });
    // Fixed widths are kept even when there is too little room; a slot that shrinks must not
    // shrink its control.
    EXPECT_EQ (l.cpuDisplay.getWidth(), 50);
    EXPECT_EQ (l.tempoBox.getWidth(), 85);
    // Tests sizes alone, because at 400 by 300 the rectangles may overlap or leave the window.
    for (auto& [name, r] : allRects (l))
    {
        EXPECT_GE (r.getWidth(), 0) << name;
        EXPECT_GE (r.getHeight(), 0) << name;
    }
}

TEST (EditorLayout, TheBestSamplesBoxHoldsTheCompactExtractorWhole)
{
    // Below its two rows of captions and buttons the Best Samples box holds the extractor's
    // compact form: eight pads, the sample view, the EQ view, eight knobs and two buttons,
    // each whole inside the box and none on top of another.
    const juce::Point<int> summarySizes[] = { { 1000, 650 }, { 1312, 938 }, { 1575, 1125 }, { 2500, 1500 } };
    // Runs one more size than the general tests, 1575 by 1125, since the box has to fit its
    // content at in-between sizes too.
    for (auto size : summarySizes)
    {
        const auto l = computeLayout ({ size.x, size.y, 4, 0, 0 });
        SCOPED_TRACE (juce::String (size.x) + "x" + juce::String (size.y));
        ASSERT_FALSE (l.sampleExtractor.isEmpty());
        EXPECT_TRUE (l.rightSummaryPanel.contains (l.sampleExtractor));
        // These belong to the two rows above the extractor; the last two stand for the group of
        // version buttons.
        for (auto r :
             { l.samplesTitleLabel, l.instrumentDisplay, l.lengthDisplay, l.versionsCaption, l.versionButtons[0] })
            EXPECT_FALSE (overlaps (r, l.sampleExtractor)) << r.toString();

        // The extractor lays out its parts from its own top-left corner, so the box is moved to 0,
        // 0 before it is used for the containment check.
        const auto box = l.sampleExtractor.withZeroOrigin();
        const auto x = ExtractorLayout::compute (box, true, {});
        std::vector<std::pair<juce::String, Rect>> parts;
        // compactPads returns pad numbers, which index the full pad array; the compact form shows
        // just these.
        for (int pad : ExtractorLayout::compactPads())
            parts.emplace_back ("pad " + juce::String (pad), x.pads[(size_t) pad]);
        // The sample view is kept in floats and is rounded here to share one list with the integer
        // rectangles.
        parts.emplace_back ("sample view", x.sampleViewArea.toNearestInt());
        parts.emplace_back ("eq", x.eqView);
        for (int k = 0; k < ExtractorLayout::numKnobs; ++k)
            parts.emplace_back ("knob " + juce::String (k), x.knobs[(size_t) k]);
        parts.emplace_back ("normalize", x.normalize);
        parts.emplace_back ("reverse", x.reverse);

        for (size_t i = 0; i < parts.size(); ++i)
        {
            const auto& [name, r] = parts[i];
            // Needed because overlaps ignores empty rectangles: a part squeezed to nothing would
            // otherwise pass the pair checks below.
            EXPECT_FALSE (r.isEmpty()) << name;
            EXPECT_TRUE (box.contains (r)) << name << " " << r.toString() << " in " << box.toString();
            // Starts at i + 1, so each pair is compared once and no part is compared with itself.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE (overlaps (r, parts[j].second)) << name << " / " << parts[j].first;
        }
        // The pads are big enough for their icons.
        EXPECT_GE (x.pads[0].getWidth(), 30);
        EXPECT_GE (x.pads[0].getHeight(), 30);
    }
}
