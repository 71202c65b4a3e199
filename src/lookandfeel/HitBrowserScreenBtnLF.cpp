/*
 * Paints a button body through a cache, which receives the size, a state number and a callback
 * that can draw the body. A pressed button becomes a dark well with an accent edge, any other a
 * silicone body.
 */
#include "HitBrowserScreenBtnLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"

void HitBrowserScreenBtnLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool highlighted, bool down)
{
    // Hover is bit 0 and press is bit 1, so a button both hovered and pressed gives 3.
    const int flags = (highlighted ? 1 : 0) | (down ? 2 : 0);
    bodies.draw (g, button.getWidth(), button.getHeight(), flags,
                 [&] (juce::Graphics& bg) { drawBody (bg, button.getLocalBounds().toFloat(), highlighted, down); });
}

void HitBrowserScreenBtnLF::drawBody (juce::Graphics& g, juce::Rectangle<float> bounds, bool highlighted, bool down)
{
    if (down)
    {
        g.setColour (Palette::litWell);
        g.fillRect (bounds);
        // An inset of 1.5 on each side takes 3 off both dimensions.
        const auto edge = clampedRect (1.5f, 1.5f, bounds.getWidth() - 3.0f, bounds.getHeight() - 3.0f);
        if (! edge.isEmpty())
        {
            g.setColour (Palette::accent.withAlpha (0.4f));
            g.drawRect (edge, 1.0f);
        }
        return;
    }
    fillSiliconeBody (g, bounds, Palette::panel, highlighted, SiliconeDimming::none);
}
