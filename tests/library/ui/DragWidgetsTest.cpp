/*
 * Tests the widgets that drag files out of the window and the actions behind the library menu.
 * Mouse events are built by hand and passed straight to the widgets, and a fake drag service
 * records which files would have been dragged. The menu test swaps real work for callbacks that
 * log their names, then checks the order of calls, the folders revealed and the storage message.
 */
#include "support/FakeEditorServices.h"
#include "support/Snapshots.h"
#include "support/TestSandbox.h"
#include "library/ui/LibraryMenuActions.h"
#include "library/ui/DragDrawableButton.h"
#include "library/ui/DragExportButton.h"
#include "library/ui/DragTargetLabel.h"
#include "library/ui/LibraryMenu.h"
#include <gtest/gtest.h>

namespace
{
// Joins a component with a drag container, so that a widget added to it finds a container among
// its parents.
struct Container : juce::Component, juce::DragAndDropContainer
{
};

juce::MouseEvent mouse (juce::Component& c, juce::Point<float> pos, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    // The press position is fixed at (2, 2), so the distance dragged is measured from there
    // whatever pos says. The last argument tells the widget whether the mouse moved enough to
    // count as a drag.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pos,
                             juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0, &c, &c, now, { 2.0f, 2.0f }, now,
                             1, dragged);
}

// Sends the drag events and then the release, but no mouseDown. A second press can therefore start
// a drag only if the widget resets its state in mouseUp. The first move is at x = 20, already 18
// pixels from the press position.
void press (juce::Component& c, int moves)
{
    for (int i = 0; i < moves; ++i)
        c.mouseDrag (mouse (c, { 20.0f + i * 5, 2.0f }, true));
    c.mouseUp (mouse (c, { 40.0f, 2.0f }, moves > 0));
}
}

TEST (DragWidgets, DrawableButtonStartsOneDragPerPressAndNoneForAClick)
{
    DragDrawableButton button ("drag", juce::DrawableButton::ImageFitted);
    button.setBounds (0, 0, 40, 20);
    int starts = 0;
    button.onDragStart = [&] (const juce::MouseEvent&) { ++starts; };
    button.mouseDrag (mouse (button, { 2.0f, 2.0f }, false));   // a click that did not move
    button.mouseUp (mouse (button, { 2.0f, 2.0f }, false));
    EXPECT_EQ (starts, 0);
    press (button, 6);
    EXPECT_EQ (starts, 1);
    press (button, 3);
    EXPECT_EQ (starts, 2);
}

TEST (DragWidgets, ExportButtonDragsOneFileOnlyInsideAContainer)
{
    // The fake is declared before the button that points to its drag service, so it is destroyed
    // after it. The container does not own the button either; it only becomes its parent.
    FakeEditorServices fake;
    Container container;
    DragExportButton button ("export");
    button.setDragService (&fake.drag);
    button.setBounds (0, 0, 40, 20);
    int asks = 0;
    juce::String path;
    // Captures path by reference, so a later assignment changes what the next press is given.
    button.getDragFilePath = [&]
    {
        ++asks;
        return path;
    };

    press (button, 4);   // no container: asked (the press started), but nothing dragged
    EXPECT_TRUE (fake.drag.drags.empty());

    container.addAndMakeVisible (button);
    press (button, 4);   // empty path: no drag, and the same press does not try again
    // Two presses of four moves each give 2 asks and not 8, since a press asks once.
    EXPECT_EQ (asks, 2);
    EXPECT_TRUE (fake.drag.drags.empty());

    path = "/tmp/x.wav";
    press (button, 4);
    ASSERT_EQ (fake.drag.drags.size(), 1u);
    EXPECT_EQ (fake.drag.drags[0], juce::StringArray{ "/tmp/x.wav" });
}

