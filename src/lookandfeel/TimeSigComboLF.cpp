/*
 * Draws a compact combo box and its popup. Unlike a look that paints the text itself, drawComboBox
 * draws only the box and arrow, and the selected text is shown by the combo's own label, which
 * positionComboBoxText places and styles. The popup rows use the shared combo drawing.
 */
#include "TimeSigComboLF.h"
#include "ComboDrawing.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

TimeSigComboLF::TimeSigComboLF()
{
    setColour (juce::PopupMenu::backgroundColourId, Palette::background);
    setColour (juce::PopupMenu::textColourId, Palette::text);
}

void TimeSigComboLF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&)
{
    fillScreenBox (g, { 0.0f, 0.0f, (float) width, (float) height });
    drawComboArrow (g, (float) width - 8.0f, (float) height / 2.0f, 2.5f, juce::Colours::white.withAlpha (0.6f));
}

void TimeSigComboLF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves 12 pixels at the right for the arrow: a box 60 wide gets a label 48 wide, with the
    // arrow placed at x = 52. The text is therefore centred in the label, slightly left of the
    // box's middle.
    label.setBounds (0, 0, box.getWidth() - 12, box.getHeight());
    label.setFont (ZorvelFonts::sans (12.0f, true));
    label.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.9f));
    label.setJustificationType (juce::Justification::centred);
}

void TimeSigComboLF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (Palette::background);
    g.fillRect (0, 0, width, height);
}

void TimeSigComboLF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                        bool isActive, bool isHighlighted, bool, bool, const juce::String& text,
                                        const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    drawComboPopupItem (g, area, isSeparator, isActive, isHighlighted, text);
}
