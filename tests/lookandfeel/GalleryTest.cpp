// Paints every look-and-feel class and widget in each of its states into PNG sheets under
// build/<tree>/snapshots/lookandfeel/, and checks on the pixels that text and icons drew.
#include <gtest/gtest.h>
#include "LookAndFeelTestHelpers.h"
#include "lookandfeel/ActionPadButtonLF.h"
#include "lookandfeel/ChannelSnapComboLF.h"
#include "lookandfeel/CustomFaderLookAndFeel.h"
#include "lookandfeel/CustomMenuLF.h"
#include "lookandfeel/CustomRotaryKnobLookAndFeel.h"
#include "lookandfeel/CustomTooltipLF.h"
#include "lookandfeel/DiamondLabelLF.h"
#include "lookandfeel/DigitalScreenLF.h"
#include "lookandfeel/DisplayFont.h"
#include "lookandfeel/EmbeddedPadLF.h"
#include "lookandfeel/ExportBtnLF.h"
#include "lookandfeel/ExtractorMenuLF.h"
#include "lookandfeel/FpcPadLF.h"
#include "lookandfeel/GridChannelButtonLF.h"
#include "lookandfeel/HitBrowserComboLF.h"
#include "lookandfeel/HitBrowserDigitalScreenLF.h"
#include "lookandfeel/HitBrowserScreenBtnLF.h"
#include "lookandfeel/LeftScrollbarLF.h"
#include "lookandfeel/MediaButtonStyleLF.h"
#include "lookandfeel/MenuBarButtonStyleLF.h"
#include "lookandfeel/ModalStyleLF.h"
#include "lookandfeel/MuteSoloButtonLF.h"
#include "lookandfeel/NoArrowTreeViewLF.h"
#include "lookandfeel/Palette.h"
#include "lookandfeel/RangeComboLookAndFeel.h"
#include "lookandfeel/RerunAnalysisButtonLF.h"
#include "lookandfeel/ResetGridButtonLF.h"
#include "lookandfeel/ScreenButtonStyleLF.h"
#include "lookandfeel/SiliconeTabLF.h"
#include "lookandfeel/SiliconeToggleLF.h"
#include "lookandfeel/SquareButtonLookAndFeel.h"
#include "lookandfeel/StartFaderHorizontalLF.h"
#include "lookandfeel/StemButtonLookAndFeel.h"
#include "lookandfeel/TabButtonStyleLF.h"
#include "lookandfeel/TimeSigComboLF.h"
#include "lookandfeel/VersionCardLF.h"
#include "lookandfeel/ZorvelFonts.h"
#include "lookandfeel/ZorvelScrollbarLF.h"
#include "lookandfeel/widgets/FlStyleBpmBox.h"
#include "lookandfeel/widgets/LedDisplayBox.h"
#include "lookandfeel/widgets/MediaButton.h"
#include "lookandfeel/widgets/ShimmerTintButton.h"
#include "support/Snapshots.h"

namespace
{
// Hover and pressed exist only as flags passed to the drawing calls, while toggled, disabled and
// unavailable are set on the button itself by applyState. Unavailable is a component property
// separate from disabled, so such a button is still enabled.
enum class State
{
    normal,
    hover,
    pressed,
    toggled,
    disabled,
    unavailable
};
// The order here is the order of the rows in each button sheet, since stateNames builds the row
// labels from this array and buttonSheet indexes it by row. The row loop in buttonSheet runs to a
// fixed 6, so its bound has to change together with this list.
const State allStates[] = { State::normal,  State::hover,    State::pressed,
                            State::toggled, State::disabled, State::unavailable };
const char* stateName (State s)
{
    switch (s)
    {
        case State::normal: return "normal";
        case State::hover: return "hover";
        case State::pressed: return "pressed";
        case State::toggled: return "toggled";
        case State::disabled: return "disabled";
        case State::unavailable: return "unavailable";
    }
    // Reached only for a value outside the enumerators; it keeps control from running off the end
    // of a function that must return a value.
    return "";
}

// Counts the pixels whose colour differs in any channel, alpha included, with no tolerance. The
// loops run over the size of a, so extra rows or columns of a larger b are not counted; callers
// pass two images of the same size.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++n;
    return n;
}

// A sheet of cells: a label column at the left, a header row on top.
struct Sheet
{
    // Sizes the image from the grid and draws the labels once; the cells stay plain background
    // until paint fills them. For two columns and six rows of 130 x 40 cells the width is 96 + 2 x
    // 138 + 8 = 380 and the height 22 + 6 x 48 + 8 = 318.
    Sheet (juce::String sheetName, int cellWidth, int cellHeight, juce::StringArray columnNames,
           juce::StringArray rowNames)
        : name (std::move (sheetName))
        , cw (cellWidth)
        , ch (cellHeight)
        , columns (std::move (columnNames))
        , rows (std::move (rowNames))
        , image (juce::Image::ARGB, 96 + columns.size() * (cw + 8) + 8, 22 + rows.size() * (ch + 8) + 8, true)
    {
        juce::Graphics g (image);
        g.fillAll (Palette::background);
        g.setColour (Palette::textMuted);
        g.setFont (ZorvelFonts::sans (11.0f));
        // The header takes its x and width from the cells of row 0 but is moved to y 4 with height
        // 14, so it ends at 18, above the first row at 22. The final true shortens a caption that
        // is too long with an ellipsis instead of letting it run into the next column.
        for (int c = 0; c < columns.size(); ++c)
            g.drawText (columns[c], cell (0, c).withY (4).withHeight (14), juce::Justification::centred, true);
        for (int r = 0; r < rows.size(); ++r)
            g.drawText (rows[r], juce::Rectangle<int> (6, cell (r, 0).getY(), 88, ch), juce::Justification::centredLeft,
                        true);
    }

