/*
 * Draws a combo box as a screen box with a small arrow at the right, and its popup as a
 * see-through black list. The text of the closed box belongs to a label that is placed and styled
 * here, while popup rows are painted directly, in the same font. Inactive items, ticks, submenus
 * and shortcut texts get no drawing of their own.
 */
#include "HitBrowserComboLF.h"
#include "ComboDrawing.h"
#include "DrawingRecipes.h"
#include "ZorvelFonts.h"

void HitBrowserComboLF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox&)
{
    fillScreenBox (g, { 0.0f, 0.0f, (float) width, (float) height });
    drawComboArrow (g, (float) width - 8.0f, (float) height / 2.0f, 2.5f, juce::Colours::white.withAlpha (0.6f));
}

void HitBrowserComboLF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Stops 12 pixels short of the right edge to keep clear of the arrow, placed 8 pixels from it.
    // The text is therefore centred 6 pixels left of the middle of the box.
    label.setBounds (0, 0, box.getWidth() - 12, box.getHeight());
    label.setFont (ZorvelFonts::arial (13.0f, true));
    label.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.9f));
    label.setJustificationType (juce::Justification::centred);
}

void HitBrowserComboLF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.fillRect (0, 0, width, height);
}

void HitBrowserComboLF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool,
                                           bool isHighlighted, bool, bool, const juce::String& text,
                                           const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
        return;
    if (isHighlighted)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRect (area);
    }
    g.setColour (isHighlighted ? juce::Colours::white : juce::Colours::white.withAlpha (0.7f));
    g.setFont (ZorvelFonts::arial (13.0f, true));
    // Leaves 8 pixels of padding on both sides; a row under 16 pixels wide gets width 0, not a
    // negative one.
    g.drawText (text, area.getX() + 8, area.getY(), juce::jmax (0, area.getWidth() - 16), area.getHeight(),
                juce::Justification::centredLeft, true);
}
