/*
 * Declares one look for several kinds of control, so a parent component can set it once and its
 * children inherit it through JUCE's look-and-feel lookup. It has no fields, and whatever differs
 * between controls is read from the control being painted.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The controls of the modal overlays: flat dark text buttons, check boxes with a tick, flat
// combo boxes with the shared popup, and thin linear sliders.
class ModalStyleLF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // The height is ignored and the size is fixed. drawButtonText fetches its font here, so a
    // change made here also reaches the painted caption.
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    // JUCE calls this when it lays the box out, not for each paint; the label then draws itself
    // over the frame from drawComboBox.
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    // The minimum and maximum positions and the style are ignored: the drawing suits a horizontal
    // slider with a single thumb.
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};
