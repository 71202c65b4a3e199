/*
 * Draws action buttons in one fixed tint, as a silicone body at rest and a flat bright well while
 * held. The tint and the choice to move are set at construction by the derived looks, and the
 * colour JUCE passes in is ignored. Background and caption apply the same shift, so they move
 * together or not at all.
 */
#include "TintedActionButtonLF.h"
#include "DrawingRecipes.h"
#include "ZorvelFonts.h"

TintedActionButtonLF::TintedActionButtonLF (juce::Colour c, bool movesWhenHeld)
    : tint (c)
    , moves (movesWhenHeld)
{
}

void TintedActionButtonLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds().toFloat().translated (0.0f, moves ? pressOffset (down) : 0.0f);
    if (down)
    {
        g.setColour (tint.withAlpha (0.5f));
        g.fillRect (bounds);
        // The well is inset 1.5 pixels on each side, leaving a half-transparent rim of the tint
        // around it.
        const auto well = clampedRect (bounds.getX() + 1.5f, bounds.getY() + 1.5f, bounds.getWidth() - 3.0f,
                                       bounds.getHeight() - 3.0f);
        g.setColour (tint);
        g.fillRect (well);
        if (! well.isEmpty())
        {
            g.setColour (tint.brighter (0.4f));
            g.drawRect (well, 1.0f);
        }
        return;
    }
    fillSiliconeBody (g, bounds, tint, highlighted, SiliconeDimming::none, 0.4f);
}

void TintedActionButtonLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const auto area = button.getLocalBounds().toFloat().translated (0.0f, moves ? pressOffset (down) : 0.0f);
    const auto font = ZorvelFonts::sans (13.0f, true);
    // The caption is full white while held, and otherwise 0.7 opaque under the mouse or 0.5 at
    // rest.
    if (down)
        drawShadowedText (g, button.getButtonText(), area, font, juce::Colours::white,
                          juce::Colours::black.withAlpha (0.7f), 1.0f, false);
    else
        drawShadowedText (g, button.getButtonText(), area, font,
                          juce::Colours::white.withAlpha (highlighted ? 0.7f : 0.5f),
                          juce::Colours::black.withAlpha (0.8f), -1.0f, false);
}
