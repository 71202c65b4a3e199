/*
 * A number box whose value changes by dragging or by typing. A press picks the step from the digit
 * under the pointer, and the drag then counts steps from the value held at the press. A double
 * click puts a text editor over the box; Return commits it, while Escape or losing focus discards
 * it. Closed editors wait in a list and are deleted later from a posted message. Painting goes to
 * the look-and-feel if it has the box's drawing methods.
 */
#include "FlStyleBpmBox.h"
#include "core/MessagePoster.h"
#include "../DrawingRecipes.h"
#include "../Palette.h"
#include "../ZorvelFonts.h"
#include <cmath>

namespace
{
FlStyleBpmBox::LookAndFeelMethods& methodsFor (juce::Component& c)
{
    static FlStyleBpmBox::LookAndFeelMethods fallback;
    if (auto* m = dynamic_cast<FlStyleBpmBox::LookAndFeelMethods*> (&c.getLookAndFeel()))
        return *m;
    return fallback;
}
}

void FlStyleBpmBox::LookAndFeelMethods::drawBpmBox (juce::Graphics& g, FlStyleBpmBox& box, bool isMouseOver)
{
    const auto bounds = box.getLocalBounds().toFloat();
    const auto text = textFor (box.value);
    const auto colour = box.findColour (textColourId);
    g.setFont (valueFont());
    if (! box.isEnabled())
    {
        g.setColour (juce::Colour (0xff050608));
        g.fillRect (bounds);
        g.setColour (juce::Colours::white.withAlpha (0.02f));
        g.drawRect (bounds, 1.0f);
        g.setColour (colour.withAlpha (0.2f));
        g.drawText (text, bounds, juce::Justification::centred, false);
        return;
    }
    fillScreenBox (g, bounds, box.findColour (outlineColourId).withAlpha (isMouseOver ? 0.25f : 0.1f));
    g.setColour (colour);
    g.drawText (text, bounds, juce::Justification::centred, false);
}

FlStyleBpmBox::FlStyleBpmBox()
{
    setColour (textColourId, juce::Colours::white);
    setColour (outlineColourId, Palette::accent);
    setColour (editorBackgroundColourId, Palette::panel);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

FlStyleBpmBox::~FlStyleBpmBox()
{
    // The editors' callbacks refer to this box, so the editors go first, while its members still
    // exist.
    inlineEditor.reset();
    retiredEditors.clear();
    onValueChange = nullptr;
    onRightClick = nullptr;
}

juce::Font FlStyleBpmBox::valueFont()
{
    return ZorvelFonts::sans (16.0f, true);
}

// Finds the character under the press and returns the value of its decimal place. It assumes
// centred text in the given font, which is how drawBpmBox draws it.
double FlStyleBpmBox::stepForPress (const juce::String& text, const juce::Font& font, int boxWidth, int pressX)
{
    const int n = text.length();
    if (n == 0)
        return 1.0;
    const int textWidth = (int) font.getStringWidthFloat (text);
    const int startX = (boxWidth - textWidth) / 2;

    int pressed = -1;
    int x = startX;
    for (int i = 0; i < n; ++i)
    {
        const int w = (int) font.getStringWidthFloat (juce::String::charToString (text[i]));
        if (pressX >= x && pressX < x + w)
        {
            pressed = i;
            break;
        }
        x += w;
    }
    // A press left of the text counts as the first character, one right of it as the last.
    if (pressed < 0)
        pressed = pressX < startX ? 0 : n - 1;

    // Without a dot the last digit is worth 1: in "128" a press on the 1 gives 10^(3-0-1) = 100.
    const int dot = text.indexOfChar ('.');
    if (dot < 0)
        return std::pow (10.0, n - pressed - 1);
    // In "128.50" the dot is at 3: the 2 gives 10^(3-1-1) = 10, the 5 gives 10^(3-4) = 0.1, and
    // the dot itself gives 1.
    if (pressed < dot)
        return std::pow (10.0, dot - pressed - 1);
    if (pressed == dot)
        return 1.0;
    return std::pow (10.0, dot - pressed);
}

double FlStyleBpmBox::dragTarget (double startValue, double step, int pixelsUp)
{
    // Four pixels make one step, and the division cuts towards zero: 7 px up is 1 step, 7 px down
    // is -1. From 120 with step 1, 9 px up asks for 122 before clamping.
    const int steps = pixelsUp / 4;
    return clampTempo (startValue + steps * step);
}

void FlStyleBpmBox::paint (juce::Graphics& g)
{
    methodsFor (*this).drawBpmBox (g, *this, isMouseOver (false));
}

void FlStyleBpmBox::mouseEnter (const juce::MouseEvent&)
{
    // The outline is brighter under the mouse, so entering and leaving both need a repaint.
    repaint();
}
void FlStyleBpmBox::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void FlStyleBpmBox::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    if (e.mods.isRightButtonDown())
    {
        if (onRightClick)
            onRightClick();
        return;
    }
    if (! e.mods.isLeftButtonDown())
        return;
    // Step, position and value are fixed at the press. Each drag event computes from them afresh,
    // so rounding does not build up and the step stays the same as digits change.
    dragStep = stepForPress (textFor (value), valueFont(), getWidth(), e.x);
    dragStartY = e.y;
    dragStartValue = value;
}

