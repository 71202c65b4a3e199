/*
 * Paints a toggle whose tint is chosen from its caption, so changing the text can change the
 * colours as well. Both paint steps look the tint up again and then branch on the toggle state. A
 * lit button is a darkened gradient of the tint inside a faint halo; an unlit one is a black plate
 * holding a silicone gradient and an inner well, with a trace of the tint. The layers are nested
 * insets, and drawing stops at the first one with no area left.
 */
#include "MuteSoloButtonLF.h"
#include "DrawingRecipes.h"
#include "Palette.h"
#include "ZorvelFonts.h"

juce::Colour MuteSoloButtonLF::tintFor (const juce::String& text)
{
    return text == "M" ? Palette::muteRed : Palette::soloGold;
}

namespace
{
juce::Rectangle<float> inset (juce::Rectangle<float> r, float d)
{
    // Moves each side in by d, so both dimensions lose twice d: 30 by 20 with d 1.5 becomes 27 by
    // 17. The result can be empty, and callers check for that before using it.
    return clampedRect (r.getX() + d, r.getY() + d, r.getWidth() - 2.0f * d, r.getHeight() - 2.0f * d);
}
}

void MuteSoloButtonLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool highlighted, bool)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const auto c = tintFor (button.getButtonText());

    if (button.getToggleState())
    {
        const auto d = c.darker (0.45f);
        g.setColour (d.withAlpha (0.18f));
        g.fillRoundedRectangle (bounds, 4.0f);
        const auto inner = inset (bounds, 1.5f);
        if (inner.isEmpty())
            return;
        // Both gradient points share the same x, so the colour changes from top to bottom only.
        g.setGradientFill (juce::ColourGradient (d, inner.getX(), inner.getY(), d.darker (0.22f), inner.getX(),
                                                 inner.getBottom(), false));
        g.fillRoundedRectangle (inner, 3.0f);
        g.setColour (c.withAlpha (0.55f));
        g.drawRoundedRectangle (inner, 3.0f, 1.0f);
        return;
    }

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (bounds, 4.0f);
    // The tint at 12 percent of its brightness colours the lower end of the gradient and, mixed in
    // at 40 percent, the well.
    const auto u = c.withMultipliedBrightness (0.12f).withAlpha (0.9f);
    const auto gr = inset (bounds, 1.0f);
    if (gr.isEmpty())
        return;
    g.setGradientFill (
        juce::ColourGradient (Palette::siliconeTop, gr.getX(), gr.getY(), u, gr.getX(), gr.getBottom(), false));
    g.fillRoundedRectangle (gr, 3.0f);
    // This inset adds to the one before, putting the well 2.5 pixels inside the button: 30 by 20
    // leaves 25 by 15. Corner radii shrink with each layer, from 4 to 3 to 2.
    const auto well = inset (gr, 1.5f);
    if (well.isEmpty())
        return;
    g.setColour (Palette::siliconeWell.interpolatedWith (u, 0.4f));
    g.fillRoundedRectangle (well, 2.0f);
    // Hover affects just the well of an unlit button, as the lit branch has already returned.
    if (highlighted)
    {
        g.setColour (c.withAlpha (0.15f));
        g.fillRoundedRectangle (well, 2.0f);
        g.setColour (c.withAlpha (0.3f));
        g.drawRoundedRectangle (well, 2.0f, 1.0f);
    }
}

void MuteSoloButtonLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    const auto c = tintFor (button.getButtonText());
    const auto area = button.getLocalBounds().toFloat();
    const auto font = ZorvelFonts::sans (14.0f, true);
    if (button.getToggleState())
    {
        drawShadowedText (g, button.getButtonText(), area, font, juce::Colours::white,
                          juce::Colours::black.withAlpha (0.7f), 1.0f, false);
        return;
    }
    // An unlit caption is grey moved a quarter of the way towards the tint, and hover brightens
    // the mixed result.
    auto colour = juce::Colour (0xff454b55).interpolatedWith (c, 0.25f);
    if (highlighted)
        colour = colour.brighter (0.2f);
    drawShadowedText (g, button.getButtonText(), area, font, colour, juce::Colours::black.withAlpha (0.8f), -1.0f,
                      false);
}
