#include "LaneTestSupport.h"
#include "drumeditor/ui/DrumEditorComponent.h"

using namespace LaneTest;

// Runs clean under AddressSanitizer: the hits replaced during a drag must not be indexed
// with the old grab, and a lane without a body must not turn the mouse into times.

TEST (LaneDragSafety, UndoInTheMiddleOfADragThenDragAndRelease)
{
    DrumEditorComponent editor;
    editor.setBounds (0, 0, 1200, 900);
    editor.setTempoInfo (120.0, 60.0, 0.0, nullptr);
    auto& kick = editor.lane (LaneOrder::Kick);
    kick.setHits ({ 0.5, 1.0, 1.5, 2.0, 2.5, 3.0 });

    // Delete two hits so that undo can bring back a shorter-indexed state.
    press (kick, 0.51, right());
    press (kick, 1.01, right());
    ASSERT_EQ (kick.model.hits.size(), 4);

    press (kick, 3.01);   // grab the last hit (index 3)
    ASSERT_EQ (kick.model.grabbedHit, 3);
    dragTo (kick, 3.3);
    editor.undo();   // Ctrl+Z while the button is still down
    EXPECT_EQ (kick.model.grabbedHit, -1);
    const auto restored = kick.model.hits;
    dragTo (kick, 3.6);
    EXPECT_EQ (kick.model.hits, restored) << "no hit moved after the undo";
    editor.redo();   // and Ctrl+Y, still dragging
    const auto redone = kick.model.hits;
    dragTo (kick, 0.1);
    release (kick, 0.1);
    EXPECT_EQ (kick.model.hits, redone) << "no hit moved or added after the redo";
    EXPECT_TRUE (allFinite (kick.model.hits));

    // The same with reset, setHits and a restore of saved hits.
    const std::function<void()> replacements[] = {
        [&] { editor.resetEditor(); },
        [&] { kick.setHits ({ 1.0 }); },
        [&] { kick.replaceHits ({}); },
    };
    for (const auto& replace : replacements)
    {
        kick.setHits ({ 0.5, 1.0, 1.5, 2.0, 2.5, 3.0 });
        press (kick, 3.01);
        ASSERT_GE (kick.model.grabbedHit, 0);
        replace();
        const auto after = kick.model.hits;
        dragTo (kick, 3.4);
        release (kick, 3.4);
        EXPECT_EQ (kick.model.hits, after);
        EXPECT_TRUE (allFinite (kick.model.hits));
    }
}

TEST (LaneDragSafety, APressOnAZeroWidthLaneAddsNothing)
{
    for (int width : { 0, 100, 170, 176 })
    {
        TrackLaneComponent lane ("KICK");
        int beforeEdits = 0, thresholds = 0, wheels = 0;
        lane.onBeforeEdit = [&] { ++beforeEdits; };
        lane.onThresholdChanged = [&] (float) { ++thresholds; };
        lane.onWheel = [&] (double, float, float) { ++wheels; };
        lane.setBounds (0, 0, width, 200);
        lane.setOnsetEnvelope ({ 0.1, 0.5, 0.2 });
        lane.setHits ({ 0.5 });

        for (float x : { 0.0f, 168.0f, 170.0f, 500.0f })
            for (float y : { 132.0f, 150.0f, 170.0f })
            {
                lane.mouseDown (mouse (lane, x, y, left()));
                lane.mouseDrag (mouse (lane, x + 30.0f, y - 60.0f, left(), true));
                lane.mouseUp (mouse (lane, x + 30.0f, y - 60.0f, {}));
                lane.mouseWheelMove (mouse (lane, x, y, {}),
                                     juce::MouseWheelDetails{ 0.0f, 0.5f, false, false, false });
            }
        EXPECT_EQ (lane.model.hits.size(), 1) << width;
        EXPECT_EQ (beforeEdits, 0) << width;
        EXPECT_EQ (thresholds, 0) << width;
        EXPECT_EQ (wheels, 0) << width;
        EXPECT_TRUE (allFinite (lane.model.hits));
        EXPECT_TRUE (std::isfinite (lane.model.threshold));

        // Painting a lane without a body draws the header only and still makes an image.
        juce::Image image (juce::Image::ARGB, juce::jmax (1, width), 200, true);
        juce::Graphics g (image);
        lane.paint (g);
        EXPECT_EQ (lane.imageRebuilds(), 1);
        EXPECT_TRUE (std::isfinite (lane.model.visibleEnvelopeMax));
    }
}

TEST (LaneDragSafety, AZeroHeightLaneTakesNoInput)
{
    TrackLaneComponent lane ("SNARE");
    lane.setBounds (0, 0, 1000, 10);
    lane.setHits ({ 0.5 });
    int beforeEdits = 0;
    lane.onBeforeEdit = [&] { ++beforeEdits; };
    for (float y : { 0.0f, 5.0f, 9.0f })
    {
        lane.mouseDown (mouse (lane, 500.0f, y, left()));
        lane.mouseUp (mouse (lane, 500.0f, y, {}));
    }
    EXPECT_EQ (lane.model.hits.size(), 1);
    EXPECT_EQ (beforeEdits, 0);
}