TEST (DragWidgets, TargetLabelPrefersTheFileListEvenWhenEmpty)
{
    FakeEditorServices fake;
    Container container;
    DragTargetLabel label ("lane", "KICK");
    label.setDragService (&fake.drag);
    label.setBounds (0, 0, 80, 20);
    bool listAsked = false, pathAsked = false;
    label.getDragFiles = [&]
    {
        listAsked = true;
        return juce::StringArray();
    };
    label.getDragFilePath = [&]
    {
        pathAsked = true;
        return juce::String ("/tmp/kick.mid");
    };

    press (label, 3);
    EXPECT_FALSE (listAsked);   // outside a container nothing is asked
    container.addAndMakeVisible (label);
    press (label, 3);
    // An empty list is a final answer: the label does not go on to ask for the single path.
    EXPECT_TRUE (listAsked);
    EXPECT_FALSE (pathAsked);
    EXPECT_TRUE (fake.drag.drags.empty());

    // Only a missing list callback makes the label use the path callback.
    label.getDragFiles = nullptr;
    press (label, 3);
    ASSERT_EQ (fake.drag.drags.size(), 1u);
    EXPECT_EQ (fake.drag.drags[0], juce::StringArray{ "/tmp/kick.mid" });

    // The image matches the label's bounds, so rows 0 and 19 are its top and bottom edges.
    // Painting straight into it needs no window.
    juce::Image image (juce::Image::ARGB, 80, 20, true);
    juce::Graphics g (image);
    label.paintEntireComponent (g, true);
    EXPECT_EQ (image.getPixelAt (40, 0), juce::Colour (0xff020203));    // top bevel line
    EXPECT_EQ (image.getPixelAt (40, 19), juce::Colour (0xff2a2d35));   // bottom bevel line
    EXPECT_TRUE (Snapshots::hasInk (image, { 20, 4, 40, 12 }));         // the lane name
    Snapshots::write ("library", "drag_target_label", image.rescaled (320, 80));
}

TEST (LibraryMenu, EntriesAndResults)
{
    TestSandbox box;
    FakeEditorServices fake;
    const auto root = box.file ("ZORVEL_Library");
    bool pathFile = false;
    std::vector<juce::String> calls;
    // The ensure callback really creates Full_Mixes as well as logging its call, so the test can
    // see on disk that a command ran it.
    LibraryMenuActions actions (fake.dialogs, fake.revealer,
                                { [&] { return root; },
                                  [&]
                                  {
                                      root.getChildFile ("Full_Mixes").createDirectory();
                                      calls.push_back ("ensure");
                                      return root;
                                  },
                                  [&] (bool full) { calls.push_back (full ? "rescan full" : "rescan"); },
                                  [&] { calls.push_back ("choose"); }, [&] { calls.push_back ("reset"); },
                                  [&] (bool high) { calls.push_back (high ? "high" : "low"); },
                                  [&] { return pathFile; } });

    const auto resetEnabled = [&]
    {
        for (auto& e : actions.entries())
            if (e.id == (int) LibraryMenuCommand::resetFolder)
                return e.enabled;
        // A missing entry counts as enabled, so the first check below fails instead of passing by
        // accident.
        return true;
    };
    EXPECT_FALSE (resetEnabled());
    pathFile = true;
    EXPECT_TRUE (resetEnabled());
    const auto menu = LibraryMenu::build (actions, nullptr);
    EXPECT_EQ (menu.getNumItems(), 7);   // 5 items and 2 submenus (separators are not counted)

    actions.handleLibraryMenuResult (0);
    EXPECT_EQ (calls, std::vector<juce::String>{ "ensure" });   // dismissed: folders still made
    // Removing the folder shows that the next command makes the folders anew rather than relying
    // on an earlier call.
    root.getChildFile ("Full_Mixes").deleteRecursively();
    actions.handleLibraryMenuResult ((int) LibraryMenuCommand::openFullMixes);
    EXPECT_TRUE (root.getChildFile ("Full_Mixes").isDirectory());
    EXPECT_EQ (fake.revealer.revealed.getLast(), root.getChildFile ("Full_Mixes"));
    actions.handleLibraryMenuResult ((int) LibraryMenuCommand::openMetronome);
    EXPECT_EQ (fake.revealer.revealed.getLast(), root.getChildFile ("Metronome"));
    actions.handleLibraryMenuResult ((int) LibraryMenuCommand::rescan);
    actions.handleLibraryMenuResult ((int) LibraryMenuCommand::lowClick);
    EXPECT_EQ (calls.back(), "low");
    // Each command ensures the folders first, so the log ends with rescan full, ensure, low, and
    // the rescan is third from the end.
    EXPECT_EQ (calls[calls.size() - 3], "rescan full");

    // Three files of 1048576 bytes each make exactly the 3.0 MB expected in the message.
    for (int i = 0; i < 3; ++i)
        root.getChildFile ("Full_Mixes/f" + juce::String (i))
            .replaceWithData (juce::HeapBlock<char> (1048576, true), 1048576);
    actions.handleLibraryMenuResult ((int) LibraryMenuCommand::storageSize);
    // The size is reported later through the message loop, so the loop is run in 10 ms steps until
    // a dialog shows, for about 2 s at most.
    for (int i = 0; i < 200 && fake.dialogs.shown.empty(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    ASSERT_EQ (fake.dialogs.shown.size(), 1u);
    EXPECT_EQ (fake.dialogs.shown[0].title, "ZORVEL Library Storage");
    EXPECT_EQ (fake.dialogs.shown[0].message,
               "Location: " + root.getFullPathName() + "\nTotal Files: 3\nTotal Size on Disk: 3.0 MB");
}
