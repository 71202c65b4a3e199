/*
 * Drives mouse events into a lane's name label and export button and checks what leaves the
 * editor. The fake drag service records each list of files instead of starting a system drag, and
 * the sandbox supplies the folder for the MIDI file. The lane must sit in a drag container and
 * have its drag output set before the first movement.
 */
#include "LaneTestSupport.h"
#include "support/FakeEditorServices.h"
#include "support/TestSandbox.h"

using namespace LaneTest;

namespace
{
// External drags start only inside the editor, which is the drag container.
struct DragHost : juce::Component, juce::DragAndDropContainer
{
};
}

TEST (LaneDragOut, DraggingTheNameCarriesTheLaneMidiFileOut)
{
    TestSandbox box;
    FakeEditorServices fakes;
    DragHost host;
    TrackLaneComponent lane ("KICK");
    host.addAndMakeVisible (lane);
    prepare (lane);
    lane.resized();
    lane.setDragOutput (&fakes.drag, box.root());
    lane.setHits ({ 0.5, 1.0 });

    auto& label = lane.nameLabel;
    label.mouseDown (mouse (label, 10.0f, 10.0f, left()));
    label.mouseDrag (mouse (label, 40.0f, 12.0f, left(), true));
    label.mouseDrag (mouse (label, 60.0f, 14.0f, left(), true));   // once per press
    label.mouseUp (mouse (label, 60.0f, 14.0f, {}));
    // Two movements were sent in one press, so a count of 1 proves the second started nothing.
    ASSERT_EQ (fakes.drag.drags.size(), 1u);
    ASSERT_EQ (fakes.drag.drags[0].size(), 1);
    const juce::File file (fakes.drag.drags[0][0]);
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getFileName(), "KICK - Project.mid");

    // Nothing in view: no file, no drag.
    lane.setHits ({ 30.0 });
    label.mouseUp (mouse (label, 10.0f, 10.0f, {}));
    label.mouseDrag (mouse (label, 40.0f, 12.0f, left(), true));
    // The count still includes the drag from the first half of the test.
    EXPECT_EQ (fakes.drag.drags.size(), 1u);

    // The export button reports its first drag movement once per press.
    int exports = 0;
    lane.onExportDrag = [&] (const juce::MouseEvent&) { ++exports; };
    auto& exp = lane.exportButton;
    exp.mouseDrag (mouse (exp, 30.0f, 5.0f, left(), true));
    exp.mouseDrag (mouse (exp, 40.0f, 5.0f, left(), true));
    EXPECT_EQ (exports, 1);
}

TEST (LaneDragOut, TheShakerNameStartsNoFileDrag)
{
    TestSandbox box;
    FakeEditorServices fakes;
    DragHost host;
    TrackLaneComponent lane ("SHAKER");
    host.addAndMakeVisible (lane);
    prepare (lane);
    lane.resized();
    lane.setDragOutput (&fakes.drag, box.root());
    // The hit gives the lane something to export, so an empty drag list can only come from the
    // lane being the shaker.
    lane.setHits ({ 0.5 });
    lane.nameLabel.mouseDown (mouse (lane.nameLabel, 10.0f, 10.0f, left()));
    lane.nameLabel.mouseDrag (mouse (lane.nameLabel, 40.0f, 12.0f, left(), true));
    EXPECT_TRUE (fakes.drag.drags.empty());
    // The label must stay enabled: the drag is refused without switching the name off.
    EXPECT_TRUE (lane.nameLabel.isEnabled());
}