    // The one place that turns a row and column into pixels, used for labels and cells alike.
    // Cells are 8 pixels apart: with 130 x 40 cells, row 1 and column 1 give x = 96 + 138 = 234
    // and y = 22 + 48 = 70. Indices are not checked against the grid.
    juce::Rectangle<int> cell (int row, int column) const
    {
        return { 96 + column * (cw + 8), 22 + row * (ch + 8), cw, ch };
    }

    // Paints into a cell through a function that draws at (0, 0); returns what it drew.
    juce::Image paint (int row, int column, const std::function<void (juce::Graphics&)>& draw)
    {
        // Drawing into a separate image of exactly one cell clips anything that would spill into a
        // neighbour, and gives the caller pixels in cell coordinates, so the probe rectangles in
        // the tests do not depend on the row or column.
        auto cellImage = LookAndFeelTestHelpers::blank (cw, ch, Palette::background);
        {
            // The inner scope ends this graphics context before the image is read, so all drawing
            // has reached the pixels by the time it is copied to the sheet.
            juce::Graphics g (cellImage);
            draw (g);
        }
        // Painting the same cell again draws over the earlier picture, which buttonSheet uses to
        // leave the complete button on the sheet.
        juce::Graphics g (image);
        g.drawImageAt (cellImage, cell (row, column).getX(), cell (row, column).getY());
        return cellImage;
    }

    // The sheet is written before it is compared, so the picture is on disk to look at even when
    // the comparison fails. Both checks are EXPECTs, so a failed write does not hide the result of
    // the comparison. matchGolden returns an empty string for a match and otherwise the reason,
    // which then shows up in the test output.
    void write() const
    {
        EXPECT_TRUE (Snapshots::write ("lookandfeel", name, image).existsAsFile()) << name;
        EXPECT_EQ (Snapshots::matchGolden ("lookandfeel", name, image), juce::String());
    }

    juce::String name;
    int cw, ch;
    juce::StringArray columns, rows;
    // Has to stay the last member: members are initialised in the order they are declared, and the
    // size of the image is computed from cw, ch, columns and rows.
    juce::Image image;
};

juce::StringArray stateNames()
{
    juce::StringArray names;
    for (auto s : allStates)
        names.add (stateName (s));
    return names;
}

// Sets all three properties on every call, so a button reused for the next row keeps nothing of
// the previous state. The "unavailable" property is stored as false rather than removed, so
// drawing code has to read its value and not just test that it exists. No click or state callbacks
// are sent for the toggle.
void applyState (juce::Button& b, State s)
{
    b.setToggleState (s == State::toggled, juce::dontSendNotification);
    b.setEnabled (s != State::disabled);
    b.getProperties().set ("unavailable", s == State::unavailable);
}

// One sheet per button look-and-feel: rows are the states, columns the captions. Each cell is
// drawn twice, with and without the text step, and the two must differ: the text (or icon) drew.
void buttonSheet (const juce::String& name, juce::LookAndFeel& lf, const juce::StringArray& captions, int w, int h,
                  const std::function<void (juce::TextButton&)>& setUp = nullptr, bool expectText = true)
{
    Sheet sheet (name, w, h, captions, stateNames());
    for (int c = 0; c < captions.size(); ++c)
    {
        // One button serves all rows of its column. The look-and-feel and the size are in place
        // before setUp runs, and setUp runs once per caption, so colours or flags set there hold
        // for all six states.
        juce::TextButton button (captions[c]);
        button.setLookAndFeel (&lf);
        button.setSize (w, h);
        if (setUp)
            setUp (button);
        for (int r = 0; r < 6; ++r)
        {
            const auto s = allStates[r];
            applyState (button, s);
            const bool hover = s == State::hover, down = s == State::pressed;
            // Picks the background colour by toggle state, as a TextButton does when it paints
            // itself. It must come after applyState, which sets that toggle state. findColour
            // prefers a colour set on the button and otherwise asks the attached look-and-feel.
            const auto colour = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                           : juce::TextButton::buttonColourId);
            // The background alone is painted first and the full button second, both with the same
            // arguments, so a difference between the two images can only come from drawButtonText,
            // and the sheet keeps the full version.
            const auto bare = sheet.paint (
                r, c, [&] (juce::Graphics& g) { lf.drawButtonBackground (g, button, colour, hover, down); });
            const auto full = sheet.paint (r, c,
                                           [&] (juce::Graphics& g)
                                           {
                                               lf.drawButtonBackground (g, button, colour, hover, down);
                                               lf.drawButtonText (g, button, hover, down);
                                           });
            if (expectText)
            {
                // Asks for at least nine changed pixels in every state, so a caption that
                // disappears when, say, disabled fails under its own name and state instead of
                // only changing the golden image.
                EXPECT_GT (differingPixels (bare, full), 8) << name << " '" << captions[c] << "' " << stateName (s);
            }
        }
        // The caller owns the look-and-feel and the button only refers to it, so the link is cut
        // before the button goes away. JUCE expects no component to be using a look-and-feel when
        // that is destroyed.
        button.setLookAndFeel (nullptr);
    }
    sheet.write();
}
}

