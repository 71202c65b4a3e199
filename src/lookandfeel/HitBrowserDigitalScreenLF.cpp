/*
 * Draws a label as a screen box with centred text, reading the outline and text colours from the
 * label, so each label can be coloured separately.
 */
#include "HitBrowserDigitalScreenLF.h"
#include "DrawingRecipes.h"

void HitBrowserDigitalScreenLF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds().toFloat();
    fillScreenBox (g, bounds, label.findColour (juce::Label::outlineColourId).withAlpha (0.15f));
    g.setColour (label.findColour (juce::Label::textColourId));
    g.setFont (getLabelFont (label));
    g.drawText (label.getText(), bounds, juce::Justification::centred, false);
}
