// PNG snapshots of the editor on every screen at the minimum size, written to
// build/<tree>/snapshots/editor/. Painting into an image needs no display.
#include "editor/TessikAudioProcessorEditor.h"
#include "editor/paint/EditorPainter.h"
#include "support/FakeEditorServices.h"
#include "support/Snapshots.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
// One row of a screen table. The three numbers pass through screenFromInt(), tabFromInt() and
// subTabFromInt() before they reach the model; name goes into the picture's name, so two rows must
// not share one.
struct Screen
{
    int viewState, tab, subTab;
    const char* name;
};
}

// One editor walks through all the rows, so whatever a row leaves behind is still there for the
// next. That is why each pass sets screen, tab and sub-tab, even where the screen shows no tabs.
TEST (EditorSnapshots, EveryScreenAtTheMinimumSize)
{
    TestSandbox sandbox;
    // Home moves to the sandbox before the processor and the editor are built, so anything they
    // look up there during construction already lands in it. Locals are destroyed in reverse
    // order, so the sandbox also outlives both.
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    editor.getModel().track.loadedFile = sandbox.file ("Some Song.wav");

    const Screen screens[] = {
        { 0, 0, 0, "0-drop" },
        { 1, 0, 0, "1-mode" },
        { 2, 0, 0, "2-start" },
        { 3, 0, 0, "3-analysing" },
        { 4, 0, 0, "4-summary" },
        { 4, 1, 0, "4-drum-editor" },
        { 4, 1, 1, "4-instrumental-midi" },
        { 4, 2, 0, "4-sample-extractor" },
    };
    for (auto& s : screens)
    {
        SCOPED_TRACE (s.name);
        editor.getModel().setScreen (screenFromInt (s.viewState));
        editor.getModel().setTab (tabFromInt (s.tab));
        editor.getModel().setSubTab (subTabFromInt (s.subTab));
        editor.setDisplayedProgress (0.42f);
        // Comes after the model setters, because the controls are brought in line with the state
        // those calls leave.
        editor.updateControlsForState();

        // A scale of 1.0 gives one pixel per layout unit, so the layout's rectangles serve
        // directly as regions of the image.
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        // ASSERT rather than EXPECT: with another size the region checks below would look in the
        // wrong places.
        ASSERT_EQ (image.getWidth(), 1000);
        ASSERT_EQ (image.getHeight(), 650);
        EXPECT_NE (Snapshots::write ("editor", s.name, image), juce::File());

        const auto& l = editor.currentLayout();
        EXPECT_TRUE (Snapshots::hasInk (image, l.logoBox.toNearestInt())) << "wordmark";
        EXPECT_TRUE (Snapshots::hasInk (image, l.menuButtons[0])) << "menu";
        if (s.viewState == 0)
        {
            // reduced (2) takes 2 pixels off each side, so an outline within that margin does not
            // count as ink; the caption has to be drawn.
            EXPECT_TRUE (Snapshots::hasInk (image, l.browseFilesButton.reduced (2)));
        }
        if (s.viewState != 0)
        {
            EXPECT_TRUE (Snapshots::hasInk (image, l.timeDisplay.reduced (3)));
        }
        if (s.viewState == 4)
        {
            EXPECT_TRUE (Snapshots::hasInk (image, l.tabButtons[(size_t) s.tab].reduced (3)));
        }
    }
}

TEST (EditorSnapshots, TheSummaryAtTheLargestOfferedSize)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    editor.setSize (1575, 1125);
    editor.getModel().setScreen (EditorScreen::results);
    editor.updateControlsForState();
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getWidth(), 1575);
    EXPECT_NE (Snapshots::write ("editor", "4-summary-1575x1125", image), juce::File());
    EXPECT_TRUE (Snapshots::hasInk (image, editor.currentLayout().stemButtons[3].reduced (3)));
}

TEST (EditorSnapshots, TheWelcomePageNamesTheFormatsAboveTheLibraryAtEverySize)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    for (auto size : { juce::Point<int> (1000, 650), juce::Point<int> (1575, 1125) })
    {
        SCOPED_TRACE (size.toString());
        editor.setSize (size.x, size.y);
        editor.getModel().setScreen (EditorScreen::drop);
        editor.updateControlsForState();
        const auto& l = editor.currentLayout();

        // Just these two rectangles are filled in and the rest keeps its defaults, so
        // supportedFormatsBox() has to manage with them.
        EditorPaintState s;
        s.content = l.content;
        s.libraryPanel = l.libraryPanel;
        const auto box = EditorPainter::supportedFormatsBox (s);
        EXPECT_TRUE (l.content.contains (box));
        EXPECT_LE (box.getBottom(), l.libraryPanel.getY());   // not under the tables or their scroll bars
        EXPECT_FALSE (box.intersects (l.isolatedDrumsTable));
        EXPECT_FALSE (box.intersects (l.browseFilesButton));

        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        // Drops the left third and 5 pixels at top and bottom: of a box 300 wide, the part from
        // 100 on is searched. Text that stops short in the first third fails.
        EXPECT_TRUE (Snapshots::hasInk (image, box.withTrimmedLeft (box.getWidth() / 3).reduced (0, 5), 50));
    }
}

// Golden images of every screen and tab, at the smallest size and at the largest the settings
// offer. The fakes freeze the clock and seed the starfield, so the pictures repeat.
TEST (EditorSnapshots, GoldenImagesOfEveryScreenAtTheSmallestAndTheLargestSize)
{
    TestSandbox sandbox;
    sandbox.useAsHome();
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    TessikAudioProcessorEditor editor (processor, fakes.services());
    editor.getModel().track.loadedFile = sandbox.file ("Some Song.wav");

    const Screen screens[] = {
        { 0, 0, 0, "0-drop" },
        { 1, 0, 0, "1-mode" },
        { 2, 0, 0, "2-start" },
        { 3, 0, 0, "3-analysing" },
        { 4, 0, 0, "4-summary" },
        { 4, 1, 0, "4-drum-editor" },
        { 4, 1, 1, "4-instrumental-midi" },
        { 4, 2, 0, "4-sample-extractor" },
    };
    for (auto size : { juce::Point<int> (1000, 650), juce::Point<int> (1575, 1125) })
    {
        editor.setSize (size.x, size.y);
        for (auto& s : screens)
        {
            // The size is part of the name, as in "0-drop-1000x650", so each screen has a separate
            // golden image per size.
            const auto name = juce::String (s.name) + "-" + juce::String (size.x) + "x" + juce::String (size.y);
            SCOPED_TRACE (name);
            editor.getModel().setScreen (screenFromInt (s.viewState));
            editor.getModel().setTab (tabFromInt (s.tab));
            editor.getModel().setSubTab (subTabFromInt (s.subTab));
            editor.setDisplayedProgress (0.42f);
            editor.updateControlsForState();
            const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
            ASSERT_EQ (image.getWidth(), size.x);
            // The result is a string, so a mismatch prints what matchGolden() reported. EXPECT
            // lets the loop go on, and one run lists every picture that differs among the sixteen.
            EXPECT_EQ (Snapshots::matchGolden ("editor", name, image), juce::String());
        }
    }
}
