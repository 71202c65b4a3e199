/*
 * Draws flat buttons in two steps: a faint white wash that depends on the button's state, then a
 * caption that turns white under the pointer.
 */
#include "MenuBarButtonStyleLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

void MenuBarButtonStyleLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool down)
{
    // Press and toggle are tested before hover, so a toggled button under the pointer keeps the
    // stronger wash. An idle button paints nothing and what lies behind it stays visible.
    if (down || button.getToggleState())
        g.setColour (juce::Colours::white.withAlpha (0.1f));
    else if (highlighted)
        g.setColour (juce::Colours::white.withAlpha (0.05f));
    else
        return;
    g.fillRect (button.getLocalBounds());
}

void MenuBarButtonStyleLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    drawShadowedText (g, button.getButtonText(), button.getLocalBounds().toFloat(), ZorvelFonts::sans (14.0f),
                      highlighted ? juce::Colours::white : Palette::text, std::nullopt, 0.0f, true);
}