// Each block gives its look-and-feel a scope of its own, so it outlives the buttons created inside
// buttonSheet and shares no state with the next one. The name passed in is both the file name of
// the sheet and the key of its golden image, so it has to differ between blocks.
TEST (Gallery, ButtonLookAndFeels)
{
    {
        ActionPadButtonLF lf;
        buttonSheet ("ActionPadButtonLF", lf, { "REVERSE", "NORMALIZE" }, 130, 40);
    }
    {
        GridChannelButtonLF lf;
        // Only the off colour is overridden; the toggled row still takes buttonOnColourId from
        // wherever findColour finds it.
        buttonSheet ("GridChannelButtonLF", lf, { "KICK", "SNARE", "HI-HAT" }, 90, 22,
                     [] (juce::TextButton& b) { b.setColour (juce::TextButton::buttonColourId, Palette::panel); });
    }
    {
        SquareButtonLookAndFeel lf;
        buttonSheet ("SquareButtonLookAndFeel", lf, { "SMART SNAP", "DYNAMIC GRID" }, 140, 28);
    }
    {
        StemButtonLookAndFeel lf;
        buttonSheet ("StemButtonLookAndFeel", lf, { "DRUMS", "BASS" }, 100, 26);
    }
    {
        SiliconeTabLF lf;
        buttonSheet ("SiliconeTabLF", lf, { "GENERAL", "Close" }, 110, 30,
                     [] (juce::TextButton& b)
                     {
                         // Makes one caption toggleable and leaves the other as a plain button, so
                         // the sheet covers both kinds. The toggled row still switches "Close" on,
                         // because setToggleState does not ask whether a button is toggleable.
                         if (b.getButtonText() == "GENERAL")
                             b.setToggleable (true);
                     });
    }
    {
        SiliconeToggleLF lf;
        buttonSheet ("SiliconeToggleLF", lf, { "AI SUMMARY", "EDITOR & EXPORT" }, 150, 30);
    }
    {
        TabButtonStyleLF lf;
        buttonSheet ("TabButtonStyleLF", lf, { "SAMPLE EXTRACTOR" }, 160, 30);
    }
    {
        ResetGridButtonLF lf;
        buttonSheet ("ResetGridButtonLF", lf, { "RESET EDITOR" }, 130, 28);
    }
    {
        RerunAnalysisButtonLF lf;
        buttonSheet ("RerunAnalysisButtonLF", lf, { "RE-ANALYZE" }, 130, 28);
    }
    {
        MenuBarButtonStyleLF lf;
        buttonSheet ("MenuBarButtonStyleLF", lf, { "File", "Library" }, 80, 24);
    }
    {
        MuteSoloButtonLF lf;
        buttonSheet ("MuteSoloButtonLF", lf, { "M", "S" }, 26, 22);
    }
    {
        EmbeddedPadLF lf;
        buttonSheet ("EmbeddedPadLF", lf,
                     { "KICK", "SNARE", "C HAT", "O HAT", "TOM", "CLAP", "SHAKER", "CRASH", "PERC" }, 44, 44);
    }
    {
        FpcPadLF lf;
        buttonSheet ("FpcPadLF", lf, { "KICK", "SNARE", "C HAT", "RIDE", "FX" }, 84, 84,
                     [] (juce::TextButton& b)
                     {
                         // Both colours are set because buttonSheet passes the first for the
                         // untoggled rows and the second for the toggled one, so the sheet shows
                         // whether the pad follows the colour it is given.
                         b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffff8c00));
                         b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffffb040));
                     });
    }
    {
        VersionCardLF lf;
        buttonSheet ("VersionCardLF", lf, { "VERSION 1", "VERSION 2", "VERSION 4" }, 100, 56);
    }
    {
        ExportBtnLF lf;
        buttonSheet ("ExportBtnLF", lf, { "RUN ANALYSIS" }, 150, 34);
    }
    {
        ExtractorMenuLF lf;
        buttonSheet ("ExtractorMenuLF", lf, { "AI BUILDER" }, 120, 28);
    }
    {
        ModalStyleLF lf;
        buttonSheet ("ModalStyleLF_buttons", lf, { "Copy", "Retry" }, 90, 28);
    }
    // Icon buttons: only the background is theirs.
    {
        ScreenButtonStyleLF lf;
        // With an empty caption the text step may add nothing, so expectText is false and the
        // pixel difference is not checked. These sheets rely on the golden comparison alone.
        buttonSheet ("ScreenButtonStyleLF", lf, { "" }, 40, 26, nullptr, false);
    }
    {
        HitBrowserScreenBtnLF lf;
        buttonSheet ("HitBrowserScreenBtnLF", lf, { "" }, 40, 26, nullptr, false);
    }
}

