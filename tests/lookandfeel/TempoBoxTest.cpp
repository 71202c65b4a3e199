/*
 * Drives the tempo box and the LED display by calling their handlers directly and reading their
 * fields. In the tempo box a press picks a step from the digit under the mouse, later drags
 * compute the value from the press position and the value held then, and a double-click opens a
 * text editor that is either committed or discarded. The fixture counts the callbacks, since when
 * the owner is told matters as much as the value. The LED tests count repaints and check that
 * drawing goes through the look-and-feel.
 */
#include <gtest/gtest.h>
#include "LookAndFeelTestHelpers.h"
#include "lookandfeel/widgets/FlStyleBpmBox.h"
#include "lookandfeel/widgets/LedDisplayBox.h"
#include "support/Snapshots.h"

using namespace LookAndFeelTestHelpers;

namespace
{
// x of the centre of character i of the value text in a box of that width.
int centreOfCharacter (const juce::String& text, int boxWidth, int index)
{
    const auto font = FlStyleBpmBox::valueFont();
    // Starts at the left edge of the centred text and adds the widths before the wanted character,
    // each cut to whole pixels. Aiming at the middle of the character leaves half its width to
    // absorb the rounding.
    int x = (boxWidth - (int) font.getStringWidthFloat (text)) / 2;
    for (int i = 0; i < index; ++i)
        x += (int) font.getStringWidthFloat (juce::String::charToString (text[i]));
    return x + (int) font.getStringWidthFloat (juce::String::charToString (text[index])) / 2;
}

// GoogleTest builds a new fixture for each test, so the box and both counters start fresh.
struct TempoBox : public ::testing::Test
{
    TempoBox()
    {
        box.setBounds (0, 0, 90, 26);
        box.onValueChange = [this] { ++changes; };
        box.onRightClick = [this] { ++rightClicks; };
    }

    void press (int x, int y, juce::ModifierKeys mods = left())
    {
        box.mouseDown (mouseEvent (box, { (float) x, (float) y }, mods));
    }
    // The made-up event gives its own position as the mouse-down point, so the box must measure
    // from the dragStartY it stored in mouseDown. A press has to come first for the result to mean
    // anything.
    void drag (int x, int y, juce::ModifierKeys mods = left())
    {
        box.mouseDrag (mouseEvent (box, { (float) x, (float) y }, mods));
    }

    FlStyleBpmBox box;
    int changes = 0, rightClicks = 0;
};
}

TEST_F (TempoBox, StepFollowsThePressedDigit)
{
    struct Case
    {
        double value;
        int index;
        double step;
    };
    // The step depends on the distance from the decimal point, not on the index: character 0 is
    // worth 100 in "120.00" but 10 in "95.00".
    const Case cases[] = {
        { 120.0, 0, 100.0 }, { 120.0, 1, 10.0 }, { 120.0, 2, 1.0 }, { 120.0, 3, 1.0 },   // "." gives 1
        { 120.0, 4, 0.1 },   { 120.0, 5, 0.01 }, { 95.0, 0, 10.0 }, { 95.0, 1, 1.0 },
        { 95.0, 3, 0.1 },    { 95.0, 4, 0.01 },
    };
    for (const auto& c : cases)
    {
        box.value = c.value;
        const auto text = FlStyleBpmBox::textFor (c.value);
        press (centreOfCharacter (text, box.getWidth(), c.index), 10);
        EXPECT_DOUBLE_EQ (box.dragStep, c.step) << text << " char " << c.index;
        EXPECT_EQ (box.dragStartY, 10);
        EXPECT_DOUBLE_EQ (box.dragStartValue, c.value);
    }
}

TEST_F (TempoBox, PressesBesideTheTextPickTheFirstOrLastCharacter)
{
    box.value = 120.0;
    // The text is centred in the 90 wide box, so x = 0 and x = 89 fall beside it and the nearest
    // end character is taken.
    press (0, 5);
    EXPECT_DOUBLE_EQ (box.dragStep, 100.0);
    press (box.getWidth() - 1, 5);
    EXPECT_DOUBLE_EQ (box.dragStep, 0.01);
    EXPECT_EQ (FlStyleBpmBox::textFor (120.0), "120.00");
}

TEST_F (TempoBox, FourPixelsMakeOneStep)
{
    // Pixels are divided by 4 and cut towards zero, so 3 pixels either way do nothing and -9 gives
    // -2 steps. 1000 pixels would be 250 steps, or 370, and is held at 240; the other end is held
    // at 30.
    const std::pair<int, double> cases[] = {
        { 0, 120.0 },  { 3, 120.0 },  { -3, 120.0 },  { 4, 121.0 },    { 7, 121.0 },    { 8, 122.0 },
        { -4, 119.0 }, { -9, 118.0 }, { 400, 220.0 }, { 1000, 240.0 }, { -1000, 30.0 },
    };
    for (const auto& [pixelsUp, expected] : cases)
        EXPECT_DOUBLE_EQ (FlStyleBpmBox::dragTarget (120.0, 1.0, pixelsUp), expected) << pixelsUp;
    EXPECT_NEAR (FlStyleBpmBox::dragTarget (120.0, 0.01, 12), 120.03, 1e-9);   // not rounded
}

