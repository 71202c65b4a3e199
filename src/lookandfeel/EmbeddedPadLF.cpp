/*
 * Draws a pad in two passes, first the body and then the icon chosen from its caption. Both passes
 * work out availability, lit state and press offset by the same rules, so these must be changed
 * together or the icon and its well would drift apart.
 */
#include "EmbeddedPadLF.h"
#include "DrawingRecipes.h"
#include "EmbeddedIcons.h"
#include "Palette.h"

void EmbeddedPadLF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                          bool highlighted, bool down)
{
    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const bool available = ! isUnavailable (button);
    // An unavailable pad never lights, even when toggled on or held down.
    const bool lit = available && (down || button.getToggleState());
    // A press always lights the pad, so this offset only matters to the lit body; the silicone one
    // stays in place.
    const float p = available && down ? 2.0f : 0.0f;

    if (lit)
    {
        fillLitWell (g, { 0.0f, 0.0f, w, h }, Palette::panel, Palette::accent.withAlpha (0.4f), 1.0f, 1.0f, 0.5f, p);
        return;
    }
    fillSiliconeBody (g, { 0.0f, 0.0f, w, h }, Palette::panel, highlighted && available,
                      available ? SiliconeDimming::none : SiliconeDimming::faded);
}

void EmbeddedPadLF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const auto icon = EmbeddedIcons::image (padIconFor (button.getButtonText()));
    if (! icon.isValid())
        return;

    const float w = (float) button.getWidth(), h = (float) button.getHeight();
    const bool available = ! isUnavailable (button);
    const bool lit = available && (down || button.getToggleState());
    const float p = available && down ? 2.0f : 0.0f;
    const float m = juce::jmin (w, h);
    // Small pads give the icon a larger share: a 40 px pad gets 28.8 px, a 60 px pad 39 px.
    const float side = m * (m < 48.0f ? 0.72f : 0.65f);

    juce::Colour colour;
    if (! available)
        colour = juce::Colours::white.withAlpha (0.18f);
    else if (lit)
        colour = Palette::accentBright;
    else if (highlighted)
        colour = Palette::accentBright.withAlpha (0.9f);
    else
        colour = Palette::accentBright.withAlpha (0.75f);

    const auto dest = juce::Rectangle<float> (side, side).withCentre ({ w / 2.0f, h / 2.0f + p });
    g.setColour (colour);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The last argument fills the icon's alpha shape with the current colour, so the picture's own
    // colours do not show.
    g.drawImage (icon, dest, juce::RectanglePlacement::centred, true);
}