TEST (Gallery, UnavailablePadsAreDimmedEvenWhileHeld)
{
    EmbeddedPadLF lf;
    juce::TextButton pad ("KICK");
    pad.setLookAndFeel (&lf);
    pad.setSize (44, 44);
    pad.getProperties().set ("unavailable", true);
    // Paints the whole pad, background and text, on a fresh image each time, so the two results
    // differ only through the down flag. Hover is false in both.
    const auto draw = [&] (bool down)
    {
        auto image = LookAndFeelTestHelpers::blank (44, 44);
        juce::Graphics g (image);
        lf.drawButtonBackground (g, pad, Palette::panel, false, down);
        lf.drawButtonText (g, pad, false, down);
        return image;
    };
    // Zero tolerance is intended: one pixel of movement or a slightly lighter fill while held
    // would already make a pad that cannot be used look as if it reacted.
    EXPECT_EQ (differingPixels (draw (false), draw (true)), 0) << "no press offset, no lighting";
    pad.setLookAndFeel (nullptr);
}

TEST (Gallery, CombosMenusTooltipsAndScrollBars)
{
    {
        Sheet sheet ("Combos", 150, 26, { "snap", "range", "hit browser", "time sig", "modal" },
                     { "normal", "disabled" });
        ChannelSnapComboLF snap;
        RangeComboLookAndFeel range;
        HitBrowserComboLF hit;
        TimeSigComboLF sig;
        ModalStyleLF modal;
        // The look-and-feels are declared before the loop that creates the boxes, so each of them
        // outlives the box that uses it. The order of this array, of the texts and of the sheet's
        // column names has to agree.
        juce::LookAndFeel* lfs[] = { &snap, &range, &hit, &sig, &modal };
        const char* texts[] = { "1/16  (Sixteenth)", "Free (Entire Track)", "KICK", "4/4", "44.1 kHz" };
        for (int c = 0; c < 5; ++c)
        {
            juce::ComboBox box;
            box.setLookAndFeel (lfs[c]);
            // Item ids start at 1 because a ComboBox uses 0 for "nothing selected". The selection
            // is made without notification, as only the displayed text matters here.
            box.addItem (texts[c], 1);
            box.setSelectedId (1, juce::dontSendNotification);
            box.setSize (150, 26);
            // A ComboBox passes its text colour on to its inner label. Making it transparent for
            // the first two hides that label's text, so the ink looked for below has to come from
            // another part of the painting.
            if (c < 2)
                box.setColour (juce::ComboBox::textColourId, juce::Colours::transparentBlack);
            for (int r = 0; r < 2; ++r)
            {
                box.setEnabled (r != 1);
                // paintEntireComponent also paints child components, which is needed because a
                // ComboBox shows its text in a child label. It works without putting the box in a
                // window.
                const auto image = sheet.paint (r, c, [&] (juce::Graphics& g) { box.paintEntireComponent (g, false); });
                // The probe is inset by 20 pixels at the left and 6 at the top and bottom, and
                // stops at x 120 of 150, so a frame around the box does not pass for text.
                EXPECT_TRUE (Snapshots::hasInk (image, { 20, 6, 100, 14 }, 60)) << "combo text " << c << " row " << r;
            }
            box.setLookAndFeel (nullptr);
        }
        sheet.write();
    }
    {
        // Popup menus, drawn item by item as the framework does.
        struct Item
        {
            const char* text;
            const char* shortcut;
            bool separator, active, highlighted;
        };
        // Covers a plain, a highlighted, a separator and an inactive entry. There must be exactly
        // five, since the sheet height of 5 x 24 and the drawing loop both count on it, and the
        // probes below rely on the highlighted entry being at index 1 and a normal one at index 4.
        const Item items[] = {
            { "Open Track...", "Ctrl+O", false, true, false },
            { "Save", "Ctrl+S", false, true, true },
            { "", "", true, true, false },
            { "Export Stems", "", false, false, false },
            { "Quit ZORVEL", "", false, true, false },
        };
        CustomMenuLF menu;
        RangeComboLookAndFeel range;
        HitBrowserComboLF hit;
        TimeSigComboLF sig;
        ModalStyleLF modal;
        juce::LookAndFeel* lfs[] = { &menu, &range, &hit, &sig, &modal };
        Sheet sheet ("PopupMenus", 200, 5 * 24, { "menu", "range", "hit browser", "time sig", "modal" }, { "items" });
        for (int c = 0; c < 5; ++c)
        {
            const auto image =
                sheet.paint (0, c,
                             [&] (juce::Graphics& g)
                             {
                                 // The background has the full 200 x 120 of the cell and is drawn
                                 // first, so the items land on top of it. In the item calls the
                                 // two fixed false values mean not ticked and no submenu, and the
                                 // null pointers mean no icon and no text colour of its own.
                                 lfs[c]->drawPopupMenuBackground (g, 200, 120);
                                 for (int i = 0; i < 5; ++i)
                                     lfs[c]->drawPopupMenuItem (g, { 0, i * 24, 200, 24 }, items[i].separator,
                                                                items[i].active, items[i].highlighted, false, false,
                                                                items[i].text, items[i].shortcut, nullptr, nullptr);
                             });
            // Item 1 spans y 24 to 48 and item 4 spans y 96 to 120. Both probes start 6 pixels
            // into their item and are 14 high, so neither touches a neighbouring entry. The
            // separator and the inactive entry are covered by the golden image only.
            EXPECT_TRUE (Snapshots::hasInk (image, { 8, 30, 100, 14 }, 60)) << "highlighted item text " << c;
            EXPECT_TRUE (Snapshots::hasInk (image, { 8, 102, 100, 14 }, 60)) << "item text " << c;
        }
        sheet.write();
    }
    {
        Sheet sheet ("TooltipAndScrollbars", 220, 60, { "tooltip", "bar", "bar hot", "no thumb", "left bar" },
                     { "look" });
        CustomTooltipLF tip;
        ZorvelScrollbarLF bars;
        LeftScrollbarLF left;
        juce::ScrollBar vertical (true), horizontal (false);
        const auto t = sheet.paint (
            0, 0, [&] (juce::Graphics& g) { tip.drawTooltip (g, "Reset grid using detected tempo", 210, 24); });
        EXPECT_TRUE (Snapshots::hasInk (t, { 10, 6, 190, 14 }, 80));
        sheet.paint (0, 1,
                     [&] (juce::Graphics& g)
                     {
                         // Two bars share this cell: the horizontal one takes the top 12 rows and
                         // the vertical one starts at y 14 and ends at 60, the bottom of the cell.
                         // The pair 40, 60 is the start and the length of the thumb, so it covers
                         // x 40 to 100.
                         bars.drawScrollbar (g, horizontal, 0, 0, 220, 12, false, 40, 60, false, false);
                         bars.drawScrollbar (g, vertical, 100, 14, 12, 46, true, 20, 20, false, false);
                     });
        const auto hot = sheet.paint (
            0, 2,
            [&] (juce::Graphics& g) { bars.drawScrollbar (g, horizontal, 0, 0, 220, 12, false, 40, 60, true, false); });
        // x 70 is the middle of a thumb that runs from 40 to 100, and y 6 the middle of the 12
        // pixel high bar.
        EXPECT_GT (hot.getPixelAt (70, 6).getGreen(), 0x20) << "thumb drew";
        // Same bar, same hover flag and same start as the call above, but a thumb of length 0. The
        // pixel at (70, 6) must now be dark, which shows that the brightness measured before came
        // from the thumb and not from the track.
        const auto none = sheet.paint (
            0, 3,
            [&] (juce::Graphics& g) { bars.drawScrollbar (g, horizontal, 0, 0, 220, 12, false, 40, 0, true, false); });
        EXPECT_LT (none.getPixelAt (70, 6).getGreen(), 0x20) << "only the track";
        sheet.paint (0, 4,
                     [&] (juce::Graphics& g)
                     { left.drawScrollbar (g, horizontal, 100, 0, 12, 60, false, 10, 20, true, false); });
        sheet.write();
    }
    // There is nothing to paint here. JUCE viewports take their scroll bar thickness from this
    // value when none has been set, so 0 leaves them without visible bars.
    NoArrowTreeViewLF tree;
    EXPECT_EQ (tree.getDefaultScrollbarWidth(), 0);
}