void FlStyleBpmBox::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled() || ! e.mods.isLeftButtonDown())
        return;
    const int pixelsUp = dragStartY - e.y;
    // Less than one step from the press changes nothing, so the small jitter of a click leaves the
    // value alone.
    if (pixelsUp / 4 == 0)
        return;
    const double candidate = dragTarget (dragStartValue, dragStep, pixelsUp);
    // Skips the callback while the pointer stays within one step or the value is held at a limit.
    if (std::abs (candidate - value) > 0.0001)
    {
        value = candidate;
        if (onValueChange)
            onValueChange();
        repaint();
    }
}

void FlStyleBpmBox::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    // An editor that is still open from an earlier double click is closed without committing.
    retireInlineEditor();

    auto editor = std::make_unique<juce::TextEditor>();
    editor->setBounds (getLocalBounds().reduced (1));
    editor->setFont (valueFont());
    editor->setJustification (juce::Justification::centred);
    editor->setColour (juce::TextEditor::backgroundColourId, findColour (editorBackgroundColourId));
    editor->setColour (juce::TextEditor::textColourId, juce::Colours::white);
    editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor->setMultiLine (false);
    // The false suppresses the editor's change notification for this initial text.
    editor->setText (textFor (value), false);
    editor->selectAll();
    editor->onReturnKey = [this] { commitInlineEdit(); };
    editor->onEscapeKey = [this] { discardInlineEdit(); };
    editor->onFocusLost = [this] { discardInlineEdit(); };

    inlineEditor = std::move (editor);
    addAndMakeVisible (*inlineEditor);
    // Keyboard focus can be taken only by a component that is showing on screen.
    if (inlineEditor->isShowing())
        inlineEditor->grabKeyboardFocus();
}

void FlStyleBpmBox::commitInlineEdit()
{
    if (inlineEditor == nullptr)
        return;
    // The callback may delete this box; the pointer then becomes null and nothing below touches
    // the box.
    juce::Component::SafePointer<FlStyleBpmBox> self (this);
    // Stored before the callback so that the handler reads the new value. If the handler takes the
    // focus away, the editor is retired early and the later call finds none.
    value = parseInlineText (inlineEditor->getText());
    if (onValueChange)
        onValueChange();
    if (self == nullptr)
        return;
    repaint();
    retireInlineEditor();
}

void FlStyleBpmBox::discardInlineEdit()
{
    retireInlineEditor();
}

void FlStyleBpmBox::retireInlineEditor()
{
    if (inlineEditor == nullptr)
        return;
    // Out of inlineEditor first: the focus loss that removing it causes finds nothing to discard.
    retiredEditors.push_back (std::move (inlineEditor));
    // The list holds pointers, so this reference stays valid even if the list grows.
    auto& editor = *retiredEditors.back();
    editor.setVisible (false);
    removeChildComponent (&editor);

    // This may run inside one of the editor's own callbacks, so the editor is deleted later,
    // once that callback has returned; the box's destructor deletes whatever is still waiting.
    juce::Component::SafePointer<FlStyleBpmBox> safeBox (this);
    MessagePoster::postTo (safeBox, [] (FlStyleBpmBox& box) { box.retiredEditors.clear(); });
}
