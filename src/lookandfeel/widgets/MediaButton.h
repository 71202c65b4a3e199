#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// A transport icon button: 0 play/pause, 1 stop, 2 record, 3 metronome, 4 loop. `lit` is the
// active state the owner sets (and repaints); for play it shows pause bars.
class MediaButton : public juce::Button
{
public:
    enum ColourIds
    {
        iconColourId = 0x7a10300,   // lit icon; unlit at alpha 0.6
        disabledIconColourId = 0x7a10301,
    };

    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;
        virtual void drawMediaButton (juce::Graphics&, MediaButton&, bool isMouseOver, bool isButtonDown);
    };

    explicit MediaButton (int type);
    ~MediaButton() override;

    const int type;
    bool lit = false;
    juce::Path loopIconPath;
    std::function<void()> onRightClick;

    void mouseDown (const juce::MouseEvent&) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // The type's icon in the area, 1 px lower while held.
    void drawIcon (juce::Graphics&, juce::Rectangle<float> area, bool isButtonDown, juce::Colour colour);

    // Body fill and accent of a lit button of that type.
    static juce::Colour litFillFor (int type);
    static juce::Colour litAccentFor (int type);

private:
    JUCE_DECLARE_NON_COPYABLE (MediaButton)
};
