/*
 * Stateless helpers that draw the combo arrow and one popup row with the colours and fonts passed
 * in or taken from the palette.
 */
#include "ComboDrawing.h"
#include "Palette.h"
#include "ZorvelFonts.h"

void drawComboArrow (juce::Graphics& g, float ax, float ay, float s, juce::Colour colour)
{
    juce::Path arrow;
    // Only the width follows s; the height is 3 px at any size.
    arrow.addTriangle (ax - s, ay - 1.0f, ax + s, ay - 1.0f, ax, ay + 2.0f);
    g.setColour (colour);
    g.fillPath (arrow);
}

void drawComboPopupItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                         bool isHighlighted, const juce::String& text)
{
    if (isSeparator)
        return;
    if (isHighlighted && isActive)
    {
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRect (area);
    }
    g.setColour (isHighlighted ? juce::Colours::white : Palette::text);
    g.setFont (ZorvelFonts::sans (12.5f));
    // The text is inset 10 px on both sides, and rows under 20 px wide get width 0.
    g.drawText (text, area.getX() + 10, area.getY(), juce::jmax (0, area.getWidth() - 20), area.getHeight(),
                juce::Justification::centredLeft, true);
}