TEST (Gallery, LabelsKnobsAndFaders)
{
    {
        DiamondLabelLF diamond;
        // A clock that returns the same value on every call freezes whatever is drawn by time.
        // Without it the sparkles could move between runs and the sheet would not match its golden
        // image.
        diamond.clock = [] { return 400.0; };
        Sheet sheet ("DiamondLabelLF", 320, 44, { "sparkles", "no sparkles", "narrow" },
                     { "ZORVEL", "Long song title" });
        const char* titles[] = { "ZORVEL", "The Very Long Name Of A Song" };
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
            {
                juce::Label label ({}, titles[r]);
                label.setFont (getDisplayFont (27.0f, 0.08f));
                label.setLookAndFeel (&diamond);
                // The narrow column uses a 140 pixel label in a 320 pixel cell, so the rest of
                // that cell stays empty and the probe below is limited to the width of the label.
                label.setSize (c == 2 ? 140 : 320, 44);
                diamond.sparklesEnabled = c != 1;
                const auto image = sheet.paint (r, c, [&] (juce::Graphics& g) { diamond.drawLabel (g, label); });
                EXPECT_TRUE (Snapshots::hasInk (image, { 0, 0, label.getWidth(), 44 }, 60)) << titles[r] << " " << c;
                label.setLookAndFeel (nullptr);
            }
        sheet.write();

        // Sparkles add pixels on top of the same lettering; switched off the rest is unchanged.
        juce::Label label ({}, "ZORVEL");
        label.setFont (getDisplayFont (27.0f, 0.08f));
        label.setSize (320, 44);
        // Captures the label by reference, so the size and text changes made further down take
        // effect on the next call. The image stays 320 x 44 whatever the size of the label, which
        // lets the later checks search the whole area for stray pixels.
        const auto draw = [&] (bool sparkles)
        {
            diamond.sparklesEnabled = sparkles;
            auto image = LookAndFeelTestHelpers::blank (320, 44);
            juce::Graphics g (image);
            diamond.drawLabel (g, label);
            return image;
        };
        EXPECT_GT (differingPixels (draw (true), draw (false)), 20);
        // Two drawings without sparkles must be identical. This backs up the check above: if the
        // lettering itself varied from call to call, the difference counted there would prove
        // nothing about sparkles.
        EXPECT_EQ (differingPixels (draw (false), draw (false)), 0);

        // Too narrow or empty: nothing.
        label.setSize (11, 44);
        // Sparkles are switched on here on purpose, so the check covers them as well as the
        // lettering: a label 11 pixels wide must leave no ink anywhere in the image.
        EXPECT_FALSE (Snapshots::hasInk (draw (true), { 0, 0, 320, 44 }, 0));
        // The width is restored first, so the empty text is the only reason left for drawing
        // nothing.
        label.setSize (320, 44);
        label.setText ("", juce::dontSendNotification);
        EXPECT_FALSE (Snapshots::hasInk (draw (true), { 0, 0, 320, 44 }, 0));
    }
    {
        DigitalScreenLF screen;
        HitBrowserDigitalScreenLF hit;
        CustomRotaryKnobLookAndFeel knob;
        StartFaderHorizontalLF fader;
        juce::LookAndFeel* lfs[] = { &screen, &hit, &knob, &fader };
        Sheet sheet ("ValueLabels", 150, 26, { "digital screen", "hit browser", "knob value", "start fader" },
                     { "Bar 12.3", "00:12.345", "Bar (12.3)", "too wide", "disabled" });
        // One text per row, with the fourth far longer than 150 pixels can hold: it must still
        // leave readable ink rather than vanish. The last row has a text of its own and is the one
        // drawn disabled.
        const char* texts[] = { "Bar 12.3", "00:12.345", "Bar (12.3)", "A READ-OUT FAR TOO WIDE TO FIT", "Bar 4.2" };
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 5; ++r)
            {
                juce::Label label ({}, texts[r]);
                label.setFont (ZorvelFonts::sans (16.0f, true));
                label.setColour (juce::Label::textColourId, Palette::accentBright);
                label.setColour (juce::Label::outlineColourId, Palette::accent);
                label.setJustificationType (juce::Justification::centred);
                label.setSize (150, 26);
                label.setEnabled (r != 4);
                label.setLookAndFeel (lfs[c]);
                const auto image = sheet.paint (r, c, [&] (juce::Graphics& g) { lfs[c]->drawLabel (g, label); });
                // The probe leaves out 10 pixels at each side and 6 at the top and bottom, so an
                // outline along the edge of the label is not mistaken for its text.
                EXPECT_TRUE (Snapshots::hasInk (image, { 10, 6, 130, 14 }, 40)) << texts[r] << " " << c;
                label.setLookAndFeel (nullptr);
            }
        sheet.write();
    }
    {
        CustomRotaryKnobLookAndFeel knob;
        Sheet sheet ("CustomRotaryKnobLookAndFeel", 64, 78, { "min", "quarter", "middle", "max" },
                     { "GAIN", "Pan", "disabled" });
        // The slider range is 0 to 1, so these values are also the share of the knob's travel:
        // both ends, a quarter and the middle.
        const double values[] = { 0.0, 0.25, 0.5, 1.0 };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
            {
                juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
                // The disabled row uses the same name as the first row, so those two differ only
                // in the enabled state, while the middle row shows a name in mixed case.
                slider.setName (r == 1 ? "Pan" : "GAIN");
                slider.setLookAndFeel (&knob);
                slider.setRange (0.0, 1.0);
                slider.setValue (values[c], juce::dontSendNotification);
                slider.setColour (juce::Slider::rotarySliderFillColourId, Palette::accentBright);
                slider.setEnabled (r != 2);
                slider.setSize (64, 78);
                const auto image =
                    sheet.paint (r, c, [&] (juce::Graphics& g) { slider.paintEntireComponent (g, false); });
                // Looks only at the top 12 rows of the 78 pixel high slider, where the caption is
                // expected, and skips 10 pixels at each side.
                EXPECT_TRUE (Snapshots::hasInk (image, { 10, 0, 44, 12 }, 60)) << "caption";
                slider.setLookAndFeel (nullptr);
            }
        sheet.write();
    }
    {
        CustomFaderLookAndFeel lane;
        StartFaderHorizontalLF start;
        ModalStyleLF modal;
        Sheet sheet ("Faders", 300, 120, { "lane -1..1", "lane 0..1", "start fader", "modal slider" },
                     { "low", "high" });
        for (int r = 0; r < 2; ++r)
        {
            for (int c = 0; c < 4; ++c)
            {
                const bool vertical = c < 2;
                juce::Slider slider (vertical ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal,
                                     c == 2 ? juce::Slider::TextBoxRight : juce::Slider::NoTextBox);
                // A conditional expression needs one common type, and two different look-and-feel
                // classes do not convert to each other. The casts make the results base pointers,
                // to which the last branch then converts by itself.
                juce::LookAndFeel* lf = c < 2 ? static_cast<juce::LookAndFeel*> (&lane)
                    : c == 2                  ? static_cast<juce::LookAndFeel*> (&start)
                                              : &modal;
                slider.setLookAndFeel (lf);
                // The range has to come before the value, because setValue limits the value to the
                // current range. A new JUCE slider runs from 0 to 10, so setting -0.6 first would
                // leave it at 0.
                slider.setRange (c == 0 ? -1.0 : 0.0, 1.0);
                // The low values sit at the same height in both lanes: -0.6 in a range of -1 to 1
                // is (-0.6 + 1) / 2 = 0.2 of the travel, the same as 0.2 in a range of 0 to 1. The
                // high value is 0.8 everywhere, which is 0.9 of the travel in the first lane.
                slider.setValue (r == 0 ? (c == 0 ? -0.6 : 0.2) : 0.8, juce::dontSendNotification);
                slider.setColour (juce::Slider::thumbColourId, Palette::accentBright);
                slider.setSize (vertical ? 40 : 300, vertical ? 120 : 40);
                const auto image =
                    sheet.paint (r, c, [&] (juce::Graphics& g) { slider.paintEntireComponent (g, false); });
                EXPECT_TRUE (Snapshots::hasInk (image, { 0, 0, slider.getWidth(), slider.getHeight() }, 60));
                if (c == 2)
                {
                    // The check on the whole slider would already be met by the track or the
                    // thumb, so the start fader gets a second one at its right end, x 230 to 290
                    // of 300, where the value is shown.
                    EXPECT_TRUE (Snapshots::hasInk (image, { 230, 12, 60, 16 }, 60)) << "value box text";
                }
                slider.setLookAndFeel (nullptr);
            }
        }
        sheet.write();
    }
    {
        ModalStyleLF modal;
        Sheet sheet ("ModalStyleLF_toggles", 180, 24, { "off", "on" }, { "normal", "hover", "disabled" });
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
            {
                juce::ToggleButton toggle ("Show sparkles");
                toggle.setLookAndFeel (&modal);
                toggle.setSize (180, 24);
                toggle.setToggleState (c == 1, juce::dontSendNotification);
                toggle.setEnabled (r != 2);
                // Hover is passed as an argument and not set on the toggle. The probe below starts
                // at x 30, so a tick box at the left end does not count as text.
                const auto image =
                    sheet.paint (r, c, [&] (juce::Graphics& g) { modal.drawToggleButton (g, toggle, r == 1, false); });
                EXPECT_TRUE (Snapshots::hasInk (image, { 30, 4, 140, 16 }, 60));
                toggle.setLookAndFeel (nullptr);
            }
        sheet.write();
    }
}