TEST_F (TempoBox, DragChangesTheValueAndReportsOnlyRealChanges)
{
    box.value = 120.0;
    // Character 2 of "120.00" is the units digit, so one step is 1.0 in the drags that follow.
    const int unitsX = centreOfCharacter ("120.00", box.getWidth(), 2);
    press (unitsX, 20);
    drag (unitsX, 17);   // 3 px: nothing
    EXPECT_EQ (changes, 0);
    drag (unitsX, 16);   // 4 px up: one step
    EXPECT_DOUBLE_EQ (box.value, 121.0);
    EXPECT_EQ (changes, 1);
    drag (unitsX, 13);   // still one step: no second report
    EXPECT_EQ (changes, 1);
    // Measured from the press at y = 20 with value 120, not from the 121 reached meanwhile, so the
    // result is 118 and not 119.
    drag (unitsX, 28);   // 8 px down: two steps below the start
    EXPECT_DOUBLE_EQ (box.value, 118.0);
    EXPECT_EQ (changes, 2);

    box.value = 240.0;
    press (unitsX, 20);
    // 20 pixels up are five steps, which would give 245. Clamping brings it back to 240, equal to
    // the current value, so there is nothing to report.
    drag (unitsX, 0);
    EXPECT_DOUBLE_EQ (box.value, 240.0);
    EXPECT_EQ (changes, 2) << "no callback at the top of the range";
}

TEST_F (TempoBox, RightPressCallsTheOwnerAndStartsNoDrag)
{
    box.value = 120.0;
    // Known values are planted in the drag fields so that a drag started by the right button would
    // show: it would overwrite the start value 0.0 with 120.0.
    box.dragStep = 1.0;
    box.dragStartY = 0;
    box.dragStartValue = 0.0;
    press (10, 20, right());
    EXPECT_EQ (rightClicks, 1);
    EXPECT_DOUBLE_EQ (box.dragStartValue, 0.0) << "no drag started";
    // If this drag were followed, the planted start value of 0.0 would be clamped to 30 and the
    // box would leave 120.
    drag (10, 0, right());
    EXPECT_DOUBLE_EQ (box.value, 120.0);
    EXPECT_EQ (changes, 0);
}

TEST_F (TempoBox, DisabledBoxIgnoresPressesDragsAndDoubleClicks)
{
    // The handlers are called directly, so the box itself has to refuse the input, including the
    // right press that otherwise reaches the owner.
    box.setEnabled (false);
    press (10, 20);
    press (10, 20, right());
    drag (10, 0);
    box.mouseDoubleClick (mouseEvent (box, { 10.0f, 10.0f }, left(), 2));
    EXPECT_EQ (rightClicks, 0);
    EXPECT_EQ (changes, 0);
    EXPECT_EQ (box.inlineEditor, nullptr);
}

