/*
 * Draws buttons, check boxes, combo boxes, popups and sliders as flat rectangles with fixed pixel
 * measures. The accent colour marks what is on: the outline of a toggled button or check box and
 * the filled part of a slider. Each method works from its arguments and the control's current
 * state and stores nothing. A closed combo box is put together from two methods, one painting the
 * frame and arrow and one setting up the label that shows the text, so their measures have to
 * agree.
 */
#include "ModalStyleLF.h"
#include "ComboDrawing.h"
#include "Palette.h"
#include "ZorvelFonts.h"

void ModalStyleLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                                         bool down)
{
    const auto bounds = button.getLocalBounds().toFloat();
    // The toggled look comes first and returns, so hover and press make no difference to a button
    // that is on.
    if (button.getToggleState())
    {
        g.setColour (Palette::litWell);
        g.fillRect (bounds);
        g.setColour (Palette::accent);
        g.drawRect (bounds, 1.0f);
        return;
    }
    g.setColour (down              ? juce::Colour (0xff161922)
                     : highlighted ? juce::Colour (0xff11141c)
                                   : juce::Colour (0xff090b10));
    g.fillRect (bounds);
}

juce::Font ModalStyleLF::getTextButtonFont (juce::TextButton&, int)
{
    return ZorvelFonts::sans (12.0f);
}

void ModalStyleLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (getTextButtonFont (button, button.getHeight()));
    // A disabled button shows its caption at half opacity; the background above does not look at
    // the enabled state.
    g.setColour (juce::Colour (0xffb0b8c4).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}

void ModalStyleLF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    const float h = (float) button.getHeight();
    // Centres the 14-pixel box vertically: at height 24, top is 5 and the box ends at 19. Below a
    // height of 14, top turns negative and the box is cut off at both ends.
    const float top = (h - 14.0f) / 2.0f;
    const juce::Rectangle<float> box (2.0f, top, 14.0f, 14.0f);
    const bool on = button.getToggleState();

    g.setColour (on ? Palette::litWell : Palette::field);
    g.fillRect (box);
    g.setColour (on ? Palette::accent : juce::Colours::white.withAlpha (highlighted ? 0.25f : 0.12f));
    g.drawRect (box, 1.0f);

    if (on)
    {
        juce::Path tick;
        // The tick's x values are fixed and its y values follow top. They fit a box spanning x 2
        // to 16, so moving or resizing the box means changing these points too.
        tick.startNewSubPath (5.0f, top + 7.0f);
        tick.lineTo (8.0f, top + 10.5f);
        tick.lineTo (13.0f, top + 3.5f);
        g.setColour (juce::Colours::white);
        g.strokePath (tick, juce::PathStrokeType (1.5f));
    }

    g.setFont (ZorvelFonts::sans (12.5f));
    g.setColour (highlighted ? juce::Colours::white : Palette::text);
    // The caption starts 8 pixels after the box's right edge at 16. The width stops at 0 when the
    // button is narrower than 24.
    g.drawText (button.getButtonText(), 24, 0, juce::jmax (button.getWidth() - 24, 0), button.getHeight(),
                juce::Justification::centredLeft, true);
}

void ModalStyleLF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&)
{
    const juce::Rectangle<float> bounds (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (Palette::field);
    g.fillRect (bounds);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRect (bounds, 1.0f);

    const float w = (float) width, h = (float) height;
    juce::Path arrow;
    // The triangle points down and is measured from the right edge: in a box 100 wide and 24 high
    // its upper corners are at x 84.5 and 91.5, y 10, and its tip is at 88, 14.5.
    arrow.addTriangle (w - 15.5f, h / 2.0f - 2.0f, w - 8.5f, h / 2.0f - 2.0f, w - 12.0f, h / 2.0f + 2.5f);
    g.setColour (Palette::text);
    g.fillPath (arrow);
}

void ModalStyleLF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Of the 28 pixels taken off, 8 are the left margin and 20 stay free at the right, where the
    // arrow reaches 15.5 pixels in from the edge.
    label.setBounds (8, 0, box.getWidth() - 28, box.getHeight());
    label.setFont (ZorvelFonts::sans (12.5f));
    label.setColour (juce::Label::textColourId, Palette::textBright);
    label.setJustificationType (juce::Justification::centredLeft);
}

void ModalStyleLF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (Palette::background);
    g.fillRect (0, 0, width, height);
}

void ModalStyleLF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                      bool isActive, bool isHighlighted, bool, bool, const juce::String& text,
                                      const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    // Ticks, submenus, shortcuts, icons and custom text colours are not passed on, so they have no
    // effect on a row.
    drawComboPopupItem (g, area, isSeparator, isActive, isHighlighted, text);
}

void ModalStyleLF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                     float, juce::Slider::SliderStyle, juce::Slider&)
{
    // The track is 4 pixels high and centred: with y 0 and height 24 it covers 10 to 14.
    const juce::Rectangle<float> track ((float) x, (float) y + (float) (height - 4) / 2.0f, (float) width, 4.0f);
    g.setColour (juce::Colour (0xff0a0c12));
    g.fillRect (track);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawRect (track, 1.0f);

    g.setColour (Palette::accent);
    // sliderPos is a pixel position in the same coordinates as x, not the slider's value, so its
    // distance from x is the filled width: x 10 and sliderPos 60 fill 50 pixels. A position left
    // of x fills nothing.
    g.fillRect (track.withWidth (juce::jmax (sliderPos - (float) x, 0.0f)));

    // The thumb is centred on sliderPos and drawn last, covering the end of the fill. At the start
    // of the track it sticks out 4 pixels to the left.
    const juce::Rectangle<float> thumb (sliderPos - 4.0f, (float) y + (float) (height - 14) / 2.0f, 8.0f, 14.0f);
    g.setColour (juce::Colour (0xffd0d8e0));
    g.fillRect (thumb);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRect (thumb, 1.0f);
}