TEST (Gallery, Widgets)
{
    {
        Sheet sheet ("FlStyleBpmBox_LedDisplayBox", 100, 26, { "tempo box", "LED read-out" },
                     { "normal", "hover", "disabled" });
        FlStyleBpmBox box;
        box.setSize (100, 26);
        LedDisplayBox led;
        led.setSize (100, 26);
        led.setText ("KICK");
        // The drawing methods are called on a plain object of the interface, so what is painted is
        // the default look of the box and no look-and-feel has to be installed.
        FlStyleBpmBox::LookAndFeelMethods boxDrawing;
        for (int r = 0; r < 3; ++r)
        {
            box.setEnabled (r != 2);
            led.setEnabled (r != 2);
            // Only the tempo box is told about hover; the LED read-out gets no such flag, so its
            // normal and hover rows are painted from the same state.
            const auto a = sheet.paint (r, 0, [&] (juce::Graphics& g) { boxDrawing.drawBpmBox (g, box, r == 1); });
            const auto b = sheet.paint (r, 1, [&] (juce::Graphics& g) { led.paintEntireComponent (g, false); });
            EXPECT_TRUE (Snapshots::hasInk (a, { 20, 5, 60, 16 }, 40)) << "120.00";
            EXPECT_TRUE (Snapshots::hasInk (b, { 20, 5, 60, 16 }, 40)) << "KICK";
        }
        sheet.write();
    }
    {
        Sheet sheet ("MediaButton", 40, 30, { "play", "stop", "record", "metronome", "loop" },
                     { "normal", "hover", "pressed", "lit", "lit pressed", "disabled" });
        MediaButtonStyleLF style;
        for (int c = 0; c < 5; ++c)
        {
            // The column number is passed as the button type, so the column names of the sheet
            // have to stay in the order of the types, 0 to 4.
            MediaButton button (c);
            button.setLookAndFeel (&style);
            button.setSize (40, 30);
            for (int r = 0; r < 6; ++r)
            {
                // Rows 3 and 4 are both lit, and row 4 is also drawn pressed through the flag
                // passed to paintButton, so the sheet shows the two effects apart and together.
                button.lit = r == 3 || r == 4;
                button.setEnabled (r != 5);
                const auto image =
                    sheet.paint (r, c, [&] (juce::Graphics& g) { button.paintButton (g, r == 1, r == 2 || r == 4); });
                // The icon sits in the middle: at least one clearly bright (or, disabled, clearly non-black) pixel.
                int bright = 0;
                // The search covers x 12 to 27 and y 8 to 21, which is 16 x 14 pixels in the
                // middle of the 40 x 30 button, away from its border.
                for (int y = 8; y < 22; ++y)
                    for (int x = 12; x < 28; ++x)
                    {
                        const auto px = image.getPixelAt (x, y);
                        // Disabled icons are nearly black on the dark body: any change of the fill counts.
                        if (r == 5 ? px != juce::Colour (0xff050608) : px.getBrightness() > 0.45f)
                            ++bright;
                    }
                EXPECT_GT (bright, 3) << "icon of type " << c << " row " << r;
            }
            button.setLookAndFeel (nullptr);
        }
        sheet.write();

        // A held button draws its icon one pixel lower.
        MediaButton stop (1);
        stop.setSize (40, 30);
        auto up = LookAndFeelTestHelpers::blank (40, 30), down = LookAndFeelTestHelpers::blank (40, 30);
        {
            juce::Graphics g (up);
            stop.drawIcon (g, { 0.0f, 0.0f, 40.0f, 30.0f }, false, juce::Colours::white);
        }
        {
            juce::Graphics g (down);
            stop.drawIcon (g, { 0.0f, 0.0f, 40.0f, 30.0f }, true, juce::Colours::white);
        }
        // The stop icon is drawn alone on a blank image. At (20, 10) it is solid white when up and
        // no longer white when held, while (20, 20) is still white: the icon has moved down and
        // not merely vanished or changed colour.
        EXPECT_EQ (up.getPixelAt (20, 10), juce::Colours::white);
        EXPECT_NE (down.getPixelAt (20, 10), juce::Colours::white);
        EXPECT_EQ (down.getPixelAt (20, 20), juce::Colours::white);
    }
    {
        Sheet sheet ("ShimmerTintButton", 160, 32, { "green", "red" },
                     { "normal", "hover", "pressed", "sweep", "disabled" });
        ShimmerTintButton::TintPalette red;
        red.fill = juce::Colour (0xff300b0e);
        red.fillHover = juce::Colour (0xff54141a);
        red.fillDown = juce::Colour (0xff1b0608);
        red.outline = juce::Colour (0xffe52b3b).withAlpha (0.6f);
        red.outlineHover = juce::Colour (0xffff4d5e);
        red.highlight = juce::Colour (0xffff707d);
        red.text = juce::Colour (0xffffb0b8);
        red.textHover = juce::Colour (0xffffecf0);
        red.shimmer = juce::Colour (0xffff707d);
        const ShimmerTintButton::TintPalette palettes[] = { ShimmerTintButton::greenPalette(), red };
        ShimmerTintButton::LookAndFeelMethods drawing;
        for (int c = 0; c < 2; ++c)
        {
            ShimmerTintButton button (c == 0 ? "Contact Support" : "Dismiss", palettes[c], 14.0f);
            button.setSize (160, 32);
            for (int r = 0; r < 5; ++r)
            {
                // The animation values are set directly, so each row is one fixed frame and does
                // not depend on a running timer. Hover is expressed through hoverAmount alone, as
                // the hover argument is false in every call. The sweep row has full hover and the
                // band at 0.5; the other rows use a phase of -1.
                button.hoverAmount = (r == 1 || r == 3) ? 1.0f : 0.0f;
                button.shimmerPhase = r == 3 ? 0.5f : -1.0f;
                button.setEnabled (r != 4);
                const auto image = sheet.paint (
                    r, c, [&] (juce::Graphics& g) { drawing.drawShimmerTintButton (g, button, false, r == 2); });
                EXPECT_TRUE (Snapshots::hasInk (image, { 20, 8, 120, 18 }, 60)) << "text";
                if (r == 3)
                {
                    // (80, 16) is the centre of the 160 x 32 button.
                    EXPECT_GT (image.getPixelAt (80, 16).getBrightness(), 0.5f)
                        << "the band is in the middle at phase 0.5";
                }
            }
        }
        sheet.write();
    }
}
