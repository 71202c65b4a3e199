#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

// The tempo box: a screen-box read-out of the tempo with two decimals. Dragging up or down
// moves the digit that was pressed (hundreds to hundredths), a double-click opens an inline
// text editor, a right press asks the owner (the tap-tempo call-out). The owner reads and
// writes `value` directly; the box keeps it within 30..240 for its own changes.
class FlStyleBpmBox : public juce::Component
{
public:
    enum ColourIds
    {
        textColourId = 0x7a10100,
        outlineColourId = 0x7a10101,   // drawn at alpha 0.25 while hovered, 0.1 otherwise
        editorBackgroundColourId = 0x7a10102,
    };

    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;
        virtual void drawBpmBox (juce::Graphics&, FlStyleBpmBox&, bool isMouseOver);
    };

    FlStyleBpmBox();
    ~FlStyleBpmBox() override;

    std::function<void()> onValueChange;   // after every change the box makes itself
    std::function<void()> onRightClick;

    double value = 120.0;
    int dragStartY = 0;
    double dragStartValue = 0.0;
    double dragStep = 1.0;
    std::unique_ptr<juce::TextEditor> inlineEditor;

    void commitInlineEdit();
    void discardInlineEdit();

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // The rules, for the box and its tests.
    static constexpr double minTempo = 30.0, maxTempo = 240.0;
    static juce::Font valueFont();
    static juce::String textFor (double tempo) { return juce::String (tempo, 2); }
    static double clampTempo (double tempo) { return juce::jlimit (minTempo, maxTempo, tempo); }
    // The step of the digit under pressX in a box of that width showing the text.
    static double stepForPress (const juce::String& text, const juce::Font& font, int boxWidth, int pressX);
    // The value after a drag of pixelsUp from a press (4 px per step, clamped).
    static double dragTarget (double startValue, double step, int pixelsUp);
    // The value an inline edit commits: the number in the text (0 without one), clamped.
    static double parseInlineText (const juce::String& text) { return clampTempo (text.getDoubleValue()); }

private:
    // Takes the inline editor out of `inlineEditor` and deletes it later, never from inside its
    // own return, escape or focus-lost callback.
    void retireInlineEditor();

    std::vector<std::unique_ptr<juce::TextEditor>> retiredEditors;

    JUCE_DECLARE_NON_COPYABLE (FlStyleBpmBox)
};
