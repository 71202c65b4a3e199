/*
 * Turns a window size and a screen choice into the pixel rectangles of the editor's controls, with
 * no drawing and no state kept between calls. computeLayout shrinks one remaining rectangle step
 * by step: menu bar, margins, library panel, header, transport row, then the work area, which a
 * switch hands to the current screen. The helpers write into the same EditorLayout, and those that
 * take their Rect by reference leave the caller with what remains. Order therefore matters: a cut
 * moved earlier or later shifts everything after it.
 */
#include "editor/EditorLayout.h"

namespace
{
using Rect = juce::Rectangle<int>;

// A control of the given size centred horizontally on its slot (shifted left by half the
// shortfall when the slot is narrower), at the given top.
Rect inSlot (Rect slot, int w, int h, int top)
{
    // Only the slot's x and width are used; the caller supplies the top. A 22 px control in a 26
    // px slot gets 2 px each side, while a 45 px control in a 20 px slot starts 12 px left of it,
    // because -25 / 2 truncates toward zero.
    return { slot.getX() + (slot.getWidth() - w) / 2, top, w, h };
}

// Cuts the overview section's four strips from the top of r.
void cutOverview (EditorLayout& l, Rect& r)
{
    const auto start = r.getY();
    l.overviewTopStrip = r.removeFromTop (15);
    l.overviewBar = r.removeFromTop (20);
    l.waveformHeader = r.removeFromTop (15);
    l.waveformBody = r.removeFromTop (75);
    // The height comes from how far r has moved, not from the sum 15 + 20 + 15 + 75 = 125, so the
    // section still matches its strips when r was too short and they were clipped.
    l.overviewSection = { r.getX(), start, r.getWidth(), r.getY() - start };
}

// One stem strip: the toggle on top, the two knobs side by side, the meter down the right.
void layoutStemStrip (EditorLayout& l, int i, Rect strip)
{
    // The toggle has to be cut before the meter, otherwise the meter would run the full height of
    // the strip beside it.
    auto s = strip.reduced (4, 2);
    l.stemButtons[(size_t) i] = s.removeFromTop (22).reduced (2, 0);
    s.removeFromTop (4);
    l.stemMeters[(size_t) i] = s.removeFromRight (12);
    s.removeFromRight (4);
    const auto half = s.getWidth() / 2;
    l.stemGainFaders[(size_t) i] = s.removeFromLeft (half);
    // The pan fader takes whatever is left, so an odd width gives it the extra pixel.
    l.stemPanFaders[(size_t) i] = s;
}

// The header row of a summary panel: two icon slots at the right, a jump button, two small
// icon slots at the left and the title in between.
struct PanelHeader
{
    Rect drag, download, jump, undo, redo, title;
};

// Removes the top 30 px from the caller's panel, so the caller goes on cutting below the header.
// The title gets what the fixed slots leave over and is the part that absorbs a change in panel
// width.
PanelHeader cutPanelHeader (Rect& panel)
{
    PanelHeader h;
    auto row = panel.removeFromTop (30);
    const int y = row.getY();
    h.drag = inSlot (row.removeFromRight (26), 22, 22, y + 4);
    h.download = inSlot (row.removeFromRight (26), 22, 22, y + 4);
    row.removeFromRight (5);
    auto jumpSlot = row.removeFromRight (160);
    h.jump = { jumpSlot.getX(), y + 4, jumpSlot.getWidth(), 22 };
    h.undo = inSlot (row.removeFromLeft (22), 18, 18, y + 6);
    h.redo = inSlot (row.removeFromLeft (22), 18, 18, y + 6);
    h.title = row;
    return h;
}

// Needs l.workArea to be set already: the overview and mixer are cut from r, but the two lower
// panels are measured from the work area itself.
void layoutSummary (EditorLayout& l, Rect r)
{
    cutOverview (l, r);
    r.removeFromTop (5);
    const auto mixerTop = r.getY();
    l.stemMixerPanel = r.removeFromTop (115);
    {
        const auto inner = l.stemMixerPanel.reduced (8);
        // Integer division can leave up to 3 px unused at the right: an inner width of 954 gives
        // four strips of 238 and 2 px over.
        const int q = inner.getWidth() / 4;
        for (int i = 0; i < 4; ++i)
        {
            l.stemStrips[(size_t) i] = { inner.getX() + i * q, inner.getY(), q, inner.getHeight() };
            layoutStemStrip (l, i, l.stemStrips[(size_t) i]);
        }
    }

    // The panels start 110 px below the mixer's top although the mixer is 115 px high, so they
    // reach 5 px into its 8 px border. In a 1000 x 650 window the mixer starts at 257, its strips
    // end at 364 and the panels begin at 367. The jmin keeps the panel height from going negative
    // in a short window.
    const int top = juce::jmin (mixerTop + 110, l.workArea.getBottom());
    const int bottom = l.workArea.getBottom();
    const int half = l.workArea.getWidth() / 2;
    const int x = l.workArea.getX();
    // Each panel gives up 5 px beside the midline, which makes a 10 px gap: a width of 970 from x
    // = 15 gives 15 to 495 and 505 to 985.
    l.leftSummaryPanel = { x, top, juce::jmax (half - 5, 0), bottom - top };
    l.rightSummaryPanel = { x + half + 5, top, juce::jmax (l.workArea.getWidth() - half - 5, 0), bottom - top };

    // Left panel: patterns.
    {
        auto p = l.leftSummaryPanel;
        const auto h = cutPanelHeader (p);
        l.patternDragButton = h.drag;
        l.patternDownloadButton = h.download;
        l.jumpToEditorButton = h.jump;
        l.summaryUndoButton = h.undo;
        l.summaryRedoButton = h.redo;
        l.patternsTitleLabel = h.title;

        const auto row = p.removeFromTop (35);
        const int y = row.getY() + 6;
        const int px = l.leftSummaryPanel.getX();
        const int right = l.leftSummaryPanel.getRight() - 10;
        // This row uses fixed offsets instead of cuts, so its controls do not shrink with the
        // panel. With the panel at x = 15 and 480 wide, the left group ends at 150, the centred
        // pattern group spans 153 to 357 and the time signature box starts at 372, so widening one
        // control means checking its neighbours.
        l.patternPlayButton = { px + 10, y, 30, 22 };
        l.midiModeButton = { px + 40, y, 45, 22 };
        l.audioModeButton = { px + 85, y, 50, 22 };
        l.barPageButtons[1] = { right - 30, y, 30, 22 };
        l.barPageButtons[0] = { right - 60, y, 30, 22 };
        l.timeSignatureBox = { right - 60 - 8 - 45, y, 45, 22 };
        // 204 is the width of the centred group: 22 + 160 + 22.
        const int gx = px + (l.leftSummaryPanel.getWidth() - 204) / 2;
        l.prevPatternButton = { gx, y, 22, 22 };
        l.patternInfoLabel = { gx + 22, y, 160, 22 };
        l.nextPatternButton = { gx + 182, y, 22, 22 };

        // The remainder of the division stays empty at the bottom: 203 px gives nine rows of 22
        // and 5 px over. Each button is 8 px shorter than its row, and a row under 8 px yields a
        // button of zero height.
        const int rowH = p.getHeight() / 9;
        const int w = l.leftSummaryPanel.getWidth() < 75 ? juce::jmax (l.leftSummaryPanel.getWidth() - 4, 0) : 71;
        for (int i = 0; i < 9; ++i)
            l.summaryInstrumentButtons[(size_t) i] = { px + 2, p.getY() + i * rowH + 4, w, juce::jmax (rowH - 8, 0) };
    }

    // Right panel: best samples and the compact extractor.
    {
        auto p = l.rightSummaryPanel;
        const auto h = cutPanelHeader (p);
        l.samplesDragButton = h.drag;
        l.samplesDownloadButton = h.download;
        l.jumpToExtractorButton = h.jump;
        l.sampleUndoButton = h.undo;
        l.sampleRedoButton = h.redo;
        l.samplesTitleLabel = h.title;

        auto row = p.removeFromTop (35);
        const int y = row.getY() + 6;
        auto r2 = row.withTrimmedRight (10);
        // Slots are cut from the right edge inwards, so counting down puts index 0 leftmost.
        for (int v = 3; v >= 0; --v)
        {
            auto slot = r2.removeFromRight (30);
            l.versionButtons[(size_t) v] = { slot.getX(), y, slot.getWidth(), 22 };
        }
        r2.removeFromRight (5);
        auto caption = r2.removeFromRight (70);
        const int px = l.rightSummaryPanel.getX() + 2;
        l.instrumentCaption = { px, y, 85, 22 };
        l.instrumentDisplay = { px + 85, y, 65, 22 };
        l.lengthCaption = { px + 152, y, 65, 22 };
        l.lengthDisplay = { px + 217, y, 60, 22 };
        // The right-aligned caption gives up its left end where the panel is too narrow for
        // both groups (4 px at the minimum width), so it never lies under the LENGTH read-out.
        const int captionLeft = juce::jlimit (caption.getX(), caption.getRight(), l.lengthDisplay.getRight());
        l.versionsCaption = { captionLeft, y, caption.getRight() - captionLeft, 22 };

        // The extractor fills what the header and control row leave; the extractor tab sets this
        // same field to its whole work area instead.
        l.sampleExtractor = p;
    }
}

// The left and right toolbar groups are cut from separate copies of the row, so neither limits the
// other. In a 1000 px window the left group ends at 774 and the right one starts at 928. The fixed
// tops centre each control in the 50 px row: 15 for a height of 20, 12 for 26, 14 for 22.
void layoutDrumEditorTab (EditorLayout& l, Rect r, int activeSubTab)
{
    l.toolbarRow = r.removeFromTop (50);
    l.toolbarPanel = l.toolbarRow.expanded (5, 0);
    const auto& b = l.toolbarRow;

    auto row = b.withTrimmedLeft (5);
    l.drumUndoButton = inSlot (row.removeFromLeft (24), 20, 20, b.getY() + 15);
    l.drumRedoButton = inSlot (row.removeFromLeft (24), 20, 20, b.getY() + 15);
    row.removeFromLeft (10);
    l.subTabButtons[0] = inSlot (row.removeFromLeft (130), 125, 26, b.getY() + 12);
    l.subTabButtons[1] = inSlot (row.removeFromLeft (150), 144, 26, b.getY() + 12);
    row.removeFromLeft (10);
    const int y = b.getY() + 14;
    l.drumRangeBox = inSlot (row.removeFromLeft (55), 55, 22, y);
    row.removeFromLeft (8);
    l.drumPrevButton = inSlot (row.removeFromLeft (22), 22, 22, y);
    l.drumPositionLabel = inSlot (row.removeFromLeft (166), 166, 22, y);
    l.drumNextButton = inSlot (row.removeFromLeft (22), 22, 22, y);
    row.removeFromLeft (8);
    l.drumShiftLeftButton = inSlot (row.removeFromLeft (22), 22, 22, y);
    l.drumOffsetLabel = inSlot (row.removeFromLeft (81), 81, 22, y);
    l.drumShiftRightButton = inSlot (row.removeFromLeft (22), 22, 22, y);

    auto right = b.withTrimmedRight (5);
    l.drumExportButton = inSlot (right.removeFromRight (24), 20, 20, b.getY() + 15);
    right.removeFromRight (4);
    l.drumDownloadButton = inSlot (right.removeFromRight (24), 20, 20, b.getY() + 15);

    l.drumEditorPanel = r.expanded (5, 0);
    // The waveform body covers the whole area below the toolbar on either sub-tab, while
    // drumEditor has the same rectangle on sub-tab 0 and is empty otherwise.
    l.waveformBody = r;
    l.waveformHeader = {};
    l.stemMixerPanel = {};
    l.drumEditor = activeSubTab == 0 ? r : Rect();
}
}

