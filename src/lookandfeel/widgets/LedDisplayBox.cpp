/*
 * Draws one line of centred bold text on a screen box. Painting goes to the current look-and-feel
 * if it implements LookAndFeelMethods, and to the default drawing here if not.
 */
#include "LedDisplayBox.h"
#include "../DrawingRecipes.h"
#include "../Palette.h"
#include "../ZorvelFonts.h"

void LedDisplayBox::LookAndFeelMethods::drawLedDisplayBox (juce::Graphics& g, LedDisplayBox& box)
{
    const auto bounds = box.getLocalBounds().toFloat();
    fillScreenBox (g, bounds, box.findColour (outlineColourId).withAlpha (0.15f));
    g.setColour (box.findColour (textColourId));
    g.setFont (ZorvelFonts::sans (13.0f, true));
    g.drawText (box.text, bounds, juce::Justification::centred, false);
}

LedDisplayBox::LedDisplayBox()
{
    setColour (textColourId, juce::Colours::white);
    setColour (outlineColourId, Palette::accent);
}

void LedDisplayBox::setText (const juce::String& newText)
{
    if (newText == text)
        return;
    text = newText;
    repaint();
}

void LedDisplayBox::paint (juce::Graphics& g)
{
    // Built on the first paint and shared by every box, which works because it holds no state of
    // its own.
    static LookAndFeelMethods fallback;
    if (auto* m = dynamic_cast<LookAndFeelMethods*> (&getLookAndFeel()))
        m->drawLedDisplayBox (g, *this);
    else
        fallback.drawLedDisplayBox (g, *this);
}