TEST_F (TempoBox, InlineEditCommitsTheClampedNumber)
{
    struct Case
    {
        const char* text;
        double value;
        const char* shown;
    };
    // Text without a number ends at the lower limit of 30, just as "-5" does. 87.456 is stored in
    // full, and only the shown text is rounded to 87.46.
    const Case cases[] = {
        { "300", 240.0, "240.00" },    { "abc", 30.0, "30.00" },      { "", 30.0, "30.00" },
        { "87.456", 87.456, "87.46" }, { "120.00", 120.0, "120.00" }, { "-5", 30.0, "30.00" },
    };
    for (const auto& c : cases)
    {
        box.value = 120.0;
        changes = 0;
        box.mouseDoubleClick (mouseEvent (box, { 10.0f, 10.0f }, left(), 2));
        ASSERT_NE (box.inlineEditor, nullptr);
        EXPECT_EQ (box.inlineEditor->getText(), "120.00");
        EXPECT_EQ (box.inlineEditor->getBounds(), box.getLocalBounds().reduced (1));
        // The false asks the editor to send no change message, so the commit on the next line is
        // what moves the text into the value.
        box.inlineEditor->setText (c.text, false);
        box.commitInlineEdit();
        EXPECT_DOUBLE_EQ (box.value, c.value) << c.text;
        EXPECT_EQ (FlStyleBpmBox::textFor (box.value), c.shown);
        // Unlike a drag, a commit reports even when the number stays the same, as in the "120.00"
        // row.
        EXPECT_EQ (changes, 1) << "also for an unchanged value";
        EXPECT_EQ (box.inlineEditor, nullptr);
        EXPECT_EQ (box.getNumChildComponents(), 0);
    }
    // Lets messages still queued by the closed editors be handled while the box exists.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

TEST_F (TempoBox, DiscardLeavesTheValueAndCallsNothing)
{
    box.value = 99.5;
    box.mouseDoubleClick (mouseEvent (box, { 10.0f, 10.0f }, left(), 2));
    box.inlineEditor->setText ("150", false);
    box.discardInlineEdit();
    EXPECT_DOUBLE_EQ (box.value, 99.5);
    EXPECT_EQ (changes, 0);
    EXPECT_EQ (box.inlineEditor, nullptr);

    // A second double-click replaces an open editor.
    box.mouseDoubleClick (mouseEvent (box, { 10.0f, 10.0f }, left(), 2));
    // Kept just to compare addresses; it is not followed after the second double-click, when the
    // box no longer owns that editor. The child count of 1 shows that the old editor was also
    // taken out of the box.
    auto* first = box.inlineEditor.get();
    box.mouseDoubleClick (mouseEvent (box, { 10.0f, 10.0f }, left(), 2));
    EXPECT_NE (box.inlineEditor.get(), first);
    EXPECT_EQ (box.getNumChildComponents(), 1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

TEST_F (TempoBox, EditorCallbacksRunTheirOwnHandlersSafely)
{
    // Return, Escape and focus loss arrive through the editor's own callbacks; the editor must
    // survive until they return (run under AddressSanitizer to prove it).
    for (int kind = 0; kind < 3; ++kind)
    {
        box.value = 120.0;
        changes = 0;
        box.mouseDoubleClick (mouseEvent (box, { 10.0f, 10.0f }, left(), 2));
        ASSERT_NE (box.inlineEditor, nullptr);
        box.inlineEditor->setText ("133", false);
        // The reference is taken beforehand because the callback sets box.inlineEditor to null.
        // Deleting the editor on the spot would also destroy the function that is still running.
        auto& editor = *box.inlineEditor;
        if (kind == 0)
            editor.onReturnKey();
        else if (kind == 1)
            editor.onEscapeKey();
        else
            editor.onFocusLost();
        EXPECT_EQ (box.inlineEditor, nullptr);
        // Return alone commits 133. Escape and loss of focus both drop the text and leave the
        // value and the counter as they were.
        EXPECT_DOUBLE_EQ (box.value, kind == 0 ? 133.0 : 120.0);
        EXPECT_EQ (changes, kind == 0 ? 1 : 0);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
}

namespace
{
// Counts repaint requests: the framework tells a component's cached image about every repaint.
struct RepaintCounter : public juce::CachedComponentImage
{
    int* count;
    explicit RepaintCounter (int& c)
        : count (&c)
    {
    }
    void paint (juce::Graphics&) override {}
    // Returning false tells JUCE to pass the repaint no further, so the request is counted once
    // and goes no higher.
    bool invalidateAll() override
    {
        ++*count;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++*count;
        return false;
    }
    void releaseResources() override {}
};
}

TEST (LedDisplay, SetTextRepaintsOnlyOnChange)
{
    LedDisplayBox led;
    led.setBounds (0, 0, 80, 20);
    // A new component is hidden, and JUCE drops repaint requests for hidden components before they
    // reach the cached image.
    led.setVisible (true);
    int repaints = 0;
    // The component takes ownership of the counter. Installing it can itself request a repaint,
    // which is why the count is set back to 0 afterwards.
    led.setCachedComponentImage (new RepaintCounter (repaints));
    repaints = 0;
    EXPECT_EQ (led.text, "");
    led.setText ("KICK");
    EXPECT_EQ (led.text, "KICK");
    EXPECT_EQ (repaints, 1);
    led.setText ("KICK");
    EXPECT_EQ (repaints, 1);
    led.setText ("---");
    EXPECT_EQ (repaints, 2);
    // led was declared before repaints and so is destroyed after it. Removing the counter here
    // keeps it from writing to a variable that is gone.
    led.setCachedComponentImage (nullptr);
}

namespace
{
struct CountingLedLook : public juce::LookAndFeel_V4, public LedDisplayBox::LookAndFeelMethods
{
    int calls = 0;
    void drawLedDisplayBox (juce::Graphics& g, LedDisplayBox& box) override
    {
        ++calls;
        // The qualified name runs the interface's standard drawing; a plain call would come back
        // to this override without end.
        LedDisplayBox::LookAndFeelMethods::drawLedDisplayBox (g, box);
    }
};
}

TEST (LedDisplay, ALookAndFeelWithTheWidgetsMethodsDrawsIt)
{
    LedDisplayBox led;
    led.setSize (80, 20);
    led.setText ("KICK");
    juce::Image image (juce::Image::ARGB, 80, 20, true);

    // The default look-and-feel of the program is one of them.
    EXPECT_NE (dynamic_cast<LedDisplayBox::LookAndFeelMethods*> (&led.getLookAndFeel()), nullptr);

    CountingLedLook look;
    led.setLookAndFeel (&look);
    {
        juce::Graphics g (image);
        // Paints straight into the image, so no window or message loop is needed to reach the
        // look-and-feel.
        led.paintEntireComponent (g, false);
    }
    EXPECT_EQ (look.calls, 1);
    EXPECT_TRUE (Snapshots::hasInk (image, { 20, 4, 40, 12 }, 60));
    // look is destroyed before led, and JUCE requires that no component still uses a look-and-feel
    // when it is deleted.
    led.setLookAndFeel (nullptr);
}