// Starts from a fresh EditorLayout, so a rectangle that the chosen screen does not assign stays
// empty. Negative sizes count as zero.
EditorLayout computeLayout (const EditorLayoutInput& in)
{
    EditorLayout l;
    const int W = juce::jmax (0, in.width), H = juce::jmax (0, in.height);
    const int S = in.viewState, T = in.activeTab;

    // 1. Overlays.
    l.overlay = { 0, 0, W, H };
    l.notificationsFlyout = { W - 296, 25, 296, 188 };
    l.bell = { W - 60, 5, 16, 16 };   // the pixels of the painted bell's 16 px box at (W - 60, 4.5)

    // 2. Menu bar.
    Rect area (0, 0, W, H);
    {
        auto bar = area.removeFromTop (25);
        const int widths[] = { 60, 80, 70, 60, 60 };
        for (size_t i = 0; i < 5; ++i)
            l.menuButtons[i] = bar.removeFromLeft (widths[i]);
    }

    // 3. Content area.
    auto c = area.withTrimmedLeft (15).withTrimmedRight (15).withTrimmedBottom (15).withTrimmedTop (2);
    l.content = c;

    // 4. Library panel.
    if (S != 4)
    {
        // The panel takes 45 % of the content height, rounded down: 608 px gives 273. View 4 skips
        // this cut, so its header, transport row and work area have the full height to draw on.
        const int P = juce::jmin (c.getHeight(), (int) (c.getHeight() * 0.45));
        l.libraryPanel = c.removeFromBottom (P);
        const int inner = juce::jmax (c.getWidth() - 20, 0);
        const int avail = juce::jmax (P - 20, 0);
        // Of the panel's height, 20 px go to margins and 35 px to the space above the tables,
        // stopping at zero. A panel of 273 px gives tables of 218 px, ending 10 px above its
        // bottom edge.
        const int tableH = avail - juce::jmin (avail, 35);
        const int y = l.libraryPanel.getY() + 45;
        l.fullMixesTable = { c.getX() + 10, y, inner / 2, tableH };
        l.isolatedDrumsTable = { c.getX() + 10 + inner / 2, y, inner - inner / 2, tableH };
        l.libraryTablesVisible = true;
    }
    else
    {
        l.libraryTablesVisible = false;
    }
    // Must be read before the header row is cut, as it includes the header and transport rows.
    l.contentHeightAboveLibrary = c.getHeight();

    // 5. Header row.
    l.headerRow = c.removeFromTop (40);
    {
        auto row = l.headerRow;
        l.headerTitleLabel = row.withWidth (juce::jmin (185, row.getWidth()));
        l.logoBox = { (float) row.getX(), (float) (row.getY() + (row.getHeight() - 26) / 2), 165.0f, 26.0f };
        const int tabY = row.getY() + 8, tabH = juce::jmax (row.getHeight() - 16, 0);
        for (int i = 2; i >= 0; --i)
        {
            auto slot = row.removeFromRight (145);
            l.tabButtons[(size_t) i] = { slot.getX(), tabY, slot.getWidth(), tabH };
            if (i > 0)
                row.removeFromRight (5);
        }
        const int left = l.headerRow.getX() + 185 + 10;
        const int right = l.tabButtons[0].getX() - 10;
        // The label fills the space between the 185 px title area and the first tab, 10 px clear
        // of both, and drops to zero width when they meet.
        l.titleLabel = { left, l.headerRow.getY(), juce::jmax (0, right - left), l.headerRow.getHeight() };
    }

    // 6. Transport row.
    l.transportRow = c.removeFromTop (50);
    l.transportPanel = l.transportRow.expanded (5, 0);
    {
        const auto& t = l.transportRow;
        auto row = t.withTrimmedLeft (5);
        const int top30 = t.getY() + 10, top26 = t.getY() + 12;
        l.playButton = inSlot (row.removeFromLeft (45), 45, 30, top30);
        row.removeFromLeft (5);
        l.stopButton = inSlot (row.removeFromLeft (45), 45, 30, top30);
        row.removeFromLeft (5);
        l.loopButton = inSlot (row.removeFromLeft (45), 45, 30, top30);
        row.removeFromLeft (15);
        l.bpmCaption = inSlot (row.removeFromLeft (35), 35, 30, top30);
        l.tempoBox = inSlot (row.removeFromLeft (85), 85, 26, top26);
        row.removeFromLeft (5);
        l.metronomeButton = inSlot (row.removeFromLeft (45), 40, 30, top30);
        row.removeFromLeft (5);
        l.timeCaption = inSlot (row.removeFromLeft (35), 35, 30, top30);
        l.timeDisplay = inSlot (row.removeFromLeft (85), 85, 26, top26);
        row.removeFromLeft (5);
        l.outCaption = inSlot (row.removeFromLeft (30), 30, 30, top30);
        l.outputMeter = inSlot (row.removeFromLeft (120), 120, 26, top26);
        row.removeFromLeft (10);
        l.cpuCaption = inSlot (row.removeFromLeft (35), 35, 30, top30);
        l.cpuDisplay = inSlot (row.removeFromLeft (50), 50, 26, top26);

        // The right group, by tab.
        auto right = t.withTrimmedRight (5);
        const int y = t.getY() + 13;
        // Captures right by reference, so each call moves the group's edge further left; the
        // button cut first ends up outermost.
        auto cut = [&right, y] (int w)
        {
            auto s = right.removeFromRight (w);
            return Rect (s.getX(), y, s.getWidth(), 24);
        };
        int groupLeft = right.getRight();
        if (S == 4 && T == 1)
        {
            l.drumResetEditorButton = cut (95);
            right.removeFromRight (10);
            l.drumSmartSnapButton = cut (112);
            groupLeft = l.drumSmartSnapButton.getX();
        }
        else if (S == 4 && T == 2)
        {
            l.resetAllButton = cut (75);
            right.removeFromRight (10);
            l.reanalyzeButton = cut (140);
            groupLeft = l.reanalyzeButton.getX();
        }
        else
        {
            // This pair is the fallback: views 0 to 3 get it whatever the active tab is.
            l.resetGridButton = cut (85);
            right.removeFromRight (8);
            l.dynamicGridButton = cut (115);
            groupLeft = l.dynamicGridButton.getX();
        }
        // After the last left-hand cut, row starts where the CPU read-out's slot ends. The jmax on
        // the next line makes the gap zero, not negative, when the groups meet.
        l.transportFreeLeft = row.getX();
        l.transportFreeRight = juce::jmax (groupLeft, row.getX());
    }

    // 7. Work area.
    c.removeFromTop (10);
    l.workArea = c;
    auto r = c;

    // 8-11. By screen.
    switch (S)
    {
        case 0:
            l.waveformBody = r;
            l.browseFilesButton = { r.getX() + r.getWidth() / 2 - 60, r.getBottom() - 30, 120, 26 };
            break;

        case 1:
        case 2:
        {
            cutOverview (l, r);
            // r now starts where the waveform body ends, so this centres a 50 px button in the
            // rest and lowers it by 5 px: with 110 px left below 252, y0 is 287.
            const int y0 = l.waveformBody.getBottom() + (r.getHeight() - 50) / 2 + 5;
            if (S == 1)
            {
                // 440 is two 210 px cards and the 20 px between them, which is also why the second
                // card is shifted by 230.
                l.fullMixCardButton = { r.getX() + (r.getWidth() - 440) / 2, y0, 210, 50 };
                l.drumsOnlyCardButton = l.fullMixCardButton.translated (230, 0);
            }
            else
            {
                l.startAnalysisButton = { r.getX() + (r.getWidth() - 230) / 2, y0, 230, 50 };
            }
            break;
        }

        case 3: break;

        case 4:
        default:
            if (T == 1)
            {
                layoutDrumEditorTab (l, r, in.activeSubTab);
            }
            else if (T == 2)
            {
                l.sampleExtractor = r.expanded (5, 0);
                // The extractor's two mode buttons sit centred on the free width of the
                // transport row. Narrow windows have no room for them there (at 1000 px the gap
                // is 30 px), and placed anyway they would cover the CPU read-out and
                // "RE-ANALYZE SAMPLES"; they repeat the header's tabs, so they stay out instead.
                const int mid = (l.transportFreeLeft + l.transportFreeRight) / 2;
                const int y = l.transportRow.getY() + 12;
                // The pair reaches 115 px left of mid and 145 px right of it, so the right side
                // decides: the gap must be at least 289 px, which a window reaches at a width of
                // 1259. Change these offsets together with the two rectangles below.
                if (mid - 115 >= l.transportFreeLeft && mid + 145 <= l.transportFreeRight)
                {
                    l.extractorAiBuilderButton = { mid - 115, y, 110, 26 };
                    l.extractorEditorExportButton = { mid + 15, y, 130, 26 };
                }
            }
            else
            {
                layoutSummary (l, r);
            }
            break;
    }

    return l;
}
